/*
 * Reads and writes pictures on the QGuiApplication clipboard's Clipboard mode.
 */
#pragma once

#include "app/pictureclipboard.h"

// The application's QClipboard.
class QtPictureClipboard : public PictureClipboard
{
public:
    const QMimeData *contents() override;
    void setImage(const QImage &image) override;
};
