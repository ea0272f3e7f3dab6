#pragma once

#include "app/windowcontrols.h"
#include "caption/twips.h"

#include <QCoreApplication>
#include <QLine>
#include <QRect>
#include <QString>
#include <QVector>

#include <variant>

// The window's design as data: every control with its place and text in
// twips as drawn at 96 dpi, what a screen reader calls it and where it
// stands in the keyboard order. One function places them (buildForm).

// Which member of WindowControls a row fills; its type is the control's kind.
template <typename Widget> using ControlSlot = Widget *WindowControls::*;
using AnyControlSlot =
    std::variant<ControlSlot<Canvas>, ControlSlot<ControlPanel>, ControlSlot<QPlainTextEdit>,
                 ControlSlot<QLabel>, ControlSlot<PictureBox>, ControlSlot<QPushButton>,
                 ControlSlot<CaptionBox>, ControlSlot<QLineEdit>, ControlSlot<QScrollBar>>;

// The window itself, or the control panel.
enum class ControlParent { Window, Panel };

struct ControlDesign
{
    AnyControlSlot slot;
    ControlParent parent;
    int left, top, width, height; // twips
    QString text;                 // caption or text; for picture boxes the stored picture
    // What a screen reader announces, in the window's language.
    QString accessibleName;
    int tabStop = -1;       // place in the keyboard order; -1 for no tab stop
    quint32 background = 0; // stored colour, 0 where the kind's usual colours apply

    QRect pixelRect() const;
};

struct LineDesign
{
    ControlParent parent;
    int x1, y1, x2, y2; // twips
    quint32 color;      // stored colour
    int widthPixels;

    QLine pixelLine() const;
};

// Front to back on the window, and beneath the windowed controls in the frame
// for the labels: later rows are created later and so stand in front.
QVector<ControlDesign> controlDesigns();
const QVector<LineDesign> &lineDesigns();

namespace FormDesign {
constexpr int clientWidth = 9450 / twipsPerPixel;
constexpr int clientHeight = 7455 / twipsPerPixel;
constexpr quint32 formBackground = 0x00FFFFFF;
inline QString caption()
{
    return QStringLiteral("Morvane");
}
// The banner's lettering is words: each language has its own picture.
inline QString bannerPicture()
{
    return QCoreApplication::translate("FormDesign", ":/banner.gif");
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
