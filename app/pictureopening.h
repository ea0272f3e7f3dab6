#pragma once

#include "picture/backgroundload.h"
#include "picture/picturepreview.h"

#include <QImage>
#include <QObject>

#include <memory>

// A large photo on its way to the canvas: a reduced copy decoded at once to
// show, and the full picture decoded meanwhile on a thread of its own.
// decoded() comes on the window's thread, from its event loop, once the full
// picture (or the reason it failed) is ready.
class PictureOpening : public QObject
{
    Q_OBJECT
public:
    // Null when the picture is better read in full at once: no large JPEG,
    // or shown so large that no reduction would do.
    static std::unique_ptr<PictureOpening> start(const QString &path, const QSize &shownIn,
                                                 BackgroundLoad::Loader loader);

    const QString &path() const { return m_plan.path; }
    // Null when the reduced decode failed; the full one then says why.
    const QImage &preview() const { return m_preview; }
    QSize pictureSize() const { return m_plan.pictureSize; }

    // The full picture as the loader gave it, once; waits for it with the
    // busy cursor when its decode is still running.
    LoadedPicture take();

Q_SIGNALS:
    void decoded();

private:
    PictureOpening(const PreviewPlan &plan, BackgroundLoad::Loader loader);

    const PreviewPlan m_plan;
    QImage m_preview;
    // Last: destroyed first, so its thread has ended before the rest goes.
    BackgroundLoad m_load;
};
