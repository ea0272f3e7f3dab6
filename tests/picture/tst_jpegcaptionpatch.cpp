/*
 * Tests captionKeepingPhoto, which writes a caption into a JPEG by coding again only the MCUs
 * under it. Photos come from cjpeg through fixtures, in four samplings, five forms and four EXIF
 * orientations, with the caption at a corner, an edge or the middle. The main test reads the DCT
 * coefficients before and after. Blocks outside result.encodedArea must not change. Blocks inside
 * must match a reference encode, with the input's tables, of the full decode with the caption
 * painted on. The decoded result must stay within 40 dB PSNR in that area, and APPn and COM
 * segments must be copied byte for byte. Other tests cover the inputs that must fall back with
 * empty bytes and a reason, how damaged restart markers are handled, a caption off the picture,
 * and dropping metadata as the caller asks.
 */
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

#include "caption/captionlines.h"
#include "caption/captionpainter.h"
#include "caption/fontfaces.h"
#include "picture/exifedit.h"
#include "picture/jpegcaptionpatch.h"
#include "picture/jpegsegments.h"
#include "picture/pictureloader.h"
#include "picture/pictureorientation.h"
#include "tests/support/jpegfixtures.h"

#include <QBuffer>

// A caption written into a JPEG's own coefficients: outside the MCUs under
// the caption every block stays as it was; inside them each block is what
// an encoder with the photo's own tables makes of the whole decode with the
// caption drawn on it, so the pixels are those up to JPEG's own error; and
// every APPn and COM segment is kept as bytes. The photos are of a high
// quality and the caption grey on grey, so that JPEG's own error (colour
// at half resolution most of all) does not hide a pixel out of place.

using namespace jpegfixtures;

namespace {

// Odd sizes, so the right and bottom MCUs hang past the picture.
const QSize stored(203, 141);

// Where the caption sits on the upright picture; captionAt turns it into a point.
enum class Place { Corner, Edge, Middle };

// The caption's top-left corner on the upright picture.
QPoint captionAt(Place place, QSize upright)
{
    // On the 203 × 141 photo upright, Edge gives (173, 123) and Middle (67, 47). For orientations
    // 6 and 8 the upright picture is 141 × 203, so Edge gives (111, 185).
    switch (place) {
    case Place::Corner:
        return QPoint(0, 0);
    case Place::Edge: // running past the right and bottom edges
        return QPoint(upright.width() - 30, upright.height() - 18);
    default:
        return QPoint(upright.width() / 3, upright.height() / 3);
    }
}

// Light text on a dark box, both grey, so the caption changes the luma only and not the colour.
CaptionStyle captionStyle()
{
    CaptionStyle style;
    style.font.name = QStringLiteral("DejaVu Sans");
    style.font.size = 14;
    style.textColor = QColor(235, 235, 235);
    style.boxColor = QColor(60, 60, 60);
    style.boxShown = true;
    return style;
}

const QString captionText = QStringLiteral("Vk");

// Both closures capture place and style by value, so the caption stays valid after this returns.
// area reports the upright rectangle the text paints. paint draws the same text into a piece of
// the picture placed at origin, using the full upright width so the line is laid out as on the
// whole image.
PhotoCaption captionFor(Place place, const CaptionStyle &style)
{
    PhotoCaption caption;
    caption.area = [=](QSize upright) {
        return captionLinesPaintArea(captionAt(place, upright), captionText, style,
                                     LineAlignment::Left, upright.width());
    };
    caption.paint = [=](QImage &part, QPoint origin, QSize upright) {
        paintCaptionLines(part, {origin, upright.width()}, captionAt(place, upright), captionText,
                          style, LineAlignment::Left);
    };
    return caption;
}

// What the whole decode gives with the caption drawn on, before any encoding.
QImage composed(const QByteArray &jpeg, Place place, const CaptionStyle &style)
{
    // The bytes are copied because QBuffer needs a pointer it can write through, even when opened
    // read-only.
    QByteArray copy = jpeg;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // The decoded picture is upright, so the caption is drawn in the same place as captionAt puts
    // it on the caption being tested.
    QImage picture = decodePicture(buffer).image;
    paintCaptionLines(picture, captionAt(place, picture.size()), captionText, style,
                      LineAlignment::Left);
    return picture;
}

QImage decoded(const QByteArray &jpeg)
{
    QByteArray copy = jpeg;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return decodePicture(buffer).image;
}

QImageIOHandler::Transformations transformationOf(int orientation)
{
    // Maps the EXIF orientation values used here (3, 6 and 8) to Qt's rotations; 1, and any other
    // value, means no turn.
    switch (orientation) {
    case 3:
        return QImageIOHandler::TransformationRotate180;
    case 6:
        return QImageIOHandler::TransformationRotate90;
    case 8:
        return QImageIOHandler::TransformationRotate270;
    default:
        return QImageIOHandler::TransformationNone;
    }
}

enum class Form { Baseline, Optimised, Progressive, Restarts, ComponentsApart };

// Builds a quality-98 photo with cjpeg from its options. "grey" makes a one-component file;
// "-restart 3B" puts a restart marker every three MCUs. It then adds an APP1 EXIF block carrying
// the orientation, and a COM segment, so later checks can see that segments are kept.
QByteArray photo(const QString &sampling, Form form, int orientation)
{
    QStringList options;
    if (sampling == QLatin1String("grey"))
        options << "-grayscale";
    else
        options << "-sample" << sampling;
    if (form == Form::Optimised)
        options << "-optimize";
    if (form == Form::Progressive)
        options << "-progressive";
    if (form == Form::Restarts)
        options << "-restart"
                << "3B";
    // The photo is made at the stored size; the orientation lives only in the EXIF block.
    QByteArray jpeg = cjpeg(photoLike(stored.width(), stored.height()), options, 98);
    if (form == Form::ComponentsApart)
        jpeg = componentsApart(jpeg, 3);
    std::vector<JpegSegment> segments = {{jpegApp1Marker, exifBlock({orientation, true, {}, true})},
                                         {jpegCommentMarker, QByteArray("made for the test")}};
    return withJpegSegments(jpeg, segments);
}

// Where each marker after the first scan's header stands (its 0xFF byte).
QList<qsizetype> markersInData(const QByteArray &jpeg)
{
    // Starts scanning right after the last segment that jpegSegmentPlaces reports. It skips 0xFF
    // 0x00, which are stuffed data bytes, and steps past each marker's code byte, so only restart
    // markers and the end marker are recorded.
    const std::vector<JpegSegmentPlace> places = jpegSegmentPlaces(jpeg);
    QList<qsizetype> found;
    for (qsizetype at = places.back().start + places.back().size; at + 1 < jpeg.size(); ++at)
        if (quint8(jpeg[at]) == 0xFF && jpeg[at + 1] != 0)
            found << at++;
    return found;
}

// The first block outside the area whose coefficients changed, named; empty
// when there is none. Counts the blocks changed inside it.
QString changeOutside(const Coefficients &before, const Coefficients &after, const QRect &area,
                      int &changedInside)
{
    // A block whose area intersects the caption area counts as inside, even if it is only partly
    // covered; any change outside returns at once with the component and block named.
    for (size_t c = 0; c < before.components.size(); ++c) {
        const Coefficients::Component &was = before.components[c], &is = after.components[c];
        for (int y = 0; y < was.down; ++y)
            for (int x = 0; x < was.across; ++x) {
                const bool same =
                    std::equal(was.block(x, y), was.block(x, y) + DCTSIZE2, is.block(x, y));
                if (before.blockArea(int(c), x, y).intersects(area))
                    changedInside += same ? 0 : 1;
                else if (!same)
                    return QStringLiteral("component %1 block %2,%3").arg(c).arg(x).arg(y);
            }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Form)
Q_DECLARE_METATYPE(MetadataKept)

class TestJpegCaptionPatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Installs the font substitutions before any caption is laid out.
    void initTestCase() { installFontSubstitutions(); }

    void keepsEveryBlockOutsideTheCaption_data()
    {
        QTest::addColumn<QString>("sampling");
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<Place>("place");
        const std::pair<const char *, Form> forms[] = {{"baseline", Form::Baseline},
                                                       {"optimised", Form::Optimised},
                                                       {"progressive", Form::Progressive},
                                                       {"restarts", Form::Restarts},
                                                       {"components apart", Form::ComponentsApart}};
        const std::pair<const char *, Place> places[] = {
            {"corner", Place::Corner}, {"edge", Place::Edge}, {"middle", Place::Middle}};
        // 4 samplings × 5 forms, less the grey components-apart case, gives 19 photos; × 4
        // orientations × 3 places gives 228 rows.
        for (const char *sampling : {"2x2", "2x1", "1x1", "grey"})
            for (const auto &[formName, form] : forms) {
                if (form == Form::ComponentsApart && QLatin1String(sampling) == "grey")
                    continue; // one component is always a scan of its own
                for (const int orientation : {1, 3, 6, 8})
                    for (const auto &[placeName, place] : places)
                        QTest::addRow("%s %s, orientation %d, %s", sampling, formName, orientation,
                                      placeName)
                            << QString::fromLatin1(sampling) << form << orientation << place;
            }
    }

    void keepsEveryBlockOutsideTheCaption()
    {
        QFETCH(QString, sampling);
        QFETCH(Form, form);
        QFETCH(int, orientation);
        QFETCH(Place, place);
        const QByteArray input = photo(sampling, form, orientation);
        QVERIFY(!input.isEmpty());
        const CaptionStyle style = captionStyle();

        // MetadataKept::All, so every segment must come back unchanged, as checked below.
        const CaptionedPhoto result =
            captionKeepingPhoto(input, captionFor(place, style), MetadataKept::All);

        QVERIFY2(!result.bytes.isEmpty(), qPrintable(result.fallBack));
        QVERIFY(!result.encodedArea.isEmpty());
        // A photo in one sequential scan is coded again in one pass.
        QCOMPARE(result.inOnePass, form != Form::Progressive && form != Form::ComponentsApart);
        // The coefficient layout must not change: progression, restart interval, component count
        // and the blocks across and down each component.
        const Coefficients before = readCoefficients(input), after = readCoefficients(result.bytes);
        QVERIFY(before.ok && after.ok);
        QCOMPARE(after.progressive, before.progressive);
        QCOMPARE(after.restartInterval, before.restartInterval);
        QCOMPARE(after.components.size(), before.components.size());
        for (size_t c = 0; c < before.components.size(); ++c) {
            QCOMPARE(after.components[c].across, before.components[c].across);
            QCOMPARE(after.components[c].down, before.components[c].down);
        }
        int changed = 0;
        const QString outside = changeOutside(before, after, result.encodedArea, changed);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        // At least one block inside must differ, otherwise the caption was never written.
        QVERIFY(changed > 0); // the caption is there
        QCOMPARE(jpegSegments(result.bytes), jpegSegments(input));

        const PictureOrientation turn(transformationOf(orientation), stored);
        const QImage expected = composed(input, place, style);
        // The expected picture is turned back to stored orientation, because coefficients are laid
        // out in the stored picture.
        const Coefficients reference = readCoefficients(encodedLike(turn.stored(expected), input));
        QVERIFY(reference.ok);
        for (size_t c = 0; c < reference.components.size(); ++c) {
            const Coefficients::Component &should = reference.components[c],
                                          &is = after.components[c];
            for (int y = 0; y < should.down; ++y)
                for (int x = 0; x < should.across; ++x)
                    if (result.encodedArea.contains(reference.blockArea(int(c), x, y)))
                        QVERIFY2(std::equal(should.block(x, y), should.block(x, y) + DCTSIZE2,
                                            is.block(x, y)),
                                 qPrintable(QStringLiteral("component %1 block %2,%3 inside")
                                                .arg(c)
                                                .arg(x)
                                                .arg(y)));
        }
        // encodedArea is in stored coordinates; it is turned upright to match the decoded image,
        // which is upright.
        const QRect inside = turn.toUpright(result.encodedArea);
        const QImage written = decoded(result.bytes);
        QCOMPARE(written.size(), expected.size());
        const double quality = psnr(written, expected, inside);
        // 40 dB is the floor for the written pixels against the uncompressed composition, in the
        // upright encoded area.
        QVERIFY2(quality >= 40.0, qPrintable(QStringLiteral("PSNR %1 dB").arg(quality)));
    }

    // Where the photo cannot be kept the caller encodes it whole, as before:
    // nothing is written here, and the reason is given.
    void fallsBackWhereItCannotServe_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<int>("points");
        QTest::addColumn<QColor>("textColor");
        const QImage picture = photoLike(stored.width(), stored.height());
        const QByteArray baseline = cjpeg(picture, {"-sample", "2x2"});
        // Two copies are edited in the SOF0 segment. The first byte of its body is the sample
        // precision, set to 12. The marker's code byte becomes 0xC3, which makes the file claim
        // lossless coding.
        QByteArray twelveBit = baseline, lossless = baseline;
        for (const JpegSegmentPlace &place : jpegSegmentPlaces(baseline))
            if (place.marker == 0xC0) {
                twelveBit[place.body] = 12;
                lossless[place.start + 1] = char(0xC3);
            }
        const QColor grey(200, 200, 200);
        QTest::newRow("arithmetic coding") << cjpeg(picture, {"-arithmetic"}) << 14 << grey;
        QTest::newRow("CMYK") << cmykJpeg(picture) << 14 << grey;
        QTest::newRow("12 bits a sample") << twelveBit << 14 << grey;
        QTest::newRow("lossless") << lossless << 14 << grey;
        // Two thirds of the file, so the scan ends without its end marker.
        QTest::newRow("cut short") << baseline.left(baseline.size() * 2 / 3) << 14 << grey;
        // At 60 points the caption covers too much of the picture for patching to be worth it.
        QTest::newRow("caption over half the picture") << baseline << 60 << grey;
        // A red caption cannot be written into a single grey component.
        QTest::newRow("colour caption on a grey photo")
            << cjpeg(picture, {"-grayscale"}) << 14 << QColor(Qt::red);
    }

    void fallsBackWhereItCannotServe()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(int, points);
        QFETCH(QColor, textColor);
        QVERIFY(!jpeg.isEmpty());
        CaptionStyle style = captionStyle();
        style.font.size = float(points);
        style.textColor = textColor;
        // Without the box, only the text decides the caption's area and colour.
        style.boxShown = false;

        const CaptionedPhoto result =
            captionKeepingPhoto(jpeg, captionFor(Place::Corner, style), MetadataKept::All);

        // On fallback nothing at all is written, and fallBack gives the reason.
        QVERIFY(result.bytes.isEmpty());
        QVERIFY(!result.fallBack.isEmpty());
    }

    // The scan is read as libjpeg reads it: fill bytes before a marker are
    // passed over, and restart markers that are missing, out of order or
    // not expected at all make it damaged, which the whole decode must
    // judge (it warns, so nothing is written this way).
    void readsTheScanAsLibjpegDoes_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<bool>("kept");
        const QImage picture = photoLike(stored.width(), stored.height());
        const QByteArray plain = cjpeg(picture, {"-sample", "2x2"}, 98);
        const QByteArray restarts = cjpeg(picture, {"-sample", "2x2", "-restart", "3B"}, 98);
        const QList<qsizetype> restartMarkers = markersInData(restarts);
        QVERIFY(restartMarkers.size() > 3);
        QByteArray filled = restarts;
        // Inserting from the last marker backwards keeps the earlier recorded offsets valid; three
        // fill bytes go before each restart and before the end marker.
        for (auto at = restartMarkers.crbegin(); at != restartMarkers.crend(); ++at)
            filled.insert(*at, "\xFF\xFF\xFF", 3);
        QByteArray plainFilled = plain;
        // The plain photo has no restarts, so its last marker in the data is the end marker.
        plainFilled.insert(markersInData(plain).constLast(), "\xFF\xFF", 2);
        QByteArray missing = restarts, swapped = restarts, unexpected = plain;
        // Deleting the second restart marker's two bytes leaves the interval counts unmatched.
        missing.remove(restartMarkers[1], 2);
        // Swapping the code bytes of the first two restart markers makes them appear out of
        // sequence.
        std::swap(swapped[restartMarkers[0] + 1], swapped[restartMarkers[1] + 1]);
        // 0xFF 0xD0 is the first restart marker, put 200 bytes before the end of a scan with no
        // restart interval.
        unexpected.insert(markersInData(plain).constLast() - 200, "\xFF\xD0", 2);
        QTest::newRow("fill bytes before the restarts and the end") << filled << true;
        QTest::newRow("fill bytes before the end") << plainFilled << true;
        QTest::newRow("a restart marker missing") << missing << false;
        QTest::newRow("restart markers out of order") << swapped << false;
        QTest::newRow("a restart marker where none is expected") << unexpected << false;
    }

    void readsTheScanAsLibjpegDoes()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(bool, kept);

        const CaptionedPhoto result =
            captionKeepingPhoto(jpeg, captionFor(Place::Middle, captionStyle()), MetadataKept::All);

        if (!kept) {
            QVERIFY(result.bytes.isEmpty());
            QVERIFY(!result.fallBack.isEmpty());
            return;
        }
        QVERIFY2(!result.bytes.isEmpty(), qPrintable(result.fallBack));
        // The kept rows are sequential, single-scan photos, so they are coded again in one pass.
        QVERIFY(result.inOnePass);
        const Coefficients before = readCoefficients(jpeg), after = readCoefficients(result.bytes);
        QVERIFY(before.ok && after.ok);
        int changed = 0;
        const QString outside = changeOutside(before, after, result.encodedArea, changed);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        QVERIFY(changed > 0);
    }

    void aCaptionOffThePictureKeepsTheFileAsItWas()
    {
        const QByteArray jpeg = photo(QStringLiteral("2x2"), Form::Optimised, 1);
        PhotoCaption offside = captionFor(Place::Corner, captionStyle());
        // An area far off the picture covers no MCU, so the input must come back byte for byte
        // with nothing coded again.
        offside.area = [](QSize) { return QRect(-500, -500, 40, 20); };

        const CaptionedPhoto result = captionKeepingPhoto(jpeg, offside, MetadataKept::All);

        QCOMPARE(result.bytes, jpeg);
        QCOMPARE(result.encodedMcus, 0);
    }

    // Both ways of writing the photo leave out what the caller asks.
    void leavesOutWhatIsAsked_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<MetadataKept>("kept");
        QTest::addColumn<QList<int>>("markers");
        QTest::addColumn<bool>("gps");
        const std::pair<const char *, Form> forms[] = {{"sequential", Form::Optimised},
                                                       {"progressive", Form::Progressive}};
        for (const auto &[name, form] : forms) {
            // All and AllButGps keep the same segments, 0xE0, 0xE1 and 0xFE, and differ only in
            // GPS; ColourOnly keeps 0xE0 alone. Each row runs once for a one-pass sequential photo
            // and once for a progressive one.
            QTest::addRow("%s, all", name)
                << form << MetadataKept::All << QList<int>{0xE0, 0xE1, 0xFE} << true;
            QTest::addRow("%s, no GPS", name)
                << form << MetadataKept::AllButGps << QList<int>{0xE0, 0xE1, 0xFE} << false;
            QTest::addRow("%s, colour only", name)
                << form << MetadataKept::ColourOnly << QList<int>{0xE0} << false;
        }
    }

    void leavesOutWhatIsAsked()
    {
        QFETCH(Form, form);
        QFETCH(MetadataKept, kept);
        QFETCH(QList<int>, markers);
        QFETCH(bool, gps);
        const QByteArray jpeg = photo(QStringLiteral("2x2"), form, 1);

        const CaptionedPhoto result =
            captionKeepingPhoto(jpeg, captionFor(Place::Middle, captionStyle()), kept);

        QVERIFY2(!result.bytes.isEmpty(), qPrintable(result.fallBack));
        QList<int> found;
        bool gpsFound = false;
        for (const JpegSegment &segment : jpegSegments(result.bytes)) {
            found << segment.marker;
            // GPS is looked for in every segment's body, not only APP1, so it is caught wherever
            // it ends up.
            gpsFound = gpsFound || exifHasGps(segment.body);
        }
        QCOMPARE(found, markers);
        QCOMPARE(gpsFound, gps);
    }
};

QTEST_MAIN(TestJpegCaptionPatch)
#include "tst_jpegcaptionpatch.moc"
