#include "caption/canvassurface.h"

#include "caption/captionpainter.h"
#include "picture/gray.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

void copyRows(const QImage &from, QPoint fromAt, QImage &to, QPoint toAt, QSize size)
{
    const size_t bytes = size_t(size.width()) * 4;
    for (int row = 0; row < size.height(); ++row) {
        const uchar *source = from.constScanLine(fromAt.y() + row) + size_t(fromAt.x()) * 4;
        std::memcpy(to.scanLine(toAt.y() + row) + size_t(toAt.x()) * 4, source, bytes);
    }
}

quint64 nextPictureNumber()
{
    static quint64 number = 0;
    return ++number;
}

SurfaceContent::Step grayPassStep()
{
    SurfaceContent::Step pass;
    pass.grayPass = true;
    return pass;
}

} // namespace

qint64 SurfacePicture::bytes() const
{
    qint64 total = m_image.sizeInBytes();
    for (const CoveredPixels &covered : m_covered)
        total += covered.pixels.sizeInBytes();
    return total;
}

CanvasSurface::CanvasSurface()
{
    setPicture(QImage());
}

bool CanvasSurface::setPicture(QImage picture, double captionScale)
{
    const bool given = !picture.isNull();
    picture = convertPicture(PictureStep::Canvas, picture, QImage::Format_RGB32);
    // Its own pixels now, checked, rather than on the first stroke unchecked.
    if (given && (picture.isNull() || !ownPixels(PictureStep::Canvas, picture)))
        return false;
    setLayoutResolution(picture);
    SurfacePicture previous = letGo();
    if (m_letGoListener)
        m_letGoListener(std::move(previous));
    m_image = std::move(picture);
    m_content = {nextPictureNumber(), captionScale, {}};
    damage(m_image.rect());
    return true;
}

SurfacePicture CanvasSurface::exchangePicture(SurfacePicture picture)
{
    SurfacePicture shown = letGo();
    m_image = std::move(picture.m_image);
    m_beneath = std::move(picture.m_covered);
    m_content = std::move(picture.m_content);
    if (!m_beneath.empty())
        m_drawnSinceRestore = m_image.rect();
    damage(m_image.rect());
    return shown;
}

// Moves everything out, leaving an empty surface. A greyed image is dropped
// for the one it was made from: the grey pass can be made again, and the
// picture stays one picture's worth of memory.
SurfacePicture CanvasSurface::letGo()
{
    // A picture let go of keeps no description its pixels lack.
    settle();
    SurfacePicture picture;
    picture.m_content = std::move(m_content);
    if (m_beforeGray.isNull()) {
        picture.m_image = std::move(m_image);
    } else {
        picture.m_image = std::move(m_beforeGray);
        m_beneath.resize(m_beneathBeforeGray);
        auto &steps = picture.m_content.steps;
        steps.erase(std::find(steps.begin(), steps.end(), grayPassStep()), steps.end());
    }
    picture.m_covered = std::move(m_beneath);
    m_image = QImage();
    m_beneath.clear();
    m_beforeGray = QImage();
    m_beneathBeforeGray = 0;
    m_drawnSinceRestore = QRect();
    m_content = {};
    return picture;
}

QImage CanvasSurface::picture() const
{
    // Put-off captions cover nothing yet: the picture is the image as it is.
    QImage picture = m_beforeGray.isNull() ? m_image : m_beforeGray;
    const size_t count = m_beforeGray.isNull() ? m_beneath.size() : m_beneathBeforeGray;
    if (count == 0)
        return picture;
    // The pixels beneath the captions go back into a copy, never the canvas.
    if (!ownPixels(PictureStep::Canvas, picture))
        return {};
    putBack(picture, m_beneath, count);
    return picture;
}

QRect CanvasSurface::drawnArea() const
{
    QRect area;
    for (const CoveredPixels &covered : m_beneath)
        area |= QRect(covered.at, covered.pixels.size());
    return area;
}

void CanvasSurface::restore()
{
    dropPutOff();
    if (!m_beforeGray.isNull()) {
        m_image = std::move(m_beforeGray);
        m_beforeGray = QImage();
        putBack(m_image, m_beneath, m_beneathBeforeGray);
        damage(m_image.rect());
    } else if (!m_beneath.empty()) {
        putBack(m_image, m_beneath, m_beneath.size());
        damage(m_drawnSinceRestore);
    }
    m_beneath.clear();
    m_drawnSinceRestore = QRect();
    m_content.steps.clear();
}

bool CanvasSurface::drawText(const QString &text, const CaptionStyle &style, QPoint topLeft)
{
    CaptionText caption(topLeft, text, style, m_image.width());
    const bool later = m_putOffRule && m_putOffRule() && !m_image.isNull();
    if (later) {
        // Put off behind what is put off already, so the order drawn holds;
        // each step put off is one caption, even one wholly off the picture.
        if (!text.isEmpty()) {
            const QRect area = caption.area().intersected(m_image.rect());
            m_putOff.push_back(std::move(caption));
            if (m_putOffListener && !area.isEmpty())
                m_putOffListener(area);
        }
    } else if (!settle() || !drawNow(caption)) {
        return false;
    }
    if (!text.isEmpty())
        m_content.steps.append({false, text, style, topLeft});
    return true;
}

bool CanvasSurface::drawNow(const CaptionText &caption)
{
    const QRect area = caption.area().intersected(m_image.rect());
    // A caption wholly off the picture paints nothing, so the image is left
    // alone, shared or not.
    if (area.isEmpty())
        return true;
    // A caption of any length on a large picture may cover most of it.
    CoveredPixels beneath{area.topLeft(),
                          allocatePicture(PictureStep::Canvas, area.size(), QImage::Format_RGB32)};
    if (beneath.pixels.isNull() || !ownPixels(PictureStep::Canvas, m_image))
        return false;
    copyRows(m_image, area.topLeft(), beneath.pixels, QPoint(), area.size());
    m_beneath.push_back(std::move(beneath));
    const QRect touched = caption.paint(m_image);
    m_drawnSinceRestore |= touched;
    damage(touched);
    return true;
}

const QImage &CanvasSurface::image() const
{
    // The pixels follow the description: drawing what was put off changes
    // no content, only brings the image up to it. A surface is never
    // itself const; only the readers that hold it are.
    if (!m_putOff.empty())
        const_cast<CanvasSurface *>(this)->settle();
    return m_image;
}

bool CanvasSurface::settle()
{
    if (m_putOff.empty())
        return true;
    const QRect shown = putOffArea();
    std::vector<CaptionText> putOff = std::exchange(m_putOff, {});
    if (m_putOffListener && !shown.isEmpty())
        m_putOffListener(shown);
    // The steps put off are the last of the content, in the order drawn.
    const qsizetype firstPutOff = m_content.steps.size() - qsizetype(putOff.size());
    for (size_t i = 0; i < putOff.size(); ++i) {
        if (!drawNow(putOff[i])) {
            m_content.steps.resize(firstPutOff + qsizetype(i));
            return false;
        }
    }
    return true;
}

// What was put off and not drawn goes with the content it described.
void CanvasSurface::dropPutOff()
{
    if (m_putOff.empty())
        return;
    const QRect shown = putOffArea();
    m_putOff.clear();
    if (m_putOffListener && !shown.isEmpty())
        m_putOffListener(shown);
}

QRect CanvasSurface::putOffArea() const
{
    QRect area;
    for (const CaptionText &caption : m_putOff)
        area |= caption.area();
    return area.intersected(m_image.rect());
}

PictureError CanvasSurface::turnGray()
{
    if (!settle())
        return PictureError::OutOfMemory;
    // Grey stays grey: a second pass would change no pixel.
    if (!m_content.steps.isEmpty() && m_content.steps.last().grayPass)
        return PictureError::None;
    const bool firstPass = m_beforeGray.isNull();
    if (firstPass) {
        m_beforeGray = m_image; // shared: the grey conversion copies before it writes
        m_beneathBeforeGray = m_beneath.size();
    }
    const PictureError error = grayImage(m_image);
    if (error != PictureError::None) {
        if (firstPass)
            m_beforeGray = QImage();
        return error;
    }
    m_content.steps.append(grayPassStep());
    damage(m_image.rect());
    return PictureError::None;
}

bool CanvasSurface::redrawAs(const QVector<SurfaceContent::Step> &steps)
{
    const QVector<SurfaceContent::Step> &shown = m_content.steps;
    qsizetype next = 0;
    if (shown.size() <= steps.size() && std::equal(shown.begin(), shown.end(), steps.begin()))
        next = shown.size();
    else
        restore();
    for (; next < steps.size(); ++next) {
        const SurfaceContent::Step &step = steps[next];
        const bool drawn = step.grayPass ? turnGray() == PictureError::None
                                         : drawText(step.text, step.style, step.topLeft);
        if (!drawn)
            return false;
    }
    return true;
}

// Newest first, so where captions overlap the oldest pixels come back last.
void CanvasSurface::putBack(QImage &image, const std::vector<CoveredPixels> &saved, size_t count)
{
    for (size_t i = count; i-- > 0;)
        copyRows(saved[i].pixels, QPoint(), image, saved[i].at, saved[i].pixels.size());
}

void CanvasSurface::damage(const QRect &area)
{
    if (m_damageListener && !area.isEmpty())
        m_damageListener(area);
}
