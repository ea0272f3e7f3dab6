// The view of a 12-megapixel photo in the canvas space of the window at its
// design size: a zoom step against one smooth scaled draw of the whole
// photo, a caption keystroke on the fitted photo against the same on the
// 200x200 portrait, opening a JPEG to its first fitted view (and to its full
// picture on the canvas) against a bare decode, and what the view cache
// keeps.
#include "benchmain.h"
#include "benchphotos.h"

#include "app/windowlayout.h"
#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"
#include "caption/scaledviewcache.h"
#include "caption/viewtransform.h"
#include "picture/backgroundload.h"
#include "picture/pictureloader.h"
#include "picture/picturepreview.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <chrono>

namespace {

const char ratioCounter[] = "ratio";
const char fullRatioCounter[] = "full_ratio";

QSize canvasSpaceOf(const QSize &window)
{
    return WindowLayout::forClientSize(window).canvasSpace.size();
}

// Left of the panel and above the information box at the design size.
const QSize space = canvasSpaceOf(WindowLayout::designSize());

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

// A varied 4000x3000 photo made by scripts/bench before any timing.
QString jpegPath()
{
    static const QString path = benchPhotos(QStringLiteral("12mp")).first();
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

// One smooth scaled draw of the whole photo into the fitted view, as Qt
// does it.
void drawFitted(QImage &screen)
{
    const QImage fitted = photo().scaled(space, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&screen).drawImage(0, 0, fitted);
    benchmark::DoNotOptimize(screen.constBits());
}

// Alternately Ctrl+= from fitted and Ctrl+- back, each step against one
// smooth draw of the whole photo, the two taking turns so a busy machine
// slows both alike. A step rescales once, and only what the view shows.
void BM_zoom_step_vs_fit_draw_12mp(benchmark::State &state)
{
    QImage screen(space, QImage::Format_RGB32);
    ViewTransform view;
    view.setViewportSize(space);
    view.setPictureSize(photo().size());
    ScaledViewCache cache;
    paintView(screen, cache, photo(), view, view.visibleScaledArea());
    const QPointF centre(space.width() / 2.0, space.height() / 2.0);
    bool in = true;
    double zooms = 0, draws = 0;
    for (auto _ : state) {
        draws += secondsOf([&] { drawFitted(screen); });
        const double zoom = secondsOf([&] {
            if (in)
                view.zoomIn(centre);
            else
                view.zoomOut(centre);
            paintView(screen, cache, photo(), view, view.visibleScaledArea());
            benchmark::DoNotOptimize(screen.constBits());
        });
        in = !in;
        zooms += zoom;
        state.SetIterationTime(zoom);
    }
    state.counters["fit_draw_ms"] = 1000 * draws / double(state.iterations());
    state.counters[ratioCounter] = zooms / draws;
}

// A caption keystroke's redraw and repaint on a view of the picture.
class TypedView
{
public:
    explicit TypedView(const QImage &picture) : m_screen(space, QImage::Format_RGB32)
    {
        m_canvas.setDamageListener([this](const QRect &area) { m_damaged |= area; });
        m_canvas.setPicture(picture);
        m_caption.position = {1500, 1500};
        m_view.setViewportSize(space);
        m_view.setPictureSize(picture.size());
        paintView(m_screen, m_cache, m_canvas.image(), m_view, m_view.visibleScaledArea());
    }

    void type()
    {
        static const QString texts[] = {QStringLiteral("   Velkin  "), QStringLiteral("   Velki"),
                                        QStringLiteral("欢迎光临 Velkin")};
        m_damaged = QRect();
        m_caption.text = texts[m_keystroke++ % 3];
        drawCaption(m_canvas, m_caption);
        m_cache.pictureChanged(m_damaged);
        paintView(m_screen, m_cache, m_canvas.image(), m_view, m_view.toScaled(m_damaged));
        benchmark::DoNotOptimize(m_screen.constBits());
    }

private:
    QImage m_screen;
    CanvasSurface m_canvas;
    ViewTransform m_view;
    ScaledViewCache m_cache;
    Caption m_caption;
    QRect m_damaged;
    int m_keystroke = 0;
};

// A keystroke on the fitted photo against one on the 200x200 portrait, in turns.
void BM_keystroke_fit_12mp_vs_200px(benchmark::State &state)
{
    TypedView portrait(photoLike(200, 200));
    TypedView fitted(photo());
    double onPortrait = 0, onPhoto = 0;
    for (auto _ : state) {
        onPortrait += secondsOf([&] { portrait.type(); });
        const double typed = secondsOf([&] { fitted.type(); });
        onPhoto += typed;
        state.SetIterationTime(typed);
    }
    state.counters[ratioCounter] = onPhoto / onPortrait;
}

// What the window does to open a large photo: the full decode starts on its
// own thread while the reduced one runs here, and the reduced picture's
// fitted view is painted. Returns once the full picture, taken from the
// thread, is the canvas picture; firstPaint is when the fitted view was
// first painted, from the start.
void openPhoto(QImage &screen, double &firstPaint, double &whole)
{
    const auto start = std::chrono::steady_clock::now();
    CanvasSurface canvas;
    const PreviewPlan plan = planPreview(jpegPath(), space);
    BackgroundLoad full(plan.path);
    const QImage preview = decodePreview(plan);
    ViewTransform view;
    view.setViewportSize(space);
    view.setPictureSize(plan.pictureSize);
    ScaledViewCache cache;
    paintView(screen, cache, preview, view, view.visibleScaledArea());
    benchmark::DoNotOptimize(screen.constBits());
    firstPaint = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    canvas.setPicture(full.take().image);
    cache.reset();
    paintView(screen, cache, canvas.image(), view, view.visibleScaledArea());
    benchmark::DoNotOptimize(screen.constBits());
    whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Opening the photo to its first fitted paint, and to its full picture on
// the canvas, against a bare decode of it with Qt's reader, in turns.
void BM_open_12mp_vs_decode(benchmark::State &state)
{
    QImage screen(space, QImage::Format_RGB32);
    double decodes = 0, firstPaints = 0, wholes = 0;
    for (auto _ : state) {
        decodes += secondsOf([] {
            QImageReader reader(jpegPath());
            benchmark::DoNotOptimize(reader.read().constBits());
        });
        double firstPaint = 0, whole = 0;
        openPhoto(screen, firstPaint, whole);
        firstPaints += firstPaint;
        wholes += whole;
        state.SetIterationTime(firstPaint);
    }
    state.counters["decode_ms"] = 1000 * decodes / double(state.iterations());
    state.counters["full_ms"] = 1000 * wholes / double(state.iterations());
    state.counters[ratioCounter] = firstPaints / decodes;
    state.counters[fullRatioCounter] = wholes / decodes;
}

// The most the cache keeps of a fitted 12-megapixel photo, over window
// sizes from the design size to a full-HD screen, against the photo's bytes.
double cacheShareAfterOpening()
{
    double largest = 0;
    for (const QSize window : {WindowLayout::designSize(), QSize(1280, 800), QSize(1920, 1080)}) {
        ViewTransform view;
        view.setViewportSize(canvasSpaceOf(window));
        view.setPictureSize(photo().size());
        ScaledViewCache cache;
        cache.pixels(photo(), view.scaledSize(), view.visibleScaledArea(),
                     view.visibleScaledArea());
        largest = std::max(largest, double(cache.keptBytes()) / double(photo().sizeInBytes()));
    }
    return largest;
}

BENCHMARK(BM_zoom_step_vs_fit_draw_12mp)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_keystroke_fit_12mp_vs_200px)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_open_12mp_vs_decode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

} // namespace

int main(int argc, char **argv)
{
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    // Made before timing starts.
    photo();
    jpegPath();
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    printRatio("zoom_12mp_vs_fit_draw",
               reporter.counter("BM_zoom_step_vs_fit_draw_12mp", ratioCounter));
    printRatio("view_fit_12mp_vs_200px",
               reporter.counter("BM_keystroke_fit_12mp_vs_200px", ratioCounter));
    printRatio("open_fit_12mp_vs_decode", reporter.counter("BM_open_12mp_vs_decode", ratioCounter));
    printRatio("open_full_12mp_vs_decode",
               reporter.counter("BM_open_12mp_vs_decode", fullRatioCounter));
    printRatio("view_cache_12mp_share", cacheShareAfterOpening());
    return 0;
}
