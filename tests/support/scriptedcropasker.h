#pragma once

#include "app/cropasker.h"

#include <QSize>
#include <QVector>

#include <deque>

// Answers each crop window from a queue (an empty queue cancels, leaving
// the choices as they came) and records the size of every photo it was
// shown and the choices it started with. An answer without a frame is cut
// from the middle square of the photo, as the window starts.
class ScriptedCropAsker : public CropAsker
{
public:
    std::deque<CropAnswer> answers;
    QVector<QSize> photoSizes;
    QVector<CropChoices> startingChoices;

    CropAnswer ask(const QImage &photo, const CropChoices &start) override
    {
        photoSizes << photo.size();
        startingChoices << start;
        if (answers.empty())
            return {std::nullopt, QRect(), start};
        CropAnswer answer = answers.front();
        answers.pop_front();
        if (answer.cutOut && answer.frame.isNull()) {
            const int side = std::min(photo.width(), photo.height());
            answer.frame =
                QRect((photo.width() - side) / 2, (photo.height() - side) / 2, side, side);
        }
        return answer;
    }
};
