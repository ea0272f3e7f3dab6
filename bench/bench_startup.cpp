// Start-up to first paint of the window against a bare Qt window with the
// same widgets, each the median of ten fresh processes in one run, plus the
// peak memory at start and with a 12-megapixel picture open and captioned.
#include "benchmain.h"
#include "startupprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

struct Start
{
    double milliseconds = -1;
    QList<QByteArray> report;
};

Start startOnce(const QString &which, const QString &picture = {})
{
    QProcess probe;
    QStringList arguments = {QStringLiteral("--probe"), which};
    if (!picture.isEmpty())
        arguments << picture;
    QElapsedTimer clock;
    clock.start();
    probe.start(QCoreApplication::applicationFilePath(), arguments);
    Start start;
    while (probe.waitForReadyRead(30000) || probe.canReadLine()) {
        const QByteArray line = probe.readLine().trimmed();
        if (line.startsWith("painted") && start.milliseconds < 0)
            start.milliseconds = clock.nsecsElapsed() / 1e6;
        start.report.append(line.split(' '));
        if (line.startsWith(picture.isEmpty() ? "painted" : "opened"))
            break;
    }
    probe.waitForFinished(30000);
    return start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

QString twelveMegapixelJpeg(const QTemporaryDir &folder)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x / 16) & 255, (y / 12) & 255, ((x + y) / 28) & 255));
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    photo.save(path, "JPEG", 90);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--probe")
        return runStartupProbe(argc, argv, QString::fromLocal8Bit(argv[2]),
                               argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    QCoreApplication app(argc, argv);
    std::vector<double> program, bare, rss;
    for (int run = 0; run < 10; ++run) {
        const Start ours = startOnce(QStringLiteral("morvane"));
        program.push_back(ours.milliseconds);
        rss.push_back(ours.report.value(1).toDouble() / 1024.0);
        bare.push_back(startOnce(QStringLiteral("bare")).milliseconds);
    }
    printRatio("startup_first_paint_ms", median(program));
    printRatio("startup_bare_qt_ms", median(bare));
    printRatio("startup_vs_bare_qt", median(program) / median(bare));
    printRatio("startup_peak_rss_mb", median(rss));

    QTemporaryDir folder;
    const Start opened = startOnce(QStringLiteral("morvane"), twelveMegapixelJpeg(folder));
    const double grownMb =
        (opened.report.value(4).toDouble() - opened.report.value(3).toDouble()) / 1024.0;
    printRatio("rss_12mp_open_mb", grownMb);
    printRatio("rss_12mp_open_vs_pixels", grownMb / (4000.0 * 3000.0 * 4.0 / (1024.0 * 1024.0)));
    return 0;
}
