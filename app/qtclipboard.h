/*
 * Passes the Clipboard interface's text, image and clearing calls to the QGuiApplication
 * clipboard, in its Clipboard mode only.
 */
#pragma once

#include "app/clipboard.h"

// The application's QClipboard.
class QtClipboard : public Clipboard
{
public:
    void clear() override;
    void setText(const QString &text) override;
    QString text() const override;

    void setImage(const QImage &image) override;
    const QMimeData *contents() override;
};
