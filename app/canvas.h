#pragma once

#include "app/focusmark.h"
#include "app/pictureview.h"
#include "caption/canvassurface.h"

#include <QTimer>

// The canvas: shows its surface's persistent image whole in the space the
// window gives it (at 1:1 when it fits, scaled down to fit when larger,
// zoomed and scrolled as a picture view is) and repaints only what the
// caption redraw changed. Presses, moves and releases come from the picture
// view, in pixels of the picture itself whatever the zoom.
//
// On a picture shown reduced, a caption redraw is put off: the canvas paints
// the caption itself at the size it is shown, and the surface draws it on
// the full picture once typing or dragging pauses, or as soon as anything
// reads the picture (a save, a copy, the grey command, an undo).
class Canvas : public PictureView
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    CanvasSurface &surface() { return m_surface; }
    const CanvasSurface &surface() const { return m_surface; }

    // False, with the previous picture kept and shown, when memory is short.
    // A picture of the size a preview stood in for takes its place at the
    // zoom and scroll the preview was shown at. Captions on a picture larger
    // than the canvas at the window's design size are drawn larger by the
    // factor that fits it there, whatever the window's size now.
    bool setPicture(QImage picture);
    // Shows a picture the surface let go of before; returns the one shown.
    SurfacePicture exchangePicture(SurfacePicture picture);

    // Shows a reduced copy of a picture on its way, fitted, in place of the
    // canvas's own, which stays as it is until setPicture() or dropPreview().
    // Presses are reported in the pixels of the picture on its way.
    void showPreview(QImage preview, const QSize &pictureSize);
    // Shows the canvas's own picture again as it was shown before.
    void dropPreview();
    bool showsPreview() const { return !m_preview.isNull(); }

    // How long a pause in redrawing lets the put-off captions be drawn.
    static constexpr int settleDelayMs = 250;

    // The circle a round avatar keeps, over the middle square of the view
    // (off at first); the picture itself stays square and whole.
    void setRoundOverlay(bool shown);
    bool showsRoundOverlay() const { return m_roundOverlay; }
    // Whether the keyboard focus is marked (see FocusMark).
    bool showsFocusMark() const { return m_focusMark.isShown(); }

protected:
    void paintOver(QPainter &painter, const QRect &shown) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintPutOffCaptions(QPainter &painter, const QRect &shown);

    CanvasSurface m_surface;
    QImage m_preview;
    ViewTransform m_viewBeforePreview;
    QTimer m_settleTimer;
    bool m_roundOverlay = false;
    FocusMark m_focusMark;
};
