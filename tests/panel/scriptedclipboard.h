#pragma once

#include "panel/clipboardaccess.h"

#include <QStringList>

#include <functional>

// A clipboard in memory that records each call; set `accepts` to false to
// play a clipboard that drops every write.
class ScriptedClipboard : public ClipboardAccess
{
public:
    void clear() override
    {
        if (beforeClear)
            beforeClear();
        log << QStringLiteral("clear");
        m_text.clear();
    }
    void setText(const QString &text) override
    {
        log << QStringLiteral("setText:") + text;
        if (accepts)
            m_text = text;
    }
    QString text() const override { return m_text; }

    bool accepts = true;
    std::function<void()> beforeClear;
    QStringList log;

private:
    QString m_text = QStringLiteral("left over from before");
};
