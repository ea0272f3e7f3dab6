/*
 * Reaches the QGuiApplication clipboard's Clipboard mode; where none exists, contents() gives null
 * and setImage() does nothing.
 */
#include "app/qtpictureclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

const QMimeData *QtPictureClipboard::contents()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        return clipboard->mimeData(QClipboard::Clipboard);
    return nullptr;
}

void QtPictureClipboard::setImage(const QImage &image)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image, QClipboard::Clipboard);
}
