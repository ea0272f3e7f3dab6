/*
 * Builds a ComposeCaption from compose options and draws it onto one picture file without a
 * window. composeFile loads the input, draws the caption on a CanvasSurface, greys the result if
 * asked and saves it. A load failure returns before anything is written, and the outcome carries
 * the loader's warning and the saver's result.
 */
#include "app/composejob.h"

#include "caption/canvassurface.h"
#include "caption/twips.h"
#include "picture/gray.h"
#include "picture/pictureloader.h"
#include "picture/picturesaver.h"

ComposeCaption captionFromOptions(const ComposeOptions &options)
{
    ComposeCaption caption;
    caption.text = options.text;
    // The options give picture pixels, but the caption position is held in twips, so each
    // coordinate is scaled by twipsPerPixel.
    caption.position = {options.x * twipsPerPixel, options.y * twipsPerPixel};
    CaptionStyle &style = caption.style;
    // The window turns the shadow box on in its load handler.
    style.fontTransparent = false;
    style.fontName = options.font;
    style.fontSize = options.size;
    style.bold = options.bold;
    style.italic = options.italic;
    style.underline = options.underline;
    style.strikethru = options.strikeout;
    style.foreColor = options.color;
    style.backColor = options.shadow;
    caption.gray = options.gray;
    return caption;
}

ComposeOutcome composeFile(const ComposeCaption &caption, const QString &input,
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
    surface.style() = caption.style;
    redrawCaption(surface, caption.text, caption.position);
    // Grey is applied after the caption is drawn, so the caption is greyed as well; refresh is
    // called after the pixels were changed directly.
    if (caption.gray) {
        grayImage(surface.imageForPixelWork());
        surface.refresh();
    }
    const SaveResult saved = savePicture(surface.image(), output);
    // written and error both come from the save, while a warning from the load is kept even when
    // the save fails.
    outcome.written = saved.ok;
    outcome.error = saved.error;
    return outcome;
}
