#pragma once

#include <QMessageBox>
#include <QString>

// One message for the user: what the box says and how it looks.
struct Notice
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;

    // Something went wrong and the user only needs to know: one OK button.
    static Notice warning(const QString &title, const QString &text)
    {
        return Notice{title, text, QMessageBox::Warning, QMessageBox::Ok};
    }
};

// Shows a notice modally and returns, once the user has closed it, the
// button that closed it.
class Messenger
{
public:
    virtual ~Messenger() = default;
    virtual QMessageBox::StandardButton tell(const Notice &notice) = 0;
};
