// The view of a 12-megapixel photo: a zoom step against one smooth scaled
// draw of the whole photo, a caption keystroke on the fitted photo against
// the same on the 200x200 portrait, opening a JPEG to its first fitted view
// against a bare decode, and what the view cache keeps.
#include "benchmain.h"

#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"
#include "caption/scaledviewcache.h"
#include "caption/viewtransform.h"
#include "picture/pictureloader.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// The canvas space left of the panel at the window's design size.
const QSize space(582, 449);

QTemporaryDir folder;

QImage photoLike(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 29);
            row[x] = qRgb((x / 16 + grain) & 255, (y / 12 + grain) & 255, ((x + y) / 28) & 255);
        }
    }
    return photo;
}

const QImage &photo()
{
    static const QImage image = photoLike(4000, 3000);
    return image;
}

QString jpegPath()
{
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("photo.jpg"));
        photo().save(file, "JPEG", 90);
        return file;
    }();
    return path;
}

// What a paint of the view does: the scaled pixels of the area, drawn.
void paintView(QImage &screen, ScaledViewCache &cache, const QImage &picture,
               const ViewTransform &view, const QRect &scaledArea)
{
    const QImage pixels =
        cache.pixels(picture, view.scaledSize(), view.visibleScaledArea(), scaledArea);
    QPainter(&screen).drawImage(scaledArea.topLeft() - view.scrollOffset(), pixels);
}

void BM_fit_draw_12mp(benchmark::State &state)
{
    QImage screen(space, QImage::Format_RGB32);
    for (auto _ : state) {
        const QImage fitted = photo().scaled(space, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter(&screen).drawImage(0, 0, fitted);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// Alternately Ctrl+= from fitted and Ctrl+- back: each step rescales once,
// and only what the view shows.
void BM_zoom_step_12mp(benchmark::State &state)
{
    QImage screen(space, QImage::Format_RGB32);
    ViewTransform view;
    view.setViewportSize(space);
    view.setPictureSize(photo().size());
    ScaledViewCache cache;
    paintView(screen, cache, photo(), view, view.visibleScaledArea());
    const QPointF centre(space.width() / 2.0, space.height() / 2.0);
    bool in = true;
    for (auto _ : state) {
        if (in)
            view.zoomIn(centre);
        else
            view.zoomOut(centre);
        in = !in;
        paintView(screen, cache, photo(), view, view.visibleScaledArea());
        benchmark::DoNotOptimize(screen.constBits());
    }
}

void typeOnView(benchmark::State &state, const QImage &picture)
{
    QImage screen(space, QImage::Format_RGB32);
    CanvasSurface canvas;
    ViewTransform view;
    ScaledViewCache cache;
    QRect damaged;
    canvas.setDamageListener([&](const QRect &area) { damaged |= area; });
    canvas.setPicture(picture);
    Caption caption;
    caption.position = {1500, 1500};
    view.setViewportSize(space);
    view.setPictureSize(picture.size());
    paintView(screen, cache, canvas.image(), view, view.visibleScaledArea());
    const QString texts[] = {QStringLiteral("   Velkin  "), QStringLiteral("   Velki"),
                             QStringLiteral("欢迎光临 Velkin")};
    int keystroke = 0;
    for (auto _ : state) {
        damaged = QRect();
        caption.text = texts[keystroke++ % 3];
        drawCaption(canvas, caption);
        cache.pictureChanged(damaged);
        paintView(screen, cache, canvas.image(), view, view.toScaled(damaged));
        benchmark::DoNotOptimize(screen.constBits());
    }
}

void BM_keystroke_200px(benchmark::State &state)
{
    typeOnView(state, photoLike(200, 200));
}
void BM_keystroke_fit_12mp(benchmark::State &state)
{
    typeOnView(state, photo());
}

void BM_open_bare_reader(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(jpegPath());
        benchmark::DoNotOptimize(reader.read().constBits());
    }
}

// Decode, take it as the canvas picture, and scale the first fitted view.
void BM_open_fit_12mp(benchmark::State &state)
{
    QImage screen(space, QImage::Format_RGB32);
    for (auto _ : state) {
        CanvasSurface canvas;
        canvas.setPicture(loadPicture(jpegPath()).image);
        ViewTransform view;
        view.setViewportSize(space);
        view.setPictureSize(canvas.image().size());
        ScaledViewCache cache;
        paintView(screen, cache, canvas.image(), view, view.visibleScaledArea());
        benchmark::DoNotOptimize(screen.constBits());
    }
}

double cacheShareAfterOpening()
{
    ViewTransform view;
    view.setViewportSize(space);
    view.setPictureSize(photo().size());
    ScaledViewCache cache;
    cache.pixels(photo(), view.scaledSize(), view.visibleScaledArea(), view.visibleScaledArea());
    return double(cache.keptBytes()) / double(photo().sizeInBytes());
}

BENCHMARK(BM_fit_draw_12mp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zoom_step_12mp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_keystroke_200px);
BENCHMARK(BM_keystroke_fit_12mp);
BENCHMARK(BM_open_bare_reader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_open_fit_12mp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    // Made before timing starts.
    photo();
    jpegPath();
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    printRatio("zoom_12mp_vs_fit_draw", reporter.ratio("BM_zoom_step_12mp", "BM_fit_draw_12mp"));
    printRatio("view_fit_12mp_vs_200px",
               reporter.ratio("BM_keystroke_fit_12mp", "BM_keystroke_200px"));
    printRatio("open_fit_12mp_vs_decode",
               reporter.ratio("BM_open_fit_12mp", "BM_open_bare_reader"));
    printRatio("view_cache_12mp_share", cacheShareAfterOpening());
    return 0;
}
