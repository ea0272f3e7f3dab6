#pragma once

#include "app/clipboard.h"

#include <QImage>
#include <QList>
#include <QMimeData>
#include <QStringList>

#include <functional>
#include <memory>

// A clipboard in memory. For text it records each call; set `accepts` to
// false to play a clipboard that drops every write. For pictures it counts
// reads, to show it is read only when the user pastes; `held` null plays an
// empty clipboard.
class ScriptedClipboard : public Clipboard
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

    void setImage(const QImage &image) override { copied << image; }
    const QMimeData *contents() override
    {
        ++reads;
        return held.get();
    }

    bool accepts = true;
    std::function<void()> beforeClear;
    QStringList log;

    std::unique_ptr<QMimeData> held;
    QList<QImage> copied;
    int reads = 0;

private:
    QString m_text = QStringLiteral("left over from before");
};
