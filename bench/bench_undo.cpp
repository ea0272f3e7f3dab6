// Undo of 黑白 on a 12-megapixel photo against the grey conversion itself:
// taking the grey back should cost about what the caption covers, never
// more than greying the photo again.
// The table goes to stderr; stdout gets "undo_gray_12mp_vs_gray <ratio>"
// (the undo's time / the grey conversion's, lower is better) and, without a
// goal, the same for the redo, which greys a copy of the photo anew.
#include "benchmain.h"
#include "benchphotos.h"

#include "caption/canvassurface.h"
#include "caption/captionredraw.h"
#include "caption/edithistory.h"
#include "caption/fontfaces.h"
#include "picture/gray.h"
#include "picture/pictureloader.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

const char undoCounter[] = "undo/gray";
const char redoCounter[] = "redo/gray";

QImage photo12mp;

// The window's canvas, caption and history without the widgets: the photo
// with its caption drawn, and 黑白 given once per round.
struct Canvas
{
    Canvas()
    {
        surface.setLetGoListener(
            [this](SurfacePicture picture) { history.keepPicture(std::move(picture)); });
        surface.setPicture(photo12mp);
        caption.text = QStringLiteral("   Velkin 欢迎  ");
        caption.position = {15000, 12000};
        drawCaption(surface, caption);
        history.reset(state());
    }
    EditState state() const
    {
        return {caption, 20, surface.content(), surface.image().sizeInBytes()};
    }
    EditHistory::PictureSwap swap()
    {
        return
            [this](SurfacePicture picture) { return surface.exchangePicture(std::move(picture)); };
    }

    EditHistory history;
    CanvasSurface surface;
    Caption caption;
};

// Each round greys the canvas (not timed), undoes it, redoes it and undoes
// it again (timed), and greys a fresh copy of the photo in place with the
// grey conversion's fastest path; the three take turns, so a busy machine
// slows them alike. The benchmark's own time is the undo's.
void undoAgainstGray(benchmark::State &state)
{
    Canvas canvas;
    QImage work = photo12mp.copy();
    const size_t bytes = size_t(photo12mp.sizeInBytes());
    double undoTime = 0, redoTime = 0, grayTime = 0;
    for (auto _ : state) {
        if (canvas.surface.turnGray() != PictureError::None) {
            state.SkipWithError("out of memory");
            return;
        }
        canvas.history.record(canvas.state(), EditKind::Gray);
        const double undo = secondsOf([&] { canvas.history.undo(canvas.surface, canvas.swap()); });
        redoTime += secondsOf([&] { canvas.history.redo(canvas.surface, canvas.swap()); });
        canvas.history.undo(canvas.surface, canvas.swap());
        std::memcpy(work.bits(), photo12mp.constBits(), bytes);
        grayTime += secondsOf([&] { grayImage(work); });
        undoTime += undo;
        state.SetIterationTime(undo);
    }
    const double rounds = double(state.iterations());
    state.counters["gray_ms"] = benchmark::Counter(grayTime * 1000 / rounds);
    state.counters["redo_ms"] = benchmark::Counter(redoTime * 1000 / rounds);
    state.counters[undoCounter] = benchmark::Counter(undoTime / grayTime);
    state.counters[redoCounter] = benchmark::Counter(redoTime / grayTime);
}

BENCHMARK(undoAgainstGray)->Name("UndoGray/12mp")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    LoadedPicture loaded = loadPicture(benchPhotos(QStringLiteral("12mp")).first());
    if (!loaded.ok()) {
        std::fprintf(stderr, "cannot read the benchmark photo: %s\n", qPrintable(loaded.error));
        return 1;
    }
    photo12mp = std::move(loaded.image);
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    printRatio("undo_gray_12mp_vs_gray", reporter.counter("UndoGray/12mp", undoCounter));
    printRatio("redo_gray_12mp_vs_gray", reporter.counter("UndoGray/12mp", redoCounter));
    return 0;
}
