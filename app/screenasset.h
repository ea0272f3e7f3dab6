#pragma once

#include <QImage>
#include <QList>
#include <QString>

// A stored picture of the window (the banner, the hint, a badge) drawn for
// the screen's pixel ratio: besides NAME.EXT, drawn for a screen at 1x,
// resources/make-assets.sh draws NAME@1.5x.EXT and NAME@2x.EXT from their
// lettering at that size, so a scaled screen shows them as sharp as the
// widgets' text instead of enlarged. The picture keeps its size in window
// pixels whatever the ratio.
class ScreenAsset
{
public:
    explicit ScreenAsset(const QString &name = QString());

    QString name() const { return m_name; }
    // In window pixels: the size of the picture drawn for 1x.
    QSize size() const { return m_size; }
    // The picture for a screen of this pixel ratio, its device pixel ratio
    // set so that it is drawn at size(); kept until another ratio is asked.
    const QImage &forRatio(qreal ratio);

    // The scales pictures are drawn at.
    static QList<qreal> scales() { return {1.0, 1.5, 2.0}; }
    // The scale drawn for a ratio: the smallest at least as large, so the
    // painter only ever reduces it, or the largest there is.
    static qreal scaleFor(qreal ratio);
    // ":/banner.gif" at 2 is ":/banner@2x.gif"; at 1 the name itself.
    static QString nameAt(const QString &name, qreal scale);

private:
    QString m_name;
    QSize m_size;
    QImage m_image;
    qreal m_ratio = 0.0;
};
