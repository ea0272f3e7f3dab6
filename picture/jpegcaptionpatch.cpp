#include "picture/jpegcaptionpatch.h"

#include "picture/jpegphoto.h"
#include "picture/jpegregioncodec.h"
#include "picture/pictureorientation.h"
#include "picture/scanrewriter.h"
#include "picture/sequentialjpeg.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>

namespace {

// Why the frame header alone rules this way out, or nothing.
QString frameRefusal(const JpegFrame &frame)
{
    if (frame.marker == 0)
        return QCoreApplication::translate("Picture", "没有找到 JPEG 的帧头");
    if (frame.marker == 0xC3 || frame.marker == 0xC7 || frame.marker == 0xCB ||
        frame.marker == 0xCF)
        return QCoreApplication::translate("Picture", "这是无损压缩的 JPEG");
    if (frame.marker >= 0xC9)
        return QCoreApplication::translate("Picture", "这张 JPEG 用的是算术编码");
    if (frame.precision != 8)
        return QCoreApplication::translate("Picture", "这是每个样本 %1 位的 JPEG")
            .arg(frame.precision);
    return {};
}

// The orientation Qt's reader turns the photo by, which the whole decode
// uses too, so the caption lands where it would there.
QImageIOHandler::Transformations qtOrientation(const QByteArray &jpeg)
{
    QByteArray shared = jpeg;
    QBuffer device(&shared);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "jpeg");
    return reader.transformation();
}

// Rounded out to whole MCUs, but not past the picture's right and bottom edges.
QRect onMcuGrid(const QRect &area, QSize mcu, QSize picture)
{
    const int left = area.left() / mcu.width() * mcu.width();
    const int top = area.top() / mcu.height() * mcu.height();
    const int right = std::min(picture.width(), (area.right() / mcu.width() + 1) * mcu.width());
    const int bottom =
        std::min(picture.height(), (area.bottom() / mcu.height() + 1) * mcu.height());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int mcusIn(const QRect &area, QSize mcu)
{
    if (area.isEmpty())
        return 0;
    return ((area.width() + mcu.width() - 1) / mcu.width()) *
           ((area.height() + mcu.height() - 1) / mcu.height());
}

bool allGrey(const QImage &part)
{
    for (int y = 0; y < part.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if (qRed(row[x]) != qGreen(row[x]) || qGreen(row[x]) != qBlue(row[x]))
                return false;
    }
    return true;
}

// Colour kept at a lower resolution is brought back up from its neighbours
// on each side, so the pixels of an area decode as in the whole picture
// only with an MCU of margin around them; across and down alike, where the
// colour is kept at full resolution that way, no margin is needed.
QSize upsamplingMargin(j_decompress_ptr photo)
{
    bool across = false, down = false;
    for (int c = 0; c < photo->num_components; ++c) {
        across = across || photo->comp_info[c].h_samp_factor < photo->max_h_samp_factor;
        down = down || photo->comp_info[c].v_samp_factor < photo->max_v_samp_factor;
    }
    const QSize mcu = jpegMcuSize(photo);
    return QSize(across ? mcu.width() : 0, down ? mcu.height() : 0);
}

// Where the caption goes on one photo, in its stored pixels.
struct CaptionPlan
{
    PictureOrientation orientation;
    QRect area;   // the MCUs the caption changes
    QRect around; // with an MCU's margin wherever the picture goes on
};

// The caption drawn on the blocks of the plan's area, from those around it.
class CaptionDrawing
{
public:
    CaptionDrawing(JpegPhoto &photo, const PhotoCaption &caption, const CaptionPlan &plan)
        : m_photo(photo), m_caption(caption), m_plan(plan)
    {
    }

    QString draw(jvirt_barray_ptr *around, jvirt_barray_ptr *area);

private:
    JpegPhoto &m_photo;
    const PhotoCaption &m_caption;
    const CaptionPlan &m_plan;
};

QString CaptionDrawing::draw(jvirt_barray_ptr *around, jvirt_barray_ptr *area)
{
    const QImage decoded = decodeJpegBlocks(m_photo.info(), around, m_plan.around.size());
    if (decoded.isNull())
        return QCoreApplication::translate("Picture", "无法解码文字下的部分");
    const QImage pixels = decoded.copy(m_plan.area.translated(-m_plan.around.topLeft()));
    QImage part = m_plan.orientation.upright(pixels);
    if (part.isNull())
        return QCoreApplication::translate("Picture", "内存不足，无法画上文字");
    const QRect partArea = m_plan.orientation.toUpright(m_plan.area);
    m_caption.paint(part, partArea.topLeft(), m_plan.orientation.uprightSize());
    const QImage drawn = m_plan.orientation.stored(part);
    if (m_photo.info()->num_components == 1 && !allGrey(drawn))
        return QCoreApplication::translate("Picture", "黑白的 JPEG 放不下彩色的文字");
    if (drawn.isNull() || !encodeJpegBlocks(m_photo.info(), area, drawn))
        return QCoreApplication::translate("Picture", "无法重新编码文字下的部分");
    return {};
}

// The way for a photo in one sequential scan: its scan coded again in one
// pass, symbol by symbol, the caption's MCUs put in. Empty bytes and no
// reason when it must go libjpeg's way (a second scan, damaged data).
QString rewriteScan(JpegPhoto &photo, const QByteArray &jpeg, const SequentialJpeg &layout,
                    CaptionDrawing &drawing, const CaptionPlan &plan, MetadataKept kept,
                    QByteArray &out)
{
    const SegmentChoice segments = [kept](const JpegSegment &segment) {
        return keptSegment(segment, kept);
    };
    // Nothing drawn on the picture: the scan goes across byte for byte.
    if (plan.area.isEmpty()) {
        out = copySequentialJpeg(jpeg, layout, segments);
        return {};
    }
    QString refusal;
    ScanPatch patch{plan.area, plan.around, [&](AreaBlocks &around, AreaBlocks &area) {
                        std::vector<jvirt_barray_ptr> aroundArrays, areaArrays;
                        const bool made = tryJpeg(photo.errors(), [&] {
                            for (AreaBlocks::Component &blocks : around.components)
                                aroundArrays.push_back(JpegBlockArrays::over(
                                    j_common_ptr(photo.info()), blocks.blocks(),
                                    JDIMENSION(blocks.across), JDIMENSION(blocks.down)));
                            for (AreaBlocks::Component &blocks : area.components)
                                areaArrays.push_back(JpegBlockArrays::over(
                                    j_common_ptr(photo.info()), blocks.blocks(),
                                    JDIMENSION(blocks.across), JDIMENSION(blocks.down)));
                        });
                        if (!made)
                            return false;
                        refusal = drawing.draw(aroundArrays.data(), areaArrays.data());
                        return refusal.isEmpty();
                    }};
    out = rewriteSequentialJpeg(jpeg, layout, segments, patch, [&](int component, QSize size) {
        return jpegAreaBlocks(photo.info(), component, size);
    });
    return refusal;
}

// The way for any other photo: all its coefficients read by libjpeg, the
// caption's blocks replaced in place, the file written from them.
QString rewriteCoefficients(JpegPhoto &photo, CaptionDrawing &drawing, const CaptionPlan &plan,
                            MetadataKept kept, QByteArray &out)
{
    QString refusal = photo.readCoefficients();
    if (!refusal.isEmpty())
        return refusal;
    if (!plan.area.isEmpty()) {
        std::vector<jvirt_barray_ptr> around, area;
        if (!tryJpeg(photo.errors(),
                     [&] {
                         around = jpegAreaViews(photo.info(), photo.coefficients(), plan.around);
                         area = jpegAreaViews(photo.info(), photo.coefficients(), plan.area);
                     }) ||
            around.empty() || area.empty())
            return QCoreApplication::translate("Picture", "无法重新编码文字下的部分");
        refusal = drawing.draw(around.data(), area.data());
        if (!refusal.isEmpty())
            return refusal;
    }
    return photo.write(segmentsForKeptPhoto(photo.segments(), kept), out);
}

} // namespace

CaptionedPhoto captionKeepingPhoto(const QByteArray &jpeg, const PhotoCaption &caption,
                                   MetadataKept kept)
{
    CaptionedPhoto result;
    result.fallBack = frameRefusal(jpegFrame(jpeg));
    JpegPhoto photo(jpeg);
    if (result.fallBack.isEmpty())
        result.fallBack = photo.readHeader();
    if (!result.fallBack.isEmpty())
        return result;
    const QSize stored = photo.storedSize();
    const QSize mcu = jpegMcuSize(photo.info());
    CaptionPlan plan{PictureOrientation(qtOrientation(jpeg), stored), {}, {}};
    result.uprightSize = plan.orientation.uprightSize();
    result.totalMcus = mcusIn(QRect(QPoint(), stored), mcu);
    const QRect upright = caption.area(result.uprightSize) & QRect(QPoint(), result.uprightSize);
    if (!upright.isEmpty()) {
        plan.area = onMcuGrid(plan.orientation.toStored(upright), mcu, stored);
        const QSize margin = upsamplingMargin(photo.info());
        plan.around =
            plan.area.adjusted(-margin.width(), -margin.height(), margin.width(), margin.height()) &
            QRect(QPoint(), stored);
    }
    result.encodedArea = plan.area;
    result.encodedMcus = mcusIn(plan.area, mcu);
    if (qint64(plan.area.width()) * plan.area.height() * 2 >
        qint64(stored.width()) * stored.height()) {
        result.fallBack = QCoreApplication::translate("Picture", "文字盖住了图片的一半以上");
        return result;
    }
    CaptionDrawing drawing(photo, caption, plan);
    const std::optional<SequentialJpeg> layout = readSequentialJpeg(jpeg);
    if (layout) {
        result.fallBack = rewriteScan(photo, jpeg, *layout, drawing, plan, kept, result.bytes);
        result.inOnePass = !result.bytes.isEmpty();
    }
    if (result.bytes.isEmpty() && result.fallBack.isEmpty())
        result.fallBack = rewriteCoefficients(photo, drawing, plan, kept, result.bytes);
    if (!result.fallBack.isEmpty()) {
        result.bytes.clear();
        result.inOnePass = false;
    }
    return result;
}
