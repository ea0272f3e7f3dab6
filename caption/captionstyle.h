#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// A caption's font as the font dialog shows and reports it: the face, the
// size in points as a float (sizes outside the slider's range included) and
// the four effects.
struct CaptionFont
{
    QString name;
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const CaptionFont &other) const;

    QFont toQFont() const;
    static CaptionFont fromQFont(const QFont &font);
};

// How a caption looks: its font, the text colour, when the box is shown the
// colour of the box behind the text (translucent as it may be), and an
// optional outline around the glyphs. A plain value, so the window and the
// command-line composer describe a caption the same way.
//
// The defaults are the style every caption starts with: 微软雅黑 at 20 pt,
// white text on a blue box.
struct CaptionStyle
{
    CaptionFont font{QStringLiteral("微软雅黑"), 20.0f};
    QColor textColor = Qt::white;
    QColor boxColor = Qt::blue;
    bool boxShown = true;
    QColor strokeColor;      // invalid: no outline
    qreal strokeWidth = 0.0; // pixels, the whole width of the outline's pen

    // The width of an outline given its colour alone, in the window and in
    // compose, and the widest either takes.
    static constexpr qreal defaultStrokeWidth = 1.0;
    static constexpr qreal largestStrokeWidth = 1000.0;

    bool hasOutline() const { return strokeColor.isValid() && strokeWidth > 0.0; }

    bool operator==(const CaptionStyle &other) const;
};
