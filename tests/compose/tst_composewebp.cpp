// WebP files written by compose: lossy at --quality (90 unless asked),
// lossless with --lossless, and a word when a setting meets no file it acts on.
#include "caption/fontfaces.h"
#include "picture/pictureformats.h"
#include "picture/pictureloader.h"
#include "tests/compose/composerun.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Smooth colour with some grain, so lossy quality shows in the file's size.
QImage photoLike(int width, int height)
{
    // Fixed size, fixed format and a fixed seed, so every run builds the same picture.
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 17;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A linear congruential step. The top four bits give 0..15, and subtracting 8 gives
            // grain from -8 to 7.
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            // Each channel is a smooth gradient plus grain, clamped to 0..255.
            line[x] = qRgb(qBound(0, 120 + int(80 * std::sin(x * 0.05)) + grain, 255),
                           qBound(0, 60 + y / 2 + grain, 255), qBound(0, 200 - x / 3 + grain, 255));
        }
    }
    return image;
}

// The WebP chunk that carries the picture: "VP8 " lossy, "VP8L" lossless.
QByteArray bitstreamKind(const QByteArray &webp)
{
    // Anything shorter than 16 bytes, or without the RIFF and WEBP markers, gives an empty array.
    // That can never equal an expected kind, so a bad file fails the comparison.
    return webp.size() >= 16 && webp.startsWith("RIFF") && webp.mid(8, 4) == "WEBP"
               ? webp.mid(12, 4)
               : QByteArray();
}

// Gives the mean absolute difference per colour channel, from 0 to 255. Both images are converted
// to RGB32 first, so images in different formats can be compared.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    // Different sizes count as the worst possible difference. This includes an empty image from a
    // failed run.
    if (left.size() != right.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            sum += std::abs(qRed(l[x]) - qRed(r[x])) + std::abs(qGreen(l[x]) - qGreen(r[x])) +
                   std::abs(qBlue(l[x]) - qBlue(r[x]));
    }
    // Divides by three channels times the pixel count. For example, a single pixel that is off by
    // 3 in red only gives 3 / 3 = 1.
    return sum / (3.0 * left.width() * left.height());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so its size is 0 and its kind is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestComposeWebp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Path of the photo-like input picture, written once in initTestCase and used by every test.
    QString m_input;

    // The caption composed onto the input as a PNG: the exact pixels a WebP
    // file of the same run stands for.
    QImage composedExactly()
    {
        // Same text and position as writesAsAsked, but saved as lossless PNG, so its pixels are
        // the reference. A failed run returns an empty image, which meanDifference scores as 255.
        const QString png = m_folder.filePath("exact.png");
        const ComposeRun run =
            runComposeCommand({"--text", "Velkin", "--at", "20,20", "-o", png, m_input});
        return run.status == 0 ? loadPicture(png).image : QImage();
    }

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        m_input = m_folder.filePath("in.png");
        QVERIFY(photoLike(320, 240).save(m_input));
    }

    void writesAsAsked_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("kind");
        // The lossless row allows 0.0, so every pixel must match the PNG exactly. Quality 30 is
        // allowed twice the default's error.
        QTest::addColumn<double>("closest"); // mean difference to the exact pixels, at most
        QTest::newRow("default: lossy") << QStringList() << QByteArray("VP8 ") << 4.0;
        QTest::newRow("asked quality")
            << QStringList{"--quality", "30"} << QByteArray("VP8 ") << 8.0;
        QTest::newRow("lossless") << QStringList{"--lossless"} << QByteArray("VP8L") << 0.0;
    }

    void writesAsAsked()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, kind);
        QFETCH(double, closest);
        // The data tag becomes the file name: spaces turn into underscores and colons are dropped,
        // so "default: lossy" writes default_lossy.webp.
        const QString out = m_folder.filePath(QString::fromLatin1(QTest::currentDataTag())
                                                  .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                  .remove(QLatin1Char(':')) +
                                              QStringLiteral(".webp"));

        const ComposeRun run = runComposeCommand(QStringList{"--text", "Velkin", "--at", "20,20"} +
                                                 options + QStringList{"-o", out, m_input});

        QCOMPARE(run.status, 0);
        // WebP uses both settings in these rows, so no warning about an unused setting may appear.
        QVERIFY2(!run.err.contains(QStringLiteral("只用于")), qPrintable(run.err));
        const QByteArray written = readAll(out);
        QCOMPARE(bitstreamKind(written), kind);
        const LoadedPicture read = loadPicture(out);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const double difference = meanDifference(read.image, composedExactly());
        QVERIFY2(difference <= closest, qPrintable(QString::number(difference)));
    }

    // A lower quality gives a smaller file, and the default sits between.
    void qualityOrdersTheSizes()
    {
        QList<qsizetype> sizes;
        for (const QStringList &quality :
             {QStringList{"--quality", "20"}, QStringList(), QStringList{"--quality", "100"}}) {
            // Every run overwrites the same file. Its size is read right after each run, before
            // the next run replaces it.
            const QString out = m_folder.filePath("sized.webp");
            const ComposeRun run = runComposeCommand(QStringList{"--text", "Velkin"} + quality +
                                                     QStringList{"-o", out, m_input});
            QCOMPARE(run.status, 0);
            sizes << readAll(out).size();
        }
        // The sizes are in the loop's order: quality 20, the default, then quality 100.
        QVERIFY2(sizes[0] < sizes[1] && sizes[1] < sizes[2],
                 qPrintable(QStringLiteral("%1 %2 %3").arg(sizes[0]).arg(sizes[1]).arg(sizes[2])));
    }

    void aSettingWithoutItsFormatIsSaid_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("warning"); // empty: none
        // Each row pairs a setting with an output extension, and gives the warning expected, or an
        // empty string when the setting applies to that format.
        QTest::newRow("quality, PNG") << QStringList{"--quality", "80"} << "o.png"
                                      << "--quality 只用于 JPEG 和 WebP";
        QTest::newRow("quality, WebP") << QStringList{"--quality", "80"} << "o.webp"
                                       << "";
        QTest::newRow("quality, JPEG") << QStringList{"--quality", "80"} << "o.jpg"
                                       << "";
        QTest::newRow("lossless, JPEG") << QStringList{"--lossless"} << "o.jpg"
                                        << "--lossless 只用于 WebP";
        QTest::newRow("max bytes, WebP") << QStringList{"--max-bytes", "10K"} << "o.webp"
                                         << "--max-bytes 只用于 JPEG";
    }

    void aSettingWithoutItsFormatIsSaid()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, output);
        QFETCH(QString, warning);

        const ComposeRun run =
            runComposeCommand(QStringList{"--text", "a"} + options +
                              QStringList{"-o", m_folder.filePath(output), m_input});

        // A setting that does not apply only produces a warning. The run still succeeds.
        QCOMPARE(run.status, 0);
        if (warning.isEmpty())
            QVERIFY2(!run.err.contains(QStringLiteral("只用于")), qPrintable(run.err));
        else
            QVERIFY2(run.err.contains(warning), qPrintable(run.err));
    }

    // The help's list of written formats comes from the format table.
    void theHelpNamesTheWrittenFormats()
    {
        const ComposeRun run = runComposeCommand({"--help"});
        QCOMPARE(run.status, 0);
        // A leftover %1 would mean a help placeholder was never filled in.
        QVERIFY(!run.out.contains(QStringLiteral("%1")));
        QVERIFY2(run.out.contains(writableExtensionNames()), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral(".webp")));
        QVERIFY(run.out.contains(QStringLiteral("--lossless")));
    }
};

QTEST_MAIN(TestComposeWebp)
#include "tst_composewebp.moc"
