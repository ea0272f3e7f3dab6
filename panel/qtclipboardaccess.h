#pragma once

#include "panel/clipboardaccess.h"

// The application's QClipboard, plain text only.
class QtClipboardAccess : public ClipboardAccess
{
public:
    void clear() override;
    void setText(const QString &text) override;
    QString text() const override;
};
