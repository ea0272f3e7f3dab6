#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

// Lets Enter (and Return) click a focused push button as Space does. Qt does
// this only for buttons in dialogs; the window's buttons are not in one.
class EnterClicksButton : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Watches every push button inside `window`.
    static void installOnButtonsOf(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
