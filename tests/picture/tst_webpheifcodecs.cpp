/*
 * Builds WebP, HEIC and AVIF fixtures, then checks that the program's decoders, loader, footprint
 * and preview planner read them correctly. initTestCase fills m_files once, using external
 * encoders run through run() and libheif itself through encodeHeif(), and each entry is keyed by
 * the name that the data rows use. A tool that fails or is absent leaves its entry empty, and
 * setup then fails under that key. Each test picks decodeWebp when the key starts with "webp" and
 * decodeHeif otherwise. It then samples quadrantCentres and compares them with
 * fixtures::quadrantColours within the row's tolerance. The preview test adds its own large photos
 * to m_files as rows need them, so the hash stays shared and writable across rows.
 */
#include "picture/heifdecoder.h"
#include "picture/picturefootprint.h"
#include "picture/picturepreview.h"
#include "picture/webpcodec.h"
#include "tests/picture/picturefixtures.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <libheif/heif.h>

#include <memory>

namespace {

using fixtures::quadrantColours;

// Largest difference over red, green and blue, ignoring alpha. For example, (10,20,30) against
// (14,18,30) gives 4. One channel far off fails a tolerance even when the other two match.
int channelDistance(QRgb a, QRgb b)
{
    return std::max(
        {qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
}

// The colour well inside each quadrant of a picture, top left first.
std::array<QRgb, 4> quadrantCentres(const QImage &image)
{
    // Samples at a quarter and three quarters of each side. For 64x48 these are (16,12), (48,12),
    // (16,36) and (48,36), well away from the borders between quadrants where lossy codecs blur
    // colour.
    const int w = image.width(), h = image.height();
    return {image.pixel(w / 4, h / 4), image.pixel(3 * w / 4, h / 4), image.pixel(w / 4, 3 * h / 4),
            image.pixel(3 * w / 4, 3 * h / 4)};
}

// Runs an encoder, waits up to 60 seconds, and returns the bytes of the output file it was told to
// write. A timeout, a non-zero exit or an unreadable output gives an empty array, and standard
// error is logged so the tool's message shows in the test output.
QByteArray run(const QString &program, const QStringList &arguments, const QString &output)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning().noquote() << program << process.readAllStandardError();
        return {};
    }
    QFile file(output);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A HEIF file written through libheif's own encoder, so the test can ask for
// what its command-line tool cannot: an orientation, a bit depth, a
// thumbnail that fits a square of thumbnailSide, as phones store one.
QByteArray encodeHeif(const QImage &picture, heif_compression_format format,
                      heif_orientation orientation, int bitDepth, int thumbnailSide = 0)
{
    // The context holds the encoded images until they are written, and the deleter frees it on
    // every return path, including the early empty returns.
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(),
                                                                        heif_context_free);
    heif_encoder *encoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), format, &encoder).code != heif_error_Ok)
        return {};
    heif_encoder_set_lossy_quality(encoder, 95);
    // 4:4:4 keeps chroma at full resolution, so the flat quadrant colours are not averaged with
    // their neighbours at half resolution.
    heif_encoder_set_parameter_string(encoder, "chroma", "444");
    // Above 8 bits each sample takes two little-endian bytes (RRGGBB_LE), so the interleaved plane
    // holds 6 bytes per pixel instead of 3.
    const bool deep = bitDepth > 8;
    heif_image *image = nullptr;
    heif_image_create(picture.width(), picture.height(), heif_colorspace_RGB,
                      deep ? heif_chroma_interleaved_RRGGBB_LE : heif_chroma_interleaved_RGB,
                      &image);
    heif_image_add_plane(image, heif_channel_interleaved, picture.width(), picture.height(),
                         bitDepth);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Rows advance by stride, not by width times bytes per pixel, because the plane's rows can be
    // padded.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            for (int c = 0; c < 3; ++c) {
                if (deep) {
                    // Scales 0..255 to the full range of bitDepth. With 10 bits, 255 becomes 1023
                    // and 128 becomes 128*1023/255 = 513 after integer division.
                    const int value = channels[c] * ((1 << bitDepth) - 1) / 255;
                    // Low byte first, matching the _LE layout chosen above.
                    plane[y * stride + x * 6 + c * 2] = uint8_t(value & 0xff);
                    plane[y * stride + x * 6 + c * 2 + 1] = uint8_t(value >> 8);
                } else {
                    plane[y * stride + x * 3 + c] = uint8_t(channels[c]);
                }
            }
        }
    }
    heif_encoding_options *options = heif_encoding_options_alloc();
    // The orientation is stored as a tag for readers to apply, while the pixels stay as drawn.
    // That is why "heic turned" is expected as 48x64 with its quadrants rearranged.
    options->image_orientation = orientation;
    heif_image_handle *primary = nullptr;
    heif_error encoded =
        heif_context_encode_image(context.get(), image, encoder, options, &primary);
    // The thumbnail is encoded from the same pixels and attached to the primary image, scaled to
    // fit thumbnailSide. Its handle is released at once because the context keeps the encoded
    // thumbnail.
    if (encoded.code == heif_error_Ok && thumbnailSide > 0) {
        heif_image_handle *thumbnail = nullptr;
        encoded = heif_context_encode_thumbnail(context.get(), image, primary, encoder, options,
                                                thumbnailSide, &thumbnail);
        heif_image_handle_release(thumbnail);
    }
    // Handles, options, image and encoder are all released before writing. Only the context is
    // needed to serialise the file.
    heif_image_handle_release(primary);
    heif_encoding_options_free(options);
    heif_image_release(image);
    heif_encoder_release(encoder);
    if (encoded.code != heif_error_Ok)
        return {};
    QByteArray bytes;
    heif_writer writer;
    writer.writer_api_version = 1;
    // libheif streams the file through this callback, and out is the QByteArray passed to
    // heif_context_write, so chunks are appended in order. The lambda captures nothing, so it
    // converts to the plain function pointer the writer struct needs.
    writer.write = [](heif_context *, const void *data, size_t size, void *out) {
        static_cast<QByteArray *>(out)->append(static_cast<const char *>(data), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
    };
    heif_context_write(context.get(), &writer, &bytes);
    return bytes;
}

} // namespace

// WebP through libwebp, HEIC and AVIF through libheif: each variant made by
// the format's own encoder from four flat quadrants, read back with the
// quadrants where they belong.
class TestWebpHeifCodecs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Encoded fixtures by name. They are filled in initTestCase and read by every test through its
    // data rows, and the preview test adds "phone …" entries.
    QHash<QString, QByteArray> m_files;

    // Files live in the temporary directory, which is removed with the test object.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The source for every file below except those made from half-clear.png and white.png.
        const QImage picture = fixtures::quadrants(64, 48);
        QVERIFY(picture.save(path("quadrants.png")));
        // Clears the left half to full transparency. The right half keeps its quadrants, so pixel
        // (60,5) stays opaque and shows the top-right colour, while (5,5) is clear.
        QImage halfClear = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < halfClear.height(); ++y)
            for (int x = 0; x < halfClear.width() / 2; ++x)
                halfClear.setPixel(x, y, qRgba(0, 0, 0, 0));
        QVERIFY(halfClear.save(path("half-clear.png")));
        // An all-white second frame for the animation, so only the first frame matches the
        // quadrants.
        QImage second(picture.size(), QImage::Format_RGB32);
        second.fill(Qt::white);
        QVERIFY(second.save(path("white.png")));

        m_files["webp lossy"] =
            run("cwebp", {"-quiet", "-q", "92", path("quadrants.png"), "-o", path("lossy.webp")},
                path("lossy.webp"));
        m_files["webp lossless"] = run(
            "cwebp", {"-quiet", "-lossless", path("quadrants.png"), "-o", path("lossless.webp")},
            path("lossless.webp"));
        // -exact keeps the colour under fully transparent pixels instead of letting the encoder
        // change it.
        m_files["webp alpha"] =
            run("cwebp",
                {"-quiet", "-lossless", "-exact", path("half-clear.png"), "-o", path("alpha.webp")},
                path("alpha.webp"));
        m_files["webp animated"] = run(
            "img2webp",
            {"-lossless", path("quadrants.png"), path("white.png"), "-o", path("animated.webp")},
            path("animated.webp"));
        // Ten bits per channel, 4:4:4 chroma and a quantizer range of 0 to 10, which is close to
        // lossless.
        m_files["avif 10-bit"] = run("avifenc",
                                     {"-d", "10", "-y", "444", "--min", "0", "--max", "10",
                                      path("quadrants.png"), path("deep.avif")},
                                     path("deep.avif"));
        m_files["heic alpha"] =
            run("heif-enc", {"-q", "95", path("half-clear.png"), "-o", path("alpha.heic")},
                path("alpha.heic"));
        // The same picture with and without a quarter-turn tag, so the two files differ in
        // orientation only.
        m_files["heic turned"] =
            encodeHeif(picture, heif_compression_HEVC, heif_orientation_rotate_90_cw, 8);
        m_files["heic"] = encodeHeif(picture, heif_compression_HEVC, heif_orientation_normal, 8);
        // Any fixture that failed to build stops the run here, named by its key, instead of
        // showing up later as an unrelated decode error.
        for (auto file = m_files.cbegin(); file != m_files.cend(); ++file)
            QVERIFY2(!file.value().isEmpty(), qPrintable(file.key()));
    }

    void readsEachVariant_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QVector<int>>("quadrantOrder"); // which source quadrant shows where
        QTest::addColumn<int>("tolerance");
        // Indices into quadrantColours, in the order quadrantCentres samples: top left, top right,
        // bottom left, bottom right.
        const QVector<int> upright{0, 1, 2, 3};
        // Tolerance 0 only for lossless rows. Lossy WebP, HEIC and AVIF may move a channel by up
        // to 12.
        QTest::newRow("webp lossy") << "webp lossy" << QSize(64, 48) << upright << 12;
        QTest::newRow("webp lossless") << "webp lossless" << QSize(64, 48) << upright << 0;
        QTest::newRow("webp animated, first frame")
            << "webp animated" << QSize(64, 48) << upright << 0;
        QTest::newRow("heic") << "heic" << QSize(64, 48) << upright << 12;
        // A quarter turn clockwise: the bottom left comes to the top left.
        QTest::newRow("heic turned")
            << "heic turned" << QSize(48, 64) << QVector<int>{2, 0, 3, 1} << 12;
        QTest::newRow("avif 10-bit") << "avif 10-bit" << QSize(64, 48) << upright << 12;
    }

    void readsEachVariant()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QVector<int>, quadrantOrder);
        QFETCH(int, tolerance);
        const QByteArray bytes = m_files.value(file);
        const bool webp = file.startsWith(QLatin1String("webp"));
        // The size comes from the header before any decoding and must already account for
        // orientation: 48x64 for the turned HEIC.
        QCOMPARE(webp ? webpSize(bytes) : heifSize(bytes), size);

        const LoadedPicture loaded = webp ? decodeWebp(bytes) : decodeHeif(bytes);

        QVERIFY2(loaded.ok(), qPrintable(loaded.error));
        // A whole file must decode without a warning. The warning belongs to truncated input,
        // tested below.
        QVERIFY(loaded.warning.isEmpty());
        QCOMPARE(loaded.image.size(), size);
        const std::array<QRgb, 4> shown = quadrantCentres(loaded.image);
        // For the turned row, q=0 expects quadrantColours[2], because the source's bottom-left
        // colour now sits at the top left.
        for (int q = 0; q < 4; ++q) {
            const QRgb expected = quadrantColours[quadrantOrder[q]];
            QVERIFY2(channelDistance(shown[q], expected) <= tolerance,
                     qPrintable(QStringLiteral("quadrant %1: %2, expected %3")
                                    .arg(q)
                                    .arg(shown[q], 8, 16)
                                    .arg(expected, 8, 16)));
        }
    }

    // The files open through the loader as any picture does, whatever their
    // name says, their transparency on white; compose's memory admission
    // reads their size (turned, for HEIC) before any pixel is decoded.
    void theLoaderOpensThemByContent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("webp lossy") << "webp lossy" << QSize(64, 48);
        QTest::newRow("webp alpha") << "webp alpha" << QSize(64, 48);
        QTest::newRow("heic alpha") << "heic alpha" << QSize(64, 48);
        QTest::newRow("heic turned") << "heic turned" << QSize(48, 64);
        QTest::newRow("avif 10-bit") << "avif 10-bit" << QSize(64, 48);
    }

    void theLoaderOpensThemByContent()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        // A .jpg name makes the loader go by content rather than suffix. Spaces become dashes, so
        // "heic alpha" is written as heic-alpha.jpg.
        const QString path = m_dir.filePath(QString(file).replace(QLatin1Char(' '), '-') + ".jpg");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(m_files.value(file));
        out.close();

        const LoadedPicture loaded = loadPicture(path);
        QVERIFY2(loaded.ok(), qPrintable(loaded.error));
        QCOMPARE(loaded.image.size(), size);
        // RGB32 means any transparency has been flattened.
        QCOMPARE(loaded.image.format(), QImage::Format_RGB32);
        // (5,5) lies in the cleared left half, so an alpha file must show white there.
        if (file.endsWith(QLatin1String(" alpha")))
            QCOMPARE(loaded.image.pixel(5, 5), qRgb(255, 255, 255));
        const PictureFootprint footprint = pictureFootprint(path);
        QCOMPARE(footprint.size, size);
        // At least 8 bytes per pixel must be counted: 64*48*8 = 24576 for the upright files.
        QVERIFY(footprint.bytes >= qint64(size.width()) * size.height() * 8);
        QCOMPARE(uprightPictureSize(path), size);
    }

    // The decoders keep transparency for the loader to lay on white; libheif's
    // gives a picture without any in the opaque layout at once.
    void decodersKeepTransparency_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("webp alpha") << "webp alpha" << true << 0;
        QTest::newRow("heic alpha") << "heic alpha" << true << 12;
        QTest::newRow("heic") << "heic" << false << 12;
    }

    void decodersKeepTransparency()
    {
        QFETCH(QString, file);
        QFETCH(bool, transparent);
        QFETCH(int, tolerance);
        // Decoders are called directly here, without the loader's flattening onto white.
        const LoadedPicture loaded = file.startsWith(QLatin1String("webp"))
                                         ? decodeWebp(m_files.value(file))
                                         : decodeHeif(m_files.value(file));
        QVERIFY2(loaded.ok(), qPrintable(loaded.error));
        // Only the two alpha files keep an alpha channel, and plain "heic" must come back without
        // one.
        QCOMPARE(loaded.image.hasAlphaChannel(), transparent);
        // (5,5) is in the cleared half: alpha 0 for the alpha files, 255 for the opaque one.
        QCOMPARE(qAlpha(loaded.image.pixel(5, 5)), transparent ? 0 : 255);
        // (60,5) is in the kept top-right quadrant, so it is opaque and close to
        // quadrantColours[1].
        const QRgb opaque = loaded.image.pixel(60, 5);
        QCOMPARE(qAlpha(opaque), 255);
        QVERIFY2(channelDistance(opaque, quadrantColours[1]) <= tolerance,
                 qPrintable(QString::number(opaque, 16)));
    }

    // Cut short anywhere, a file shows what it holds with the warning, or is
    // refused in words; it never crashes or hangs.
    void aFileCutShortIsWarnedOrRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("kept");
        // Five files, each cut to 10, 50 and 90 percent of its bytes: 15 rows.
        const QStringList files{"webp lossy", "webp lossless", "webp animated", "heic",
                                "avif 10-bit"};
        for (const QString &file : files)
            for (const int percent : {10, 50, 90})
                QTest::addRow("%s, %d%% kept", qPrintable(file), percent)
                    << file << percent / 100.0;
    }

    void aFileCutShortIsWarnedOrRefused()
    {
        QFETCH(QString, file);
        QFETCH(double, kept);
        const QByteArray whole = m_files.value(file);
        // The cut length truncates: kept 0.5 of 1001 bytes keeps the first 500.
        const QByteArray cut = whole.left(qsizetype(whole.size() * kept));
        const LoadedPicture loaded =
            file.startsWith(QLatin1String("webp")) ? decodeWebp(cut) : decodeHeif(cut);
        // A refusal passes as long as it says why in words.
        if (!loaded.ok()) {
            QVERIFY(!loaded.error.isEmpty());
            return;
        }
        // Shown without the warning only when nothing shown is missing, as
        // when an animation lost frames after its first.
        const LoadedPicture full =
            file.startsWith(QLatin1String("webp")) ? decodeWebp(whole) : decodeHeif(whole);
        if (loaded.warning.isEmpty())
            QCOMPARE(loaded.image, full.image);
        else
            QCOMPARE(loaded.warning, incompletePictureWarning());
    }

    // A header claiming more pixels than the program opens is refused with
    // the size before any pixel memory is asked for.
    void aHeaderThatClaimsTooManyPixelsIsRefused()
    {
        // RIFF, an extended-format header for a 16000 x 16000 canvas (a
        // WebP side reaches 16383), and a lossless bitstream header of the
        // same size.
        QByteArray webp("RIFF\0\0\0\0WEBPVP8X", 16);
        // Writes value as the given number of little-endian bytes, as RIFF and WebP headers store
        // them. le(10, 4) gives 0A 00 00 00.
        const auto le = [](quint32 value, int bytes) {
            QByteArray out;
            for (int i = 0; i < bytes; ++i)
                out.append(char((value >> (8 * i)) & 0xff));
            return out;
        };
        // Chunk size 10, flags 0, then canvas width minus one and height minus one in 24 bits
        // each. 15999 stands for 16000.
        webp += le(10, 4) + le(0, 4) + le(15999, 3) + le(15999, 3);
        // The lossless header packs width minus one into the low 14 bits and height minus one into
        // the next 14 of a little-endian word.
        webp += QByteArray("VP8L", 4) + le(5, 4) + QByteArray(1, '\x2f') +
                le((15999u) | (15999u << 14), 4) + QByteArray(1, 0);
        // The RIFF size counts everything after its own 8-byte header, so it is patched in once
        // the body is complete.
        const quint32 riffSize = quint32(webp.size() - 8);
        webp.replace(4, 4, le(riffSize, 4));
        // The size is read from the crafted header alone, with no pixel data present.
        QCOMPARE(webpSize(webp), QSize(16000, 16000));
        // While this lives, asking for decode-target memory fails. Getting the size refusal rather
        // than an out-of-memory error shows the size check runs first.
        SimulatedMemoryShortage noPixels(PictureStep::DecodeTarget); // would fail as out of memory
        const LoadedPicture loaded = decodeWebp(webp);
        QVERIFY(!loaded.ok());
        QCOMPARE(loaded.error, pictureSizeRefusal(QSize(16000, 16000)));
    }

    // A phone's HEIC is shown from the thumbnail stored beside it while the
    // photo decodes, where that thumbnail covers the photo as it is shown.
    void aHeifPhotoPreviewsFromItsThumbnail_data()
    {
        QTest::addColumn<int>("thumbnailSide"); // 0: the file has none
        QTest::addColumn<int>("orientation");   // heif_orientation
        QTest::addColumn<QSize>("shownIn");
        QTest::addColumn<QSize>("preview"); // invalid: no preview, the full decode is shown
        QTest::addColumn<QVector<int>>("quadrantOrder");
        const QVector<int> upright{0, 1, 2, 3};
        // The photo is 1640x1230 and its thumbnail fits 320, giving 320x240. That covers a 200x200
        // view, so a preview is planned.
        QTest::newRow("design-size canvas")
            << 320 << int(heif_orientation_normal) << QSize(200, 200) << QSize(320, 240) << upright;
        QTest::newRow("turned a quarter")
            << 320 << int(heif_orientation_rotate_90_cw) << QSize(200, 200) << QSize(240, 320)
            << QVector<int>{2, 0, 3, 1};
        // An 800x800 view is larger than the 320-pixel thumbnail, so no preview is planned.
        QTest::newRow("thumbnail smaller than shown")
            << 320 << int(heif_orientation_normal) << QSize(800, 800) << QSize() << upright;
        // A 4000x4000 view exceeds even the photo, so the full decode is shown.
        QTest::newRow("shown whole")
            << 320 << int(heif_orientation_normal) << QSize(4000, 4000) << QSize() << upright;
        QTest::newRow("no thumbnail")
            << 0 << int(heif_orientation_normal) << QSize(200, 200) << QSize() << upright;
    }

    void aHeifPhotoPreviewsFromItsThumbnail()
    {
        QFETCH(int, thumbnailSide);
        QFETCH(int, orientation);
        QFETCH(QSize, shownIn);
        QFETCH(QSize, preview);
        QFETCH(QVector<int>, quadrantOrder);
        // Encoding a photo just above the previewed size takes a while: once per kind.
        const QString kind = QStringLiteral("phone %1 %2").arg(thumbnailSide).arg(orientation);
        if (!m_files.contains(kind))
            m_files[kind] = encodeHeif(fixtures::quadrants(1640, 1230), heif_compression_HEVC,
                                       heif_orientation(orientation), 8, thumbnailSide);
        const QByteArray heic = m_files.value(kind);
        QVERIFY(!heic.isEmpty());
        QFile file(path(QStringLiteral("phone.heic")));
        // planPreview takes a path, so the bytes are written to disk. Each row overwrites the same
        // file.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(heic) == heic.size());
        file.close();

        const PreviewPlan plan = planPreview(file.fileName(), shownIn);

        // An invalid expected size means there must be no plan at all.
        QCOMPARE(plan.isValid(), preview.isValid());
        if (!preview.isValid())
            return;
        QCOMPARE(plan.source, PreviewPlan::Source::HeifThumbnail);
        // pictureSize is the upright size, with sides swapped for the quarter turn.
        QCOMPARE(plan.pictureSize,
                 orientation == heif_orientation_normal ? QSize(1640, 1230) : QSize(1230, 1640));
        const QImage shown = decodePreview(plan);
        // The preview comes from the thumbnail, turned like the photo: 240x320 for the quarter
        // turn.
        QCOMPARE(shown.size(), preview);
        QCOMPARE(shown.format(), QImage::Format_RGB32);
        const std::array<QRgb, 4> centres = quadrantCentres(shown);
        for (int q = 0; q < 4; ++q)
            QVERIFY2(channelDistance(centres[q], quadrantColours[quadrantOrder[q]]) <= 12,
                     qPrintable(QString::number(q)));
    }

    void webpRoundTrip_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("lossy at 90") << false << 16;
        QTest::newRow("lossless") << true << 0;
    }

    void webpRoundTrip()
    {
        QFETCH(bool, lossless);
        QFETCH(int, tolerance);
        const QImage picture = fixtures::quadrants(160, 120);
        QString error;
        // Encoded by the program's own WebP encoder with the row's lossless setting, then read
        // back by its own decoder.
        const QByteArray encoded = encodeWebp(picture, {90, lossless}, &error);
        QVERIFY2(!encoded.isEmpty(), qPrintable(error));
        const LoadedPicture back = decodeWebp(encoded);
        QVERIFY(back.ok());
        QCOMPARE(back.image.size(), picture.size());
        // Away from the quadrants' edges, where lossy colour is halved in
        // resolution and smears.
        const std::array<QRgb, 4> shown = quadrantCentres(back.image);
        for (int q = 0; q < 4; ++q)
            QVERIFY2(channelDistance(shown[q], quadrantColours[q]) <= tolerance,
                     qPrintable(QStringLiteral("quadrant %1: %2").arg(q).arg(shown[q], 8, 16)));
        // Lossless must match every pixel, not only the centres, once both are RGB32.
        if (lossless)
            QCOMPARE(back.image.convertToFormat(QImage::Format_RGB32), picture);
    }

    void webpRefusesWhatItCannotHold()
    {
        QString error;
        // One pixel wider than largestWebpSide must be refused, with the limit named in the error.
        QVERIFY(
            encodeWebp(QImage(largestWebpSide + 1, 2, QImage::Format_RGB32), {}, &error).isEmpty());
        QVERIFY(error.contains(QString::number(largestWebpSide)));
        error.clear();
        {
            // The scope confines the simulated shortage to this one encode, which must then return
            // nothing and explain why.
            SimulatedMemoryShortage shortage(PictureStep::Save);
            QVERIFY(encodeWebp(fixtures::noise(20, 20, 1), {}, &error).isEmpty());
        }
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWebpHeifCodecs)
#include "tst_webpheifcodecs.moc"
