// Captioning 12- and 1-megapixel photos on one core: our work per picture
// (open, draw the caption, save as JPEG) against libjpeg-turbo decoding and
// encoding the same file through its own API, taking turns picture by
// picture so a busy machine slows both alike. The peer is the floor every
// tool that decodes and encodes with libjpeg shares.
#include "benchmain.h"
#include "benchphotos.h"
#include "turbojpegpeer.h"

#include "caption/fontfaces.h"
#include "compose/composebatch.h"
#include "compose/composejob.h"
#include "compose/composeoptions.h"
#include "compose/composeplan.h"
#include "picture/reusedpicturebuffer.h"

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

const char ratioCounter[] = "ours/turbojpeg";

void composeAgainstTurboJpeg(benchmark::State &state, const QStringList &photos)
{
    // The full path, decode and encode, as the peer does: not the photo kept.
    const ComposeRecipe recipe =
        parseComposeArguments({"--text", "   Velkin  ", "--reencode"}).options.recipe;
    QTemporaryDir folder;
    const QString ours = folder.filePath("ours.jpg"), theirs = folder.filePath("turbojpeg.jpg");
    // As a batch worker does: one picture buffer kept from photo to photo.
    ReusedPictureBuffer kept(64 * 1024 * 1024);
    TurboJpegPeer peer;
    double ourTime = 0, peerTime = 0;
    int next = 0;
    for (auto _ : state) {
        const QString &photo = photos[next++ % photos.size()];
        bool written = false;
        const ComposeTask task{photo, ours, SaveFormat::Jpeg, {}};
        const double mine = secondsOf([&] { written = composeFile(recipe, task).written; });
        bool recoded = false;
        peerTime += secondsOf([&] { recoded = peer.recode(photo, theirs); });
        if (!written || !recoded) {
            state.SkipWithError("a photo could not be captioned or recoded");
            break;
        }
        ourTime += mine;
        state.SetIterationTime(mine);
    }
    state.counters["turbojpeg_ms"] =
        benchmark::Counter(peerTime * 1000 / double(std::max<int64_t>(1, state.iterations())));
    state.counters[ratioCounter] = benchmark::Counter(peerTime > 0 ? ourTime / peerTime : -1);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    reuseFreedMemory(); // as a batch does
    const char *sets[] = {"12mp", "1mp"};
    for (const char *set : sets) {
        const QStringList photos = benchPhotos(QString::fromLatin1(set));
        benchmark::RegisterBenchmark((std::string("ComposeVsTurboJpeg/") + set).c_str(),
                                     composeAgainstTurboJpeg, photos)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(std::max<qsizetype>(12, 2 * photos.size()));
    }
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    for (const char *set : sets)
        printRatio((std::string("compose_") + set + "_vs_turbojpeg").c_str(),
                   reporter.counter(std::string("ComposeVsTurboJpeg/") + set, ratioCounter));
    return 0;
}
