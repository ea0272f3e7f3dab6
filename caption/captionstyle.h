#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// How a caption looks: the canvas's font, its two colours and whether the
// text stands on a box of the back colour. A plain value, so the window and
// the command-line composer describe a caption the same way.
struct CaptionStyle
{
    QString fontName = QStringLiteral("微软雅黑");
    float fontSize = 9.0f; // points, single precision as the slider and font dialog give it
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    QColor foreColor = Qt::white;
    QColor backColor = Qt::blue;
    bool fontTransparent = true;

    QFont font() const;
};
