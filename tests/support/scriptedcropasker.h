#pragma once

#include "app/cropasker.h"

#include <QSize>
#include <QVector>

#include <deque>

// Answers each crop window from a queue (an empty queue cancels) and records
// the size of every photo it was shown and the tick it started with.
class ScriptedCropAsker : public CropAsker
{
public:
    std::deque<CropAnswer> answers;
    QVector<QSize> photoSizes;
    QVector<bool> startingTicks;

    CropAnswer ask(const QImage &photo, bool dontAskAgain) override
    {
        photoSizes << photo.size();
        startingTicks << dontAskAgain;
        if (answers.empty())
            return {std::nullopt, dontAskAgain};
        CropAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
