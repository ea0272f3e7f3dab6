#pragma once

#include "app/messenger.h"

#include <QVector>

// Records each notice instead of showing it, as if the user closed it at
// once with the next scripted answer, or with OK when none is left.
class ScriptedMessenger : public Messenger
{
public:
    QMessageBox::StandardButton tell(const Notice &notice) override
    {
        notices << notice;
        return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
    }

    QVector<Notice> notices;
    QVector<QMessageBox::StandardButton> answers;
};
