#include "picture/areascale.h"
#include "picture/jpegscan.h"
#include "picture/pictureloader.h"
#include "picture/picturepreview.h"
#include "picturefixtures.h"

#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace fixtures;

namespace {

// How far two pictures of the same size are apart on average, per channel.
double meanDifference(const QImage &a, const QImage &b)
{
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            total += largestChannelDifference(a.pixel(x, y), b.pixel(x, y));
    }
    return double(total) / (qint64(a.width()) * a.height());
}

// Quadrants with a diagonal band, so a picture turned or mirrored the wrong
// way differs from the right one everywhere.
QImage unevenPicture(int width, int height)
{
    QImage image = quadrants(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (std::abs(x * height / width - y) < height / 20)
                image.setPixel(x, y, qRgb(250, 250, 250));
        }
    }
    return image;
}

} // namespace

// A large photo's reduced copy: made only where a reduction covers the
// fitted view and the full decode would be attempted, and then the picture
// the full decode gives, scaled down.
class TestPicturePreview : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QByteArray m_photo;       // 2400x1800, over the previewed size
    QByteArray m_progressive; // the same, progressive
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        return writeFile(path, bytes) ? path : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QImage picture = unevenPicture(2400, 1800);
        m_photo = encode(picture, "jpeg");
        m_progressive = encode(picture, "jpeg", true);
        QVERIFY(!m_photo.isEmpty() && !m_progressive.isEmpty());
    }

    void plansTheSmallestReductionThatCovers_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("shownIn");
        QTest::addColumn<QSize>("decodeSize");
        QTest::addColumn<QSize>("pictureSize");

        // Fitted into 248x312 the photo is 248x186: an eighth (300x225)
        // covers it; into 1280x800 it is 1067x800, which only a half covers.
        QTest::newRow("design-size canvas: an eighth")
            << m_photo << QSize(248, 312) << QSize(300, 225) << QSize(2400, 1800);
        QTest::newRow("larger window: a quarter")
            << m_photo << QSize(590, 480) << QSize(600, 450) << QSize(2400, 1800);
        QTest::newRow("maximised: a half")
            << m_photo << QSize(1280, 800) << QSize(1200, 900) << QSize(2400, 1800);
        QTest::newRow("progressive")
            << m_progressive << QSize(248, 312) << QSize(300, 225) << QSize(2400, 1800);
        // Turned upright it is 1800x2400, fitted 234x312: an eighth is
        // 225x300 upright, too small, so a quarter, asked for as stored.
        QTest::newRow("EXIF turned a quarter") << withExifOrientation(m_photo, 6) << QSize(248, 312)
                                               << QSize(600, 450) << QSize(1800, 2400);
        QTest::newRow("EXIF upside down") << withExifOrientation(m_photo, 3) << QSize(248, 312)
                                          << QSize(300, 225) << QSize(2400, 1800);
    }

    void plansTheSmallestReductionThatCovers()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, shownIn);
        QFETCH(QSize, decodeSize);
        QFETCH(QSize, pictureSize);
        const QString path = write(QStringLiteral("planned.jpg"), file);

        const PreviewPlan plan = planPreview(path, shownIn);

        QVERIFY(plan.isValid());
        QCOMPARE(plan.decodeSize, decodeSize);
        QCOMPARE(plan.pictureSize, pictureSize);
        QCOMPARE(plan.pictureSize, loadPicture(path).image.size());
    }

    void noPlanWhereTheFullDecodeIsTheOnlyWay_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("shownIn");

        QTest::newRow("shown nearly whole") << m_photo << QSize(1500, 1200);
        QTest::newRow("small photo")
            << encode(unevenPicture(1600, 1200), "jpeg") << QSize(248, 312);
        QTest::newRow("PNG") << encode(unevenPicture(2400, 1800), "png") << QSize(248, 312);
        QTest::newRow("JPEG cut short") << m_photo.left(m_photo.size() / 2) << QSize(248, 312);
        QTest::newRow("too many scans")
            << withScanCount(m_progressive, maxJpegScans + 1) << QSize(248, 312);
        QTest::newRow("no space to show in") << m_photo << QSize(0, 0);
        QTest::newRow("not a picture") << QByteArray(5000, 'x') << QSize(248, 312);
    }

    void noPlanWhereTheFullDecodeIsTheOnlyWay()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, shownIn);
        const QString path = write(QStringLiteral("unplanned.jpg"), file);

        QVERIFY(!planPreview(path, shownIn).isValid());
    }

    // Checked before the file is opened, as the loader does: a named pipe
    // would block the window for ever.
    void noPlanForWhatIsNoFile()
    {
        QVERIFY(!planPreview(m_dir.filePath(QStringLiteral("missing.jpg")), {248, 312}).isValid());
        QVERIFY(!planPreview(m_dir.path(), {248, 312}).isValid());
#ifndef Q_OS_WIN
        const QString pipe = m_dir.filePath(QStringLiteral("pipe.jpg"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!planPreview(pipe, {248, 312}).isValid());
#endif
    }

    // The reduced copy is the full picture scaled down: upright, the same
    // colours in the same places. A turn the wrong way would put the
    // diagonal band and the quadrants elsewhere.
    void previewIsTheFullPictureReduced_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("shownIn");

        QTest::newRow("an eighth") << m_photo << QSize(248, 312);
        QTest::newRow("a half") << m_photo << QSize(1280, 800);
        QTest::newRow("progressive") << m_progressive << QSize(248, 312);
        QTest::newRow("turned a quarter") << withExifOrientation(m_photo, 6) << QSize(248, 312);
        QTest::newRow("turned back") << withExifOrientation(m_photo, 8) << QSize(248, 312);
        QTest::newRow("mirrored") << withExifOrientation(m_photo, 2) << QSize(248, 312);
        QTest::newRow("grey")
            << encode(unevenPicture(2400, 1800).convertToFormat(QImage::Format_Grayscale8), "jpeg")
            << QSize(248, 312);
    }

    void previewIsTheFullPictureReduced()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, shownIn);
        const QString path = write(QStringLiteral("previewed.jpg"), file);
        const PreviewPlan plan = planPreview(path, shownIn);
        QVERIFY(plan.isValid());

        const QImage preview = decodePreview(plan);

        QCOMPARE(preview.format(), QImage::Format_RGB32);
        const bool turned = (plan.pictureSize.width() > plan.pictureSize.height()) !=
                            (plan.decodeSize.width() > plan.decodeSize.height());
        const QSize upright = turned ? plan.decodeSize.transposed() : plan.decodeSize;
        QCOMPARE(preview.size(), upright);
        const QImage full = loadPicture(path).image;
        QVERIFY(meanDifference(preview, areaScaled(full, preview.size())) < 1.0);
    }

    // A file that changed or vanished after the plan was made gives no
    // preview; the full decode is left to tell why.
    void noPreviewOnceTheFileIsGone()
    {
        const QString path = write(QStringLiteral("going.jpg"), m_photo);
        const PreviewPlan plan = planPreview(path, {248, 312});
        QVERIFY(plan.isValid());
        QVERIFY(writeFile(path, QByteArray(100, '\0')));
        QVERIFY(decodePreview(plan).isNull());
        QVERIFY(QFile::remove(path));
        QVERIFY(decodePreview(plan).isNull());
    }
};

QTEST_GUILESS_MAIN(TestPicturePreview)
#include "tst_picturepreview.moc"
