/*
 * Writes the canvas picture to a file in one of two ways. When the target is a JPEG, the canvas
 * shows the source photo and no step is a gray pass, `captionKeepingPhoto` patches the photo's own
 * JPEG with the area the captions changed. Otherwise, or when that patch comes back empty, the
 * whole canvas image is encoded, carrying over the photo's segments. Both paths drop the same
 * metadata, as `windowKeeps` sets.
 */
#include "app/canvassave.h"

#include "app/photosource.h"
#include "caption/canvassurface.h"
#include "picture/jpegcaptionpatch.h"
#include "picture/jpegsegments.h"
#include "picture/photometadata.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr MetadataKept windowKeeps = MetadataKept::AllButGps;

// True also for a canvas with no steps at all.
bool onlyCaptions(const SurfaceContent &content)
{
    return std::none_of(content.steps.begin(), content.steps.end(),
                        [](const SurfaceContent::Step &step) { return step.grayPass; });
}

// The canvas already holds the photo as decoded with its captions drawn:
// the pixels of the area the captions changed come from there.
PhotoCaption captionsOn(const CanvasSurface &surface)
{
    PhotoCaption caption;
    caption.area = [&surface](QSize) { return surface.drawnArea(); };
    caption.paint = [&surface](QImage &part, QPoint origin, QSize) {
        const QImage &drawn = surface.image();
        // Both rectangles are cut to the canvas, so a part reaching past its edge copies only the
        // overlap. Each pixel is copied as 4 bytes, so both images are read as 32-bit.
        const QRect area = QRect(origin, part.size()) & drawn.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memcpy(part.scanLine(y - origin.y()) + (area.left() - origin.x()) * 4,
                        drawn.constScanLine(y) + area.left() * 4, size_t(area.width()) * 4);
    };
    return caption;
}

} // namespace

SaveResult saveCanvasPicture(const CanvasSurface &surface, const PhotoSource &source,
                             const QString &path)
{
    const SaveFormat format = saveFormatForName(path);
    const quint64 picture = surface.content().picture;
    const QByteArray jpeg = source.jpegFor(picture);
    if (format == SaveFormat::Jpeg && source.isThePhoto(picture) &&
        onlyCaptions(surface.content())) {
        const CaptionedPhoto kept = captionKeepingPhoto(jpeg, captionsOn(surface), windowKeeps);
        // Empty bytes mean no patched file could be made, and the picture is then encoded whole
        // instead.
        if (!kept.bytes.isEmpty())
            return saveEncodedPicture(kept.bytes, path);
    }
    JpegSettings settings;
    settings.segments = segmentsForReencodedPhoto(jpegSegments(jpeg), windowKeeps);
    // Image texts are written only when there is no source JPEG whose segments could carry them.
    settings.writeImageTexts = jpeg.isEmpty();
    return savePicture(surface.image(), path, format, settings);
}
