#pragma once

#include <QString>

class QFontMetricsF;

// A caption is one line laid out left to right from its top-left corner, so
// of a long text only the start can show on a picture. This is the start of
// the text that reaches at least `pixels` along the line, laid out alone
// exactly as within the whole text (away from its last few glyphs), so it
// can be laid out and drawn in place of the whole.
//
// The whole text comes back when it is shorter than that, and when a cut
// could move what is kept: when the part kept holds anything that Qt's
// bidirectional layout may place right to left or in an embedding, or no
// letter written left to right to settle the line's direction and the
// script of its leading spaces and digits.
QString cutTextBeyond(const QString &text, const QFontMetricsF &metrics, qreal pixels);
