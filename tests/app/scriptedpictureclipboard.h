#pragma once

#include "app/pictureclipboard.h"

#include <QImage>
#include <QMimeData>

#include <memory>

// A clipboard in memory that counts reads, to show it is read only when the
// user pastes; `held` null plays an empty clipboard.
class ScriptedPictureClipboard : public PictureClipboard
{
public:
    const QMimeData *contents() override
    {
        ++reads;
        return held.get();
    }
    void setImage(const QImage &image) override { copied << image; }

    std::unique_ptr<QMimeData> held;
    QList<QImage> copied;
    int reads = 0;
};
