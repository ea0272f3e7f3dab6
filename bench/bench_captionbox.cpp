// The caption box holding a caption of 1 MB against one holding ten
// characters, each as the whole window reacts: a keystroke at the end and in
// the middle of the caption (the box edits and repaints, the caption is drawn
// on the canvas, the step is recorded, the canvas repaints), a click in the
// box, a step of the cursor and a press on the canvas that takes the focus
// from the box. The cost should follow what the box shows, not the length of
// the caption.
#include "benchmain.h"

#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

const QString shortCaption = QStringLiteral("欢迎光临 Velkin");

// A phrase over and over, to 1 MiB in UTF-8.
QString megabyteCaption()
{
    const QString phrase = QStringLiteral("欢迎光临 Velkin ");
    const qsizetype bytesPerPhrase = phrase.toUtf8().size();
    return phrase.repeated((qsizetype(1) << 20) / bytesPerPhrase + 1);
}

// One window at its design size showing a caption, its box holding the
// focus; activated before each measured step, outside the time, so the
// focus moves as it does for a user's click.
class ShownWindow
{
public:
    explicit ShownWindow(const QString &caption)
    {
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window))
            std::fprintf(stderr, "the window did not show\n");
        box()->setText(caption);
        activate();
    }

    using Box = std::remove_pointer_t<decltype(WindowControls::captionEdit)>;
    Box *box() const { return m_window.controls().captionEdit; }
    Canvas *canvas() const { return m_window.canvas(); }

    void activate()
    {
        m_window.activateWindow();
        if (!QTest::qWaitForWindowActive(&m_window))
            std::fprintf(stderr, "the window did not become active\n");
        box()->setFocus();
        QCoreApplication::processEvents();
    }

    void cursorStep()
    {
        QTest::keyClick(box(), (m_steps++ % 2) ? Qt::Key_Right : Qt::Key_Left);
        QCoreApplication::processEvents();
    }

    // Between two places in the box, so every click moves the cursor.
    void clickBox()
    {
        const int x = (m_clicks++ % 2) ? box()->width() / 4 : box()->width() * 3 / 4;
        QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(x, box()->height() / 2));
        QCoreApplication::processEvents();
    }

    // Places the caption, alternately at two points of the picture.
    void pressCanvas()
    {
        const QPoint at = (m_presses++ % 2) ? QPoint(30, 40) : QPoint(60, 90);
        QTest::mouseClick(canvas()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

private:
    MainWindow m_window;
    int m_steps = 0;
    int m_clicks = 0;
    int m_presses = 0;
};

// A contender: what is set up before each measured step, outside the time,
// and the step itself.
struct Contender
{
    const char *name;
    std::function<void()> prepare;
    std::function<void()> step;
    std::vector<double> times;
};

// Each round measures every contender once, the first going last in the
// next round, so a busy machine slows all alike. The first contender is the
// baseline: each other's ratio is that of the medians, with the first and
// third quartiles of the rounds' own ratios as its spread.
void sideBySide(benchmark::State &state, std::vector<Contender> contenders)
{
    size_t round = 0;
    for (auto _ : state) {
        for (size_t turn = 0; turn < contenders.size(); ++turn) {
            Contender &contender = contenders[(round + turn) % contenders.size()];
            contender.prepare();
            contender.times.push_back(secondsOf(contender.step));
        }
        state.SetIterationTime(contenders.back().times.back());
        ++round;
    }
    const std::vector<double> &base = contenders.front().times;
    state.counters["baseline_us"] = median(base) * 1e6;
    for (size_t index = 1; index < contenders.size(); ++index) {
        const Contender &contender = contenders[index];
        std::vector<double> ratios;
        for (size_t r = 0; r < base.size(); ++r)
            ratios.push_back(contender.times[r] / base[r]);
        const std::string name = contender.name;
        state.counters[name + "_us"] = median(contender.times) * 1e6;
        state.counters[name + "_ratio"] = median(contender.times) / median(base);
        state.counters[name + "_q1"] = quantile(ratios, 0.25);
        state.counters[name + "_q3"] = quantile(ratios, 0.75);
    }
}

struct Windows
{
    ShownWindow shortOne{shortCaption};
    ShownWindow longOne{megabyteCaption()};
};

// Made once QApplication exists and gone before it goes.
Windows *shownWindows = nullptr;

Windows &windows()
{
    return *shownWindows;
}

// The cursor at the end or in the middle of the caption, its window active.
std::function<void()> cursorAt(ShownWindow &window, bool middle)
{
    return [&window, middle] {
        window.activate();
        const qsizetype length = window.box()->text().size();
        window.box()->setCursorPosition(middle ? int(length / 2) : int(length));
        QCoreApplication::processEvents();
    };
}

// Types a character at one place of a caption, then takes it back with
// Backspace at the next turn, so the caption keeps its text.
struct Keystrokes
{
    ShownWindow &window;
    bool middle;
    bool typed = false;
    int at = 0;

    Contender contender(const char *name)
    {
        return {name, [this] { prepare(); }, [this] { step(); }, {}};
    }

    void prepare()
    {
        window.activate();
        const int length = int(window.box()->text().size());
        if (!typed)
            at = middle ? length / 2 : length;
        window.box()->setCursorPosition(typed ? at + 1 : at);
        QCoreApplication::processEvents();
    }

    void step()
    {
        QTest::keyClick(window.box(), typed ? Qt::Key_Backspace : Qt::Key_A);
        typed = !typed;
        QCoreApplication::processEvents();
    }
};

void BM_caption_box_keystroke(benchmark::State &state)
{
    Windows &shown = windows();
    Keystrokes inShort{shown.shortOne, false};
    Keystrokes atEnd{shown.longOne, false};
    Keystrokes inMiddle{shown.longOne, true};
    sideBySide(state,
               {inShort.contender("short"), atEnd.contender("end"), inMiddle.contender("middle")});
}

void BM_caption_box_click(benchmark::State &state)
{
    Windows &shown = windows();
    auto click = [](ShownWindow &window) { return [&window] { window.clickBox(); }; };
    sideBySide(state, {{"short", cursorAt(shown.shortOne, false), click(shown.shortOne), {}},
                       {"long", cursorAt(shown.longOne, true), click(shown.longOne), {}}});
}

void BM_caption_box_cursor_step(benchmark::State &state)
{
    Windows &shown = windows();
    auto step = [](ShownWindow &window) { return [&window] { window.cursorStep(); }; };
    sideBySide(state, {{"short", cursorAt(shown.shortOne, false), step(shown.shortOne), {}},
                       {"long", cursorAt(shown.longOne, true), step(shown.longOne), {}}});
}

void BM_caption_box_canvas_press(benchmark::State &state)
{
    Windows &shown = windows();
    auto press = [](ShownWindow &window) { return [&window] { window.pressCanvas(); }; };
    sideBySide(state, {{"short", cursorAt(shown.shortOne, false), press(shown.shortOne), {}},
                       {"long", cursorAt(shown.longOne, true), press(shown.longOne), {}}});
}

constexpr int rounds = 41;

BENCHMARK(BM_caption_box_keystroke)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(rounds);
BENCHMARK(BM_caption_box_click)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(rounds);
BENCHMARK(BM_caption_box_cursor_step)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(rounds);
BENCHMARK(BM_caption_box_canvas_press)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(rounds);

} // namespace

int main(int argc, char **argv)
{
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    installFontSubstitutions();
    auto shown = std::make_unique<Windows>();
    shownWindows = shown.get();
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    shownWindows = nullptr;
    shown.reset();
    const char keystroke[] = "BM_caption_box_keystroke";
    const double atEnd = reporter.counter(keystroke, "end_ratio");
    const double inMiddle = reporter.counter(keystroke, "middle_ratio");
    printRatio("caption_box_keystroke_1mb_vs_short", std::max(atEnd, inMiddle));
    printRatio("caption_box_keystroke_1mb_end", atEnd);
    printRatio("caption_box_keystroke_1mb_end_q1", reporter.counter(keystroke, "end_q1"));
    printRatio("caption_box_keystroke_1mb_end_q3", reporter.counter(keystroke, "end_q3"));
    printRatio("caption_box_keystroke_1mb_middle", inMiddle);
    printRatio("caption_box_keystroke_1mb_middle_q1", reporter.counter(keystroke, "middle_q1"));
    printRatio("caption_box_keystroke_1mb_middle_q3", reporter.counter(keystroke, "middle_q3"));
    for (const auto &[benchmark, figure] :
         {std::pair{"BM_caption_box_click", "caption_box_click_1mb_vs_short"},
          std::pair{"BM_caption_box_cursor_step", "caption_box_cursor_step_1mb_vs_short"},
          std::pair{"BM_caption_box_canvas_press", "caption_box_canvas_press_1mb_vs_short"}}) {
        printRatio(figure, reporter.counter(benchmark, "long_ratio"));
        printRatio((std::string(figure) + "_q1").c_str(), reporter.counter(benchmark, "long_q1"));
        printRatio((std::string(figure) + "_q3").c_str(), reporter.counter(benchmark, "long_q3"));
    }
    printRatio("caption_box_click_1mb_ms",
               reporter.counter("BM_caption_box_click", "long_us") / 1e3);
    return 0;
}
