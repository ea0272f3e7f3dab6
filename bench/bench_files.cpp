// Opening and saving a 12-megapixel picture: the program's loader against a
// bare Qt decode of the same file, and a PNG save against a bitmap save.
#include "benchmain.h"

#include "picture/pictureloader.h"
#include "picture/picturesaver.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

QTemporaryDir folder;

QImage photoLike()
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < photo.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 29);
            row[x] = qRgb((x / 16 + grain) & 255, (y / 12 + grain) & 255, ((x + y) / 28) & 255);
        }
    }
    return photo;
}

const QImage &photo()
{
    static const QImage image = photoLike();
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

void BM_open_loader(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadPicture(jpegPath()).image.constBits());
}

void BM_open_bare_reader(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(jpegPath());
        benchmark::DoNotOptimize(reader.read().constBits());
    }
}

void saveAs(benchmark::State &state, const char *name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    for (auto _ : state)
        if (!savePicture(photo(), path).ok)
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RecordingReporter reporter;
    runRecorded(argc, argv, reporter);
    printRatio("open_12mp_vs_decode", reporter.ratio("BM_open_loader", "BM_open_bare_reader"));
    printRatio("save_png_12mp_vs_bmp", reporter.ratio("BM_save_png", "BM_save_bmp"));
    return 0;
}
