#pragma once

#include <QImage>

// A picture-sized buffer is the one allocation that fails on an ordinary
// machine: 120 megapixels take 480 MB, and a 15 KB file can ask for that.
// Every such buffer in picture/ is made here, so a failure becomes a null
// image and an error kind rather than a crash further on.

// The steps that need a whole picture's worth of memory. Cut and Scale make
// the crop's cut-out (the crop window's and compose's --crop and --resize);
// View is the scaled pixels a view shows, a screenful rather than a picture.
enum class PictureStep {
    DecodeTarget,
    Flattening,
    Grey,
    Save,
    Canvas,
    Clipboard,
    Cut,
    Scale,
    View
};

// What went wrong, for callers that word each kind for their own step.
enum class PictureError { None, OutOfMemory, Other };

// A new picture, or a null one when memory is short.
QImage allocatePicture(PictureStep step, const QSize &size, QImage::Format format);

// The picture in another format, or a null one when memory is short.
QImage convertPicture(PictureStep step, const QImage &image, QImage::Format format);

// A copy of the image, or of its area when one is given, with pixels of its
// own, or a null one when memory is short.
QImage copyPicture(PictureStep step, const QImage &image, const QRect &area = QRect());

// The image scaled smoothly to size, or a null one when memory is short.
QImage scalePicture(PictureStep step, const QImage &image, const QSize &size);

// Gives the image pixels of its own, copying them when they are shared, so
// they can be written without touching another copy. False, with the image
// unchanged, when memory is short.
bool ownPixels(PictureStep step, QImage &image);

// For tests: while one lives on a thread, every allocation of that step on
// that thread fails as if memory had run out.
class SimulatedMemoryShortage
{
public:
    explicit SimulatedMemoryShortage(PictureStep step);
    ~SimulatedMemoryShortage();
    SimulatedMemoryShortage(const SimulatedMemoryShortage &) = delete;
    SimulatedMemoryShortage &operator=(const SimulatedMemoryShortage &) = delete;

    // Whether a shortage at this step is being simulated on this thread.
    static bool covers(PictureStep step);

private:
    PictureStep step_;
    const SimulatedMemoryShortage *outer_;
};
