#pragma once

#include <QString>

// The system clipboard as the copy command sees it. Writing may silently fail
// (no clipboard on the platform, another program holding it), so callers read
// the text back to learn whether it arrived.
class ClipboardAccess
{
public:
    virtual ~ClipboardAccess() = default;
    virtual void clear() = 0;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};
