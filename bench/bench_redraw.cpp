// Per-keystroke caption redraw on a 12-megapixel picture against the 200x200
// portrait: the cost should follow the caption, not the picture. A keystroke
// in a caption of 1 MB against one in a short caption on the portrait: the
// cost should follow what the picture shows of the caption, not its length.
// And a keystroke in a 40-point caption on a whole 12-megapixel photo, where
// it is drawn as many times larger as the photo is reduced to fit the
// canvas, against the same on the portrait.
#include "benchmain.h"

#include "app/canvas.h"
#include "app/windowlayout.h"

#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionredraw.h"
#include "caption/captionscale.h"
#include "caption/edithistory.h"
#include "caption/fontfaces.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <vector>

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

// A keystroke as the window handles it, the text box aside: the caption
// redrawn on a canvas of the window's design size, the step recorded in the
// edit history, and the canvas repainting what changed. On a photo shown
// reduced the canvas puts the drawing on the photo off until typing pauses
// and paints the caption at its shown size; the pause is measured on its own
// (BM_settle_12mp_caption40). The keystrokes go between the text as given,
// one character more at its end and its first character deleted, which
// moves all the rest. Each text has its own characters, as the text box
// hands over a new string after every edit, so the history compares them in
// full when it finds the text typed back to what it was.
class TypedCaption
{
public:
    TypedCaption(const QImage &picture, const QString &text, float points = 20.0f)
        : m_texts{QString(text.constData(), text.size()), text + QStringLiteral("欢"), text.mid(1)}
    {
        m_canvas.place(QRect(QPoint(), WindowLayout::designCanvasSpace()));
        m_canvas.show();
        m_canvas.setPicture(picture);
        m_caption.text = text;
        m_caption.style.font.size = points;
        drawCaption(surface(), m_caption);
        settle();
        m_history.reset(shownState());
    }

    void type()
    {
        m_caption.text = m_texts[m_keystroke++ % 3];
        drawCaption(surface(), m_caption);
        m_history.record(shownState(), EditKind::Typing);
        QCoreApplication::processEvents(); // the canvas repaints what changed
    }

    // What a pause in typing does: the caption drawn on the picture and the
    // canvas repainted from it.
    void settle()
    {
        surface().settle();
        QCoreApplication::processEvents();
    }

private:
    CanvasSurface &surface() { return m_canvas.surface(); }

    EditState shownState()
    {
        return {m_caption, qRound(m_caption.style.font.size), surface().content(),
                surface().imageBytes()};
    }

    const QString m_texts[3];
    Canvas m_canvas;
    Caption m_caption; // at the window's start-up place, the top-left corner
    EditHistory m_history;
    int m_keystroke = 0;
};

// About as wide as the portrait in the start-up style, so the short caption
// shows as much as the long one does.
const QString phrase = QStringLiteral("欢迎光临 Velkin ");

// The phrase over and over, to 1 MiB in UTF-8.
QString megabyteCaption()
{
    const qsizetype bytesPerPhrase = phrase.toUtf8().size();
    return phrase.repeated((qsizetype(1) << 20) / bytesPerPhrase + 1);
}

const char keystrokeRatio[] = "ratio";
constexpr int keystrokeRounds = 1000;

// Each round types once in each caption, which goes first taking turns, so
// a busy machine slows both alike. The ratio is that of the two medians;
// its spread is that of the rounds' own ratios (first and third quartile).
void typeSideBySide(benchmark::State &state, TypedCaption &measured, TypedCaption &baseline)
{
    std::vector<double> baseTimes, measuredTimes, ratios;
    for (auto _ : state) {
        const bool baseFirst = baseTimes.size() % 2 == 0;
        if (baseFirst)
            baseTimes.push_back(secondsOf([&] { baseline.type(); }));
        measuredTimes.push_back(secondsOf([&] { measured.type(); }));
        if (!baseFirst)
            baseTimes.push_back(secondsOf([&] { baseline.type(); }));
        ratios.push_back(measuredTimes.back() / baseTimes.back());
        state.SetIterationTime(measuredTimes.back());
    }
    state.counters["baseline_us"] = median(baseTimes) * 1e6;
    state.counters["measured_us"] = median(measuredTimes) * 1e6;
    state.counters[keystrokeRatio] = median(measuredTimes) / median(baseTimes);
    state.counters["ratio_q1"] = quantile(ratios, 0.25);
    state.counters["ratio_q3"] = quantile(ratios, 0.75);
}

// The third quartile falls among the keystrokes that type the text back to
// what it was one step before: the history then compares the two texts in
// full to drop the step, a linear pass over each caption of 1 MB.
void BM_keystroke_1mb_caption_vs_short(benchmark::State &state)
{
    const QImage portrait = photoLike(200, 200);
    TypedCaption shortCaption(portrait, phrase);
    TypedCaption longCaption(portrait, megabyteCaption());
    typeSideBySide(state, longCaption, shortCaption);
}

// The photo is kept whole, as when the crop offer is declined: 4000x3000
// fitted into the 248-pixel-wide canvas draws its caption 16 times larger,
// some 250 times the pixels, which the canvas puts off until typing pauses:
// the keystroke itself paints what the canvas shows.
void BM_keystroke_12mp_caption40_vs_portrait(benchmark::State &state)
{
    const QString text = QStringLiteral("   Velkin  ");
    TypedCaption onPortrait(photoLike(200, 200), text, 40.0f);
    TypedCaption onPhoto(photoLike(4000, 3000), text, 40.0f);
    typeSideBySide(state, onPhoto, onPortrait);
}

// The pause after typing on the photo: the caption put off is drawn on the
// whole photo and the canvas shows it. Not a keystroke; no goal.
void BM_settle_12mp_caption40(benchmark::State &state)
{
    TypedCaption onPhoto(photoLike(4000, 3000), QStringLiteral("   Velkin  "), 40.0f);
    for (auto _ : state) {
        state.PauseTiming();
        onPhoto.type();
        state.ResumeTiming();
        onPhoto.settle();
    }
}

BENCHMARK(BM_redraw_200px);
BENCHMARK(BM_redraw_12mp);
BENCHMARK(BM_keystroke_1mb_caption_vs_short)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(keystrokeRounds);
BENCHMARK(BM_keystroke_12mp_caption40_vs_portrait)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(keystrokeRounds / 4);
BENCHMARK(BM_settle_12mp_caption40)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    installFontSubstitutions();
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    printRatio("redraw_12mp_vs_200px", reporter.ratio("BM_redraw_12mp", "BM_redraw_200px"));
    const char keystroke[] = "BM_keystroke_1mb_caption_vs_short";
    printRatio("keystroke_1mb_caption_vs_short", reporter.counter(keystroke, keystrokeRatio));
    printRatio("keystroke_1mb_caption_q1", reporter.counter(keystroke, "ratio_q1"));
    printRatio("keystroke_1mb_caption_q3", reporter.counter(keystroke, "ratio_q3"));
    const char photo[] = "BM_keystroke_12mp_caption40_vs_portrait";
    printRatio("keystroke_12mp_caption40_vs_portrait", reporter.counter(photo, keystrokeRatio));
    printRatio("keystroke_12mp_caption40_q1", reporter.counter(photo, "ratio_q1"));
    printRatio("keystroke_12mp_caption40_q3", reporter.counter(photo, "ratio_q3"));
    return 0;
}
