// Opening and saving a 12-megapixel photo with varied content: the
// program's loader against a bare Qt decode of the same file, and a PNG
// save against a bitmap save of the decoded photo.
#include "benchmain.h"
#include "benchphotos.h"

#include "picture/pictureloader.h"
#include "picture/picturesaver.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

QTemporaryDir folder;
QString jpegPath;
QImage photo;

void BM_open_loader(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadPicture(jpegPath).image.constBits());
}

void BM_open_bare_reader(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(jpegPath);
        benchmark::DoNotOptimize(reader.read().constBits());
    }
}

void saveAs(benchmark::State &state, const char *name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    for (auto _ : state)
        if (!savePicture(photo, path).ok)
            state.SkipWithError("save failed");
}

void BM_save_png(benchmark::State &state)
{
    saveAs(state, "photo.png");
}
void BM_save_bmp(benchmark::State &state)
{
    saveAs(state, "photo.bmp");
}

BENCHMARK(BM_open_bare_reader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_open_loader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_bmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_png)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    jpegPath = benchPhotos(QStringLiteral("12mp")).first();
    photo = loadPicture(jpegPath).image;
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    printRatio("open_12mp_vs_decode", reporter.ratio("BM_open_loader", "BM_open_bare_reader"));
    printRatio("save_png_12mp_vs_bmp", reporter.ratio("BM_save_png", "BM_save_bmp"));
    return 0;
}
