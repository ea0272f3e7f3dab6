#pragma once

#include "panel/messenger.h"

#include <QVector>

// Records each notice instead of showing it, as if the user closed it at once.
class ScriptedMessenger : public Messenger
{
public:
    void tell(const Notice &notice) override { notices << notice; }

    QVector<Notice> notices;
};
