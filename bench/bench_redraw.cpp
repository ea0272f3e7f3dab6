// Per-keystroke caption redraw on a 12-megapixel picture against the 200x200
// portrait: the cost should follow the caption, not the picture.
#include "benchmain.h"

#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"

#include <QGuiApplication>
#include <QImage>

namespace {

QImage photoLike(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 7 + y) & 255, (y * 3) & 255, (x ^ y) & 255);
    }
    return picture;
}

void typeCaption(benchmark::State &state, int width, int height)
{
    CanvasSurface canvas;
    canvas.setPicture(photoLike(width, height));
    Caption caption;
    caption.position = {1500, 1500};
    const QString texts[] = {QStringLiteral("   Velkin  "), QStringLiteral("   Velki"),
                             QStringLiteral("欢迎光临 Velkin")};
    int keystroke = 0;
    for (auto _ : state) {
        caption.text = texts[keystroke++ % 3];
        drawCaption(canvas, caption);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

void BM_redraw_200px(benchmark::State &state)
{
    typeCaption(state, 200, 200);
}
void BM_redraw_12mp(benchmark::State &state)
{
    typeCaption(state, 4000, 3000);
}

BENCHMARK(BM_redraw_200px);
BENCHMARK(BM_redraw_12mp);

} // namespace

int main(int argc, char **argv)
{
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    printRatio("redraw_12mp_vs_200px", reporter.ratio("BM_redraw_12mp", "BM_redraw_200px"));
    return 0;
}
