#pragma once

#include "caption/captionpainter.h"
#include "caption/surfacecontent.h"
#include "picture/picturememory.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

struct CaptionStyle;

// Pixels of an image as they were before a caption was drawn over them.
struct CoveredPixels
{
    QPoint at;
    QImage pixels;
};

// A picture the surface let go of, with what brings it back as it was: the
// image, the pixels its captions cover and how it was drawn on. It is only
// ever moved, so keeping it costs no copy of the picture.
class SurfacePicture
{
public:
    quint64 number() const { return m_content.picture; }
    // What it holds in memory.
    qint64 bytes() const;

private:
    friend class CanvasSurface;

    QImage m_image;
    std::vector<CoveredPixels> m_covered;
    SurfaceContent m_content;
};

// The canvas's drawing model without a widget: the persistent image shown
// and saved, which is the picture plus what was drawn or changed since the
// last restore.
//
// Text may be put off: its description joins content() at once, while its
// pixels are drawn when anything next reads or changes the image, or when
// settle() is called. A view shows the put-off captions itself, at its own
// scale, so typing on a 12-megapixel photo shown reduced costs what the
// view shows rather than what the photo weighs.
//
// The picture is kept once, in the persistent image itself. Before the
// caption is drawn the pixels it will cover are put aside, so a restore
// costs what the caption covers, not what the picture weighs. The grey
// command works on a copy that the next restore drops, bringing back the
// colours underneath.
class CanvasSurface
{
public:
    using DamageListener = std::function<void(const QRect &)>;
    using LetGoListener = std::function<void(SurfacePicture)>;
    using PutOffListener = std::function<void(const QRect &)>;

    CanvasSurface();

    // Takes the picture as the canvas's own, handing the previous one to the
    // let-go listener. False, with the previous picture kept, when memory for
    // it is short. Captions are drawn captionScale times larger on it (see
    // captionScaleFor); the factor goes with the picture when it is let go.
    bool setPicture(QImage picture, double captionScale = 1.0);
    double captionScale() const { return m_content.captionScale; }
    // Shows a picture it let go of before, restored to the picture alone, and
    // returns the one it shows now. Nothing is allocated or copied.
    SurfacePicture exchangePicture(SurfacePicture picture);
    // The picture as the next restore will bring it back: a copy made on
    // demand, so ask image() for anything else, such as the size. Null when
    // memory for that copy is short.
    QImage picture() const;
    // The image with every put-off caption drawn on it.
    const QImage &image() const;
    // The image's size and weight, without drawing what was put off.
    QSize size() const { return m_image.size(); }
    qint64 imageBytes() const { return m_image.sizeInBytes(); }

    // Brings back the picture wherever the image changed since the last restore.
    void restore();
    // Draws one line of text with its top-left corner at topLeft (pixels), or
    // puts it off when the put-off rule says so. False, drawing nothing, when
    // memory to keep the pixels beneath is short.
    bool drawText(const QString &text, const CaptionStyle &style, QPoint topLeft);
    // Whether drawText puts text off, asked at each call: a view shown
    // reduced says yes. Nothing is put off without it.
    void setPutOffRule(std::function<bool()> rule) { m_putOffRule = std::move(rule); }
    // The captions put off, oldest first, each laid out for this image: what
    // a view paints over the image until they are drawn.
    const std::vector<CaptionText> &putOff() const { return m_putOff; }
    // Draws what was put off. False when memory ran short on the way;
    // content() then says what was drawn.
    bool settle();
    // Greys the whole image in place; the picture keeps its colours for the
    // next restore. An image already grey stays as it is. OutOfMemory, with
    // nothing changed, when the grey copy cannot be had.
    PictureError turnGray();
    // Makes the image what these steps draw on the picture, drawing only
    // what they add when they go on from what is shown. False when memory
    // ran short on the way; content() then says what was drawn.
    bool redrawAs(const QVector<SurfaceContent::Step> &steps);

    void setDamageListener(DamageListener listener) { m_damageListener = std::move(listener); }
    void setLetGoListener(LetGoListener listener) { m_letGoListener = std::move(listener); }
    // Hears of the picture area where put-off captions appeared or went,
    // their pixels unchanged.
    void setPutOffListener(PutOffListener listener) { m_putOffListener = std::move(listener); }

    // How the persistent image was made, so a window can tell whether it
    // differs from what was last saved or opened.
    const SurfaceContent &content() const { return m_content; }
    // Where the texts drawn since the last restore changed the picture's
    // pixels; the grey command's change is not in it.
    QRect drawnArea() const;

private:
    static void putBack(QImage &image, const std::vector<CoveredPixels> &saved, size_t count);
    SurfacePicture letGo();
    void damage(const QRect &area);
    bool drawNow(const CaptionText &caption);
    void dropPutOff();
    QRect putOffArea() const;

    QImage m_image;
    std::vector<CoveredPixels> m_beneath; // in the order drawn
    QImage m_beforeGray;                  // null unless the image was greyed
    size_t m_beneathBeforeGray = 0;
    QRect m_drawnSinceRestore;
    DamageListener m_damageListener;
    LetGoListener m_letGoListener;
    PutOffListener m_putOffListener;
    std::function<bool()> m_putOffRule;
    // The last m_putOff.size() steps of m_content, not drawn yet.
    std::vector<CaptionText> m_putOff;
    SurfaceContent m_content;
};
