#pragma once

#include "caption/twips.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

// The window's design as data: every control with its kind, place and text,
// in twips as drawn at 96 dpi. One function places them (FormBuilder).
enum class ControlKind { Canvas, PictureBox, TextBox, InfoBox, Frame, Label, Button, ScrollBar };

struct ControlDesign
{
    QString name;
    ControlKind kind;
    QString parent;               // "Form1" or "Frame1"
    int left, top, width, height; // twips
    QString text;                 // caption or text; for picture boxes the stored picture
    quint32 backColor = 0;        // stored colour, 0 where the kind's usual colours apply
};

struct LineDesign
{
    QString name;
    QString parent;
    int x1, y1, x2, y2; // twips
    quint32 color;      // stored colour
    int widthPixels;
};

QRect pixelRect(const ControlDesign &design);

// Front to back on the window, and beneath the windowed controls in the frame
// for the labels: later rows are created later and so stand in front.
const QVector<ControlDesign> &controlDesigns();
const QVector<LineDesign> &lineDesigns();

// Keyboard focus order, picture boxes included.
const QStringList &tabOrder();

namespace FormDesign {
constexpr int clientWidth = 9450 / twipsPerPixel;
constexpr int clientHeight = 7455 / twipsPerPixel;
constexpr quint32 formBackColor = 0x00FFFFFF;
constexpr quint32 canvasBackColor = 0x00FF0000;
constexpr quint32 canvasForeColor = 0x00FFFFFF;
inline QString caption()
{
    return QStringLiteral("Morvane");
}
inline QString bannerPicture()
{
    return QStringLiteral(":/banner.gif");
}
inline QString iconFile()
{
    return QStringLiteral(":/morvane.ico");
}
inline QString fontName()
{
    return QStringLiteral("微软雅黑");
}
constexpr qreal fontPoints = 9.0;
} // namespace FormDesign
