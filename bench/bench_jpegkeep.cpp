// A caption on JPEG photos written from their own DCT coefficients (the
// photo kept) against the same photos decoded, captioned and encoded again
// (the full path), photo by photo on one core. As in a batch worker, one
// block of memory is kept from photo to photo for the coefficients or the
// pixels. Each round captions every photo both ways, the two taking turns
// going first, so a busy machine slows both alike; the figure is the ratio
// of the two ways' median round times, its spread the first and third
// quartile of the rounds' own ratios.
#include "benchmain.h"
#include "benchphotos.h"

#include "caption/fontfaces.h"
#include "compose/composebatch.h"
#include "compose/composejob.h"
#include "compose/composeoptions.h"
#include "compose/composeplan.h"
#include "picture/reusedpicturebuffer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>

namespace {

struct Way
{
    ComposeRecipe recipe;
    QString output;
    double seconds = 0;
    qint64 bytes = 0;
};

// False when the photo could not be written, or was not written the way asked.
bool caption(Way &way, const QString &photo)
{
    const ComposeTask task{photo, way.output, SaveFormat::Jpeg, {}};
    ComposeOutcome outcome;
    way.seconds += secondsOf([&] { outcome = composeFile(way.recipe, task); });
    way.bytes += QFileInfo(way.output).size();
    return outcome.written && outcome.photoKept == way.recipe.keepsJpegPhotos;
}

void keepAgainstFull(benchmark::State &state, const QStringList &photos)
{
    QTemporaryDir folder;
    Way kept{parseComposeArguments({"--text", "   Velkin  "}).options.recipe,
             folder.filePath("kept.jpg")};
    Way full{kept.recipe, folder.filePath("full.jpg")};
    full.recipe.keepsJpegPhotos = false;
    ReusedPictureBuffer memory(80 * 1024 * 1024);
    std::vector<double> keptRounds, fullRounds, ratios;
    qint64 inputBytes = 0, keptBytes = 0;
    for (auto _ : state) {
        kept.seconds = full.seconds = 0;
        kept.bytes = 0;
        for (int i = 0; i < photos.size(); ++i) {
            const bool keptFirst = (keptRounds.size() + size_t(i)) % 2 == 0;
            Way &first = keptFirst ? kept : full, &second = keptFirst ? full : kept;
            if (!caption(first, photos[i]) || !caption(second, photos[i])) {
                state.SkipWithError("a photo was not captioned, or not the way asked");
                return;
            }
            if (keptRounds.empty())
                inputBytes += QFileInfo(photos[i]).size();
        }
        if (keptRounds.empty())
            keptBytes = kept.bytes;
        keptRounds.push_back(kept.seconds);
        fullRounds.push_back(full.seconds);
        ratios.push_back(kept.seconds / full.seconds);
        state.SetIterationTime(kept.seconds);
    }
    state.counters["full_ms"] = median(fullRounds) * 1000 / double(photos.size());
    state.counters["kept_ms"] = median(keptRounds) * 1000 / double(photos.size());
    state.counters["ratio"] = median(keptRounds) / median(fullRounds);
    state.counters["ratio_q1"] = quantile(ratios, 0.25);
    state.counters["ratio_q3"] = quantile(ratios, 0.75);
    state.counters["bytes_vs_input"] = double(keptBytes) / double(inputBytes);
}

void print(const RecordingReporter &reporter, const std::string &benchmark, const char *name)
{
    printRatio(name, reporter.counter(benchmark, "ratio"));
    printRatio((std::string(name) + "_q1").c_str(), reporter.counter(benchmark, "ratio_q1"));
    printRatio((std::string(name) + "_q3").c_str(), reporter.counter(benchmark, "ratio_q3"));
}

} // namespace

int main(int argc, char **argv)
{
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    reuseFreedMemory(); // as a batch does
    const QStringList large = benchPhotos(QStringLiteral("12mp"));
    const QStringList small = benchPhotos(QStringLiteral("1mp"));
    benchmark::RegisterBenchmark("JpegKeptVsFull/12mp", keepAgainstFull, large)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("JpegKeptVsFull/1mp", keepAgainstFull, small)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(7);
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    printRatio("jpeg_keep_bytes_vs_input",
               reporter.counter("JpegKeptVsFull/12mp", "bytes_vs_input"));
    print(reporter, "JpegKeptVsFull/12mp", "compose_12mp_jpeg_keep_vs_full");
    print(reporter, "JpegKeptVsFull/1mp", "compose_1mp_jpeg_keep_vs_full");
    return 0;
}
