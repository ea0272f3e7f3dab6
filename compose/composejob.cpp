#include "compose/composejob.h"

#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionredraw.h"
#include "picture/gray.h"
#include "picture/pictureloader.h"
#include "picture/picturesaver.h"

ComposeOutcome composeFile(const Caption &caption, bool gray, const QString &input,
                           const QString &output)
{
    ComposeOutcome outcome;
    const LoadedPicture loaded = loadPicture(input);
    if (!loaded.ok()) {
        outcome.error = loaded.error;
        return outcome;
    }
    outcome.warning = loaded.warning;
    // The window's own surface and drawing sequence, so both give the same pixels.
    CanvasSurface surface;
    surface.setPicture(loaded.image);
    drawCaption(surface, caption);
    if (gray) {
        grayImage(surface.imageForPixelWork());
        surface.refresh();
    }
    const SaveResult saved = savePicture(surface.image(), output);
    outcome.written = saved.ok;
    outcome.error = saved.error;
    return outcome;
}
