// The window launched like "morvane" and "morvane PHOTO", each run a fresh
// process: start-up to first paint against a bare Qt window with the same
// widgets; a 12-megapixel photo's first paint (its reduced copy) and the
// paint of its full picture against the same bare window showing the photo
// the same way with TurboJPEG (reduced decode painted first, full decode on
// a thread of its own from the start); and the peak memory the photo adds
// over the portrait, in units of its pixel bytes. Rounds alternate the
// contenders.
#include "benchmain.h"
#include "benchphotos.h"
#include "startupprobe.h"
#include "turbojpegpeer.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <vector>

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--probe")
        return runStartupProbe(argc, argv, QString::fromLocal8Bit(argv[2]),
                               argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    QCoreApplication app(argc, argv);
    const QString photo = benchPhotos(QStringLiteral("12mp")).first();

    std::vector<double> program, bare, startRss, portraitRss, photoRss, photoPaint, photoLanded,
        barePaint, bareLanded;
    for (int run = 0; run < 10; ++run) {
        const ProbeStart ours = launchStartupProbe(QStringLiteral("morvane"));
        program.push_back(ours.milliseconds.value("painted", -1));
        startRss.push_back(ours.peakMiB.value("painted", -1));
        portraitRss.push_back(ours.peakMiB.value("shown", -1));
        bare.push_back(
            launchStartupProbe(QStringLiteral("bare")).milliseconds.value("painted", -1));
    }
    for (int run = 0; run < 10; ++run) {
        const ProbeStart opened = launchStartupProbe(QStringLiteral("morvane"), photo);
        photoPaint.push_back(opened.milliseconds.value("shown", -1));
        photoLanded.push_back(opened.milliseconds.value("landed", -1));
        photoRss.push_back(opened.peakMiB.value("landed", -1));
        const ProbeStart viewer = launchStartupProbe(QStringLiteral("bare"), photo);
        barePaint.push_back(viewer.milliseconds.value("shown", -1));
        bareLanded.push_back(viewer.milliseconds.value("landed", -1));
    }
    QFile file(photo);
    const QSize photoSize =
        file.open(QIODevice::ReadOnly) ? turboJpegSize(file.readAll()) : QSize();
    const size_t pixelBytes = size_t(photoSize.width()) * size_t(photoSize.height()) * 4;

    printSpread("startup_first_paint_ms", program);
    printSpread("startup_bare_qt_ms", bare);
    printSpread("open_12mp_shown_ms", photoPaint);
    printSpread("open_12mp_bare_shown_ms", barePaint);
    printSpread("open_12mp_landed_ms", photoLanded);
    printSpread("open_12mp_bare_landed_ms", bareLanded);
    printRatio("startup_first_paint_ms", median(program));
    printRatio("startup_bare_qt_ms", median(bare));
    printRatio("startup_vs_bare_qt", median(program) / median(bare));
    printRatio("startup_peak_rss_mb", median(startRss));
    printRatio("open_12mp_shown_ms", median(photoPaint));
    printRatio("open_12mp_bare_shown_ms", median(barePaint));
    printRatio("open_12mp_shown_vs_bare", median(photoPaint) / median(barePaint));
    printRatio("open_12mp_landed_ms", median(photoLanded));
    printRatio("open_12mp_bare_landed_ms", median(bareLanded));
    printRatio("open_12mp_landed_vs_bare", median(photoLanded) / median(bareLanded));
    const double pixelMiB = double(pixelBytes) / (1024.0 * 1024.0);
    printRatio("rss_12mp_open_vs_pixels", (median(photoRss) - median(portraitRss)) / pixelMiB);
    return 0;
}
