// A 12-megapixel HEIC photo, stored as a phone stores it but without the
// thumbnail that would be painted first, opened in the window to its first
// paint (so the full photo's) against libheif's own command-line decoder
// (heif-dec, or heif-convert before libheif 1.16) decoding the same file.
// Both sides are timed alike, as processes launched from here: ours from
// its launch until the window reports the paint of the photo, the peer's
// from its launch until it has ended. The peer writes Y4M, its raw output
// (the decoded planes as they are, with no colour conversion and no
// encode), into /dev/null, so what it does is read and decode the file; the
// window also turns the planes into RGB, draws the photo and starts Qt.
// Rounds alternate which side goes first.
#include "benchmain.h"
#include "benchphotos.h"
#include "startupprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 7;

// libheif's decoder: heif-dec since libheif 1.16, heif-convert before.
QString heifDecoder()
{
    for (const char *name : {"heif-dec", "heif-convert"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Milliseconds from launching the decoder until it has ended, or -1 when
// it failed.
double peerOnce(const QString &decoder, const QString &photo, const QString &output)
{
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    peer.start(decoder, {QStringLiteral("--quiet"), photo, output});
    if (!peer.waitForFinished(60000) || peer.exitStatus() != QProcess::NormalExit ||
        peer.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

// Milliseconds from launching the window until it has painted the photo,
// or -1 when it did not.
double oursOnce(const QString &photo)
{
    return launchStartupProbe(QStringLiteral("morvane"), photo).milliseconds.value("shown", -1);
}

struct Spread
{
    double median, lowest, highest;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

[[noreturn]] void fail(const char *why)
{
    std::fprintf(stderr, "bench_heic: %s\n", why);
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--probe")
        return runStartupProbe(argc, argv, QString::fromLocal8Bit(argv[2]),
                               argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    QCoreApplication app(argc, argv);
    const QString photo = benchPhotos(QStringLiteral("12mp"), QStringLiteral("*.heic")).first();
    const QString decoder = heifDecoder();
    if (decoder.isEmpty())
        fail("neither heif-dec nor heif-convert is installed (run ./scripts/deps)");

    // An untimed start of each, which also shows that both read the photo
    // whole: the peer's planes are 12 megapixels at 1.5 bytes each.
    QTemporaryDir folder;
    const QString written = folder.filePath(QStringLiteral("written.y4m"));
    if (peerOnce(decoder, photo, written) < 0 || QFile(written).size() < 4000 * 3000 * 3 / 2)
        fail("the peer did not decode the photo");
    QFile::remove(written);
    if (oursOnce(photo) < 0)
        fail("the window did not paint the photo");
    const QString discarded = folder.filePath(QStringLiteral("discarded.y4m"));
    if (!QFile::link(QStringLiteral("/dev/null"), discarded))
        fail("cannot link the peer's output to /dev/null");

    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        const bool oursFirst = round % 2 == 0;
        if (oursFirst)
            ours.push_back(oursOnce(photo));
        theirs.push_back(peerOnce(decoder, photo, discarded));
        if (!oursFirst)
            ours.push_back(oursOnce(photo));
        if (ours.back() < 0 || theirs.back() < 0)
            fail("a round failed");
    }

    const Spread mine = spreadOf(ours), peer = spreadOf(theirs);
    std::fprintf(stderr,
                 "# open_12mp_heic_vs_heif_dec: window %.0f ms (%.0f-%.0f), %s %.0f ms "
                 "(%.0f-%.0f), medians of %d rounds\n",
                 mine.median, mine.lowest, mine.highest, qPrintable(QFileInfo(decoder).fileName()),
                 peer.median, peer.lowest, peer.highest, rounds);
    // The spread on stdout too: scripts/bench keeps only that.
    printRatio("open_12mp_heic_paint_ms", mine.median);
    printRatio("open_12mp_heic_paint_lowest_ms", mine.lowest);
    printRatio("open_12mp_heic_paint_highest_ms", mine.highest);
    printRatio("open_12mp_heic_heif_dec_ms", peer.median);
    printRatio("open_12mp_heic_heif_dec_lowest_ms", peer.lowest);
    printRatio("open_12mp_heic_heif_dec_highest_ms", peer.highest);
    printRatio("open_12mp_heic_vs_heif_dec", mine.median / peer.median);
    return 0;
}
