#include "panel/qtclipboardaccess.h"

#include <QClipboard>
#include <QGuiApplication>

// A build or platform without clipboard support gives no QClipboard; every
// call then does nothing and the read-back reports the failure.

void QtClipboardAccess::clear()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->clear(QClipboard::Clipboard);
}

void QtClipboardAccess::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

QString QtClipboardAccess::text() const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        return clipboard->text(QClipboard::Clipboard);
    return QString();
}
