#pragma once

#include "panel/messenger.h"

class QWidget;

// Notices as QMessageBox dialogs, modal over the given window.
class QtMessenger : public Messenger
{
public:
    explicit QtMessenger(QWidget *parent) : m_parent(parent) {}

    QMessageBox::StandardButton tell(const Notice &notice) override;

    // The dialog tell() runs; separate so its look can be checked unshown.
    static QMessageBox *makeBox(const Notice &notice, QWidget *parent);

private:
    QWidget *m_parent;
};
