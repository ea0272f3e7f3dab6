#include "app/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

// A build or platform without clipboard support gives no QClipboard; every
// call then does nothing and a read-back reports the failure.

void QtClipboard::clear()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->clear(QClipboard::Clipboard);
}

void QtClipboard::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

QString QtClipboard::text() const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        return clipboard->text(QClipboard::Clipboard);
    return QString();
}

void QtClipboard::setImage(const QImage &image)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image, QClipboard::Clipboard);
}

const QMimeData *QtClipboard::contents()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        return clipboard->mimeData(QClipboard::Clipboard);
    return nullptr;
}
