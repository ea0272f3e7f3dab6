#include "app/croparea.h"

#include "app/accessibles.h"
#include "app/roundavatar.h"
#include "picture/areascale.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// How near a corner, in screen pixels, a press takes hold of it.
constexpr int handleReach = 8;
constexpr int handleSide = 8;
// Room around the photo, so a frame at the photo's edge shows its handles.
constexpr int margin = handleSide / 2 + 1;

} // namespace

CropArea::CropArea(const QImage &photo, const QSize &largestView, QWidget *parent)
    : QWidget(parent), m_photo(photo), m_frame(photo.size())
{
    installAccessibleInterfaces();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAccessibleName(tr("裁剪区域"));
    m_view.setViewportSize(largestView);
    m_view.setPictureSize(photo.size());
    setFixedSize(m_view.scaledSize() + QSize(2 * margin, 2 * margin));
}

QRect CropArea::frameOnScreen() const
{
    return m_view.toView(m_frame.rect()).translated(margin, margin);
}

QString CropArea::frameDescription() const
{
    const QRect frame = m_frame.rect();
    return tr("左 %1，上 %2，%3×%4 像素")
        .arg(frame.left())
        .arg(frame.top())
        .arg(frame.width())
        .arg(frame.height());
}

void CropArea::setRoundPreview(bool on)
{
    m_roundPreview = on;
    update();
}

// The fitted photo is made for the pixels the screen really has, so on a
// screen scaled by two it is as sharp as the screen allows; it is made
// again should the window move to a screen of another ratio.
const QImage &CropArea::shownPhoto()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_shown.isNull() && m_shown.devicePixelRatio() == ratio)
        return m_shown;
    const QSize pixels = (QSizeF(m_view.scaledSize()) * ratio).toSize().boundedTo(m_photo.size());
    m_shown = pixels == m_photo.size() ? m_photo : areaScaled(m_photo, pixels);
    // Short of memory for the smooth preview, the painter scales the photo
    // itself as it draws: coarser, but the frame can still be chosen.
    if (m_shown.isNull())
        m_shown = m_photo;
    else
        m_shown.setDevicePixelRatio(ratio);
    return m_shown;
}

void CropArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect photo(QPoint(margin, margin), m_view.scaledSize());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(photo), shownPhoto());
    const QRect frame = frameOnScreen();
    // Dim what the cut leaves out, so the avatar-to-be stands out.
    const QRegion outside = QRegion(photo) - frame;
    for (const QRect &part : outside)
        painter.fillRect(part, QColor(0, 0, 0, 120));
    if (m_roundPreview)
        RoundAvatar::paintCorners(painter, QRectF(frame));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::black, 1));
    const QPoint corners[] = {frame.topLeft(), frame.topRight(), frame.bottomLeft(),
                              frame.bottomRight()};
    for (const QPoint &corner : corners) {
        const QRect handle(corner - QPoint(handleSide / 2, handleSide / 2),
                           QSize(handleSide, handleSide));
        painter.fillRect(handle, Qt::white);
        painter.drawRect(handle.adjusted(0, 0, -1, -1));
    }
}

void CropArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const std::optional<Qt::Corner> corner = cornerAt(event->position())) {
        m_corner = *corner;
        m_drag = Drag::Corner;
        return;
    }
    const QPoint at = toPicture(event->position());
    // A press beside the frame brings the frame's centre there first.
    if (!m_frame.rect().contains(at)) {
        m_frame.moveTo(at - QPoint(m_frame.rect().width() / 2, m_frame.rect().height() / 2));
        changed();
    }
    m_drag = Drag::Move;
    m_grabOffset = at - m_frame.rect().topLeft();
    showCursorFor(event->position());
}

void CropArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = toPicture(event->position());
    if (m_drag == Drag::Move)
        m_frame.moveTo(at - m_grabOffset);
    else if (m_drag == Drag::Corner)
        m_frame.dragCorner(m_corner, at);
    else
        return showCursorFor(event->position());
    changed();
}

void CropArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag = Drag::None;
    showCursorFor(event->position());
}

void CropArea::keyPressEvent(QKeyEvent *event)
{
    // One step is one screen pixel of the fitted photo.
    const QSize picture = m_view.pictureSize();
    const int step =
        std::max(1, int(std::ceil(double(picture.width()) / m_view.scaledSize().width())));
    if (applyCropKey(m_frame, event->key(), event->modifiers(), step))
        changed();
    else
        QWidget::keyPressEvent(event);
}

QPoint CropArea::toPicture(const QPointF &position) const
{
    const QPointF at = m_view.toPicture(position - QPointF(margin, margin));
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}

std::optional<Qt::Corner> CropArea::cornerAt(const QPointF &position) const
{
    const QRect frame = frameOnScreen();
    const std::pair<Qt::Corner, QPoint> corners[] = {
        {Qt::TopLeftCorner, frame.topLeft()},
        {Qt::TopRightCorner, frame.topRight() + QPoint(1, 0)},
        {Qt::BottomLeftCorner, frame.bottomLeft() + QPoint(0, 1)},
        {Qt::BottomRightCorner, frame.bottomRight() + QPoint(1, 1)}};
    for (const auto &[corner, point] : corners) {
        const QPointF distance = position - point;
        if (std::abs(distance.x()) <= handleReach && std::abs(distance.y()) <= handleReach)
            return corner;
    }
    return std::nullopt;
}

// While a drag goes on, the cursor it started with stays.
void CropArea::showCursorFor(const QPointF &position)
{
    if (m_drag == Drag::Corner)
        return;
    const std::optional<Qt::Corner> corner =
        m_drag == Drag::None ? cornerAt(position) : std::nullopt;
    if (corner)
        setCursor(*corner == Qt::TopLeftCorner || *corner == Qt::BottomRightCorner
                      ? Qt::SizeFDiagCursor
                      : Qt::SizeBDiagCursor);
    else if (m_drag == Drag::Move || frameOnScreen().contains(position.toPoint()))
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

void CropArea::changed()
{
    update();
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    Q_EMIT frameChanged(m_frame.rect());
}
