/*
 * Holds the window's design as two tables and turns their twips into pixels. makeControls gives
 * one row per control: the WindowControls member it fills, its parent, rectangle, text, accessible
 * name, tab stop and stored colour. translated passes each text and name through the FormDesign
 * context, so controlDesigns answers in the language installed when it is called. lineDesigns
 * builds its rows once and returns that same table on every call.
 */
#include "app/formdesign.h"

#include "app/sitedetails.h"

#include <QCoreApplication>

namespace {

constexpr quint32 selectedTextColor = 0x8000000E; // white in the standard schemes
constexpr quint32 windowTextColor = 0x80000008;
constexpr quint32 lightCyan = 0x00FFFF80;
constexpr quint32 cyan = 0x00FFFF00;

// Short aliases that keep each row of both tables brief when naming the surface it belongs to.
constexpr ControlParent window = ControlParent::Window;
constexpr ControlParent panel = ControlParent::Panel;

// The numbered badges mark the steps; the hint picture is read as the
// sentence it shows. Labels drop their trailing colon, which a reader would
// otherwise pronounce.
QVector<ControlDesign> makeControls()
{
    using C = WindowControls;
    // Row order and tab order are separate: the save button, a late row, still has tab stop 2,
    // right after the open button's 1, while the panel and the labels, at -1, are skipped.
    return {
        {&C::canvas, window, 720, 720, 3000, 3000, ":/portrait.jpg",
         QT_TRANSLATE_NOOP("FormDesign", "头像画布"), 0},
        {&C::panel, window, 4440, 720, 4815, 6615, "", QT_TRANSLATE_NOOP("FormDesign", "操作面板"),
         -1, selectedTextColor},
        {&C::infoBox, window, 1080, 5400, 3015, 1935, SiteDetails::informationText(),
         QT_TRANSLATE_NOOP("FormDesign", "程序信息"), 16},
        {&C::captionLabel, panel, 1200, 1200, 1215, 255,
         QT_TRANSLATE_NOOP("FormDesign", "输入文字："), QT_TRANSLATE_NOOP("FormDesign", "输入文字"),
         -1, selectedTextColor},
        {&C::sizeLabel, panel, 1320, 4200, 1215, 375, QT_TRANSLATE_NOOP("FormDesign", "字体大小："),
         QT_TRANSLATE_NOOP("FormDesign", "字体大小"), -1, selectedTextColor},
        {&C::addressLabel, panel, 240, 6240, 1095, 255,
         QT_TRANSLATE_NOOP("FormDesign", "更多头像在："),
         QT_TRANSLATE_NOOP("FormDesign", "更多头像在"), -1, selectedTextColor},
        {&C::openStepBadge, panel, 240, 360, 450, 450, ":/badge-01.jpg",
         QT_TRANSLATE_NOOP("FormDesign", "第一步：导入图片"), 9},
        {&C::openButton, panel, 1200, 360, 1335, 375,
         QT_TRANSLATE_NOOP("FormDesign", "导入本地图片"),
         QT_TRANSLATE_NOOP("FormDesign", "导入本地图片"), 1},
        {&C::captionEdit, panel, 2160, 1080, 2535, 375, "   Velkin  ",
         QT_TRANSLATE_NOOP("FormDesign", "输入文字"), 3},
        {&C::placeStepBadge, panel, 240, 1920, 450, 450, ":/badge-02.jpg",
         QT_TRANSLATE_NOOP("FormDesign", "第二步：放置文字"), 10},
        {&C::placeHint, panel, 1080, 1920, 3000, 450, QT_TRANSLATE_NOOP("FormDesign", ":/hint.gif"),
         QT_TRANSLATE_NOOP("FormDesign", "提示：点击头像，即可将文字放在所点击的位置上"), 12},
        {&C::styleStepBadge, panel, 240, 2760, 450, 450, ":/badge-03.jpg",
         QT_TRANSLATE_NOOP("FormDesign", "第三步：设置文字样式"), 11},
        {&C::fontButton, panel, 1320, 2760, 1095, 375, QT_TRANSLATE_NOOP("FormDesign", "选择字体"),
         QT_TRANSLATE_NOOP("FormDesign", "选择字体"), 4},
        {&C::textColorButton, panel, 3360, 2760, 1095, 375,
         QT_TRANSLATE_NOOP("FormDesign", "字体颜色"), QT_TRANSLATE_NOOP("FormDesign", "字体颜色"),
         5},
        {&C::boxColorButton, panel, 1320, 3480, 1095, 375,
         QT_TRANSLATE_NOOP("FormDesign", "阴影颜色"), QT_TRANSLATE_NOOP("FormDesign", "阴影颜色"),
         6},
        {&C::sizeSlider, panel, 2400, 4200, 2295, 255, "",
         QT_TRANSLATE_NOOP("FormDesign", "字体大小"), 7},
        {&C::grayButton, panel, 1320, 4800, 975, 375, QT_TRANSLATE_NOOP("FormDesign", "黑白"),
         QT_TRANSLATE_NOOP("FormDesign", "黑白"), 8},
        {&C::saveStepBadge, panel, 240, 5400, 450, 450, ":/badge-04.jpg",
         QT_TRANSLATE_NOOP("FormDesign", "第四步：保存图片"), 13},
        {&C::saveButton, panel, 1320, 5400, 1455, 375, QT_TRANSLATE_NOOP("FormDesign", "保存图片"),
         QT_TRANSLATE_NOOP("FormDesign", "保存图片"), 2},
        {&C::addressEdit, panel, 1440, 6120, 1935, 375, SiteDetails::avatarSite(),
         QT_TRANSLATE_NOOP("FormDesign", "头像网址"), 14},
        {&C::copyButton, panel, 3600, 6120, 975, 375, QT_TRANSLATE_NOOP("FormDesign", "点击复制"),
         QT_TRANSLATE_NOOP("FormDesign", "点击复制"), 15},
    };
}

// The table holds the design's own words; each reaches the window in the
// language installed when the table is read. The hint picture shows a
// sentence, so its name is translated too; other picture names, the sample
// caption and the addresses have no translation and pass unchanged.
QVector<ControlDesign> translated(QVector<ControlDesign> controls)
{
    // The QByteArray from toUtf8 lives until the end of the full statement, so the pointer handed
    // to translate stays valid for the call; a text with no catalogue entry comes back unchanged.
    for (ControlDesign &control : controls) {
        control.text = QCoreApplication::translate("FormDesign", control.text.toUtf8().constData());
        control.accessibleName =
            QCoreApplication::translate("FormDesign", control.accessibleName.toUtf8().constData());
    }
    return controls;
}

} // namespace

// The design is drawn in twips; here, and only here, it becomes pixels.
QRect ControlDesign::pixelRect() const
{
    // Each field is divided on its own and the division truncates, so left/twipsPerPixel plus
    // width/twipsPerPixel can fall one pixel short of (left + width)/twipsPerPixel.
    return QRect(left / twipsPerPixel, top / twipsPerPixel, width / twipsPerPixel,
                 height / twipsPerPixel);
}

QLine LineDesign::pixelLine() const
{
    // Both ends truncate the same way as control rectangles, so a line and a control at the same
    // twip position meet at the same pixel.
    return QLine(x1 / twipsPerPixel, y1 / twipsPerPixel, x2 / twipsPerPixel, y2 / twipsPerPixel);
}

QVector<ControlDesign> controlDesigns()
{
    // Built and translated anew on each call, so every caller gets a copy of its own.
    return translated(makeControls());
}

const QVector<LineDesign> &lineDesigns()
{
    // A function-local static, built on the first call and kept for the whole run, so the returned
    // reference stays valid. The first two window lines share the start 600,600 and form a corner
    // above and left of the canvas.
    static const QVector<LineDesign> lines = {
        {window, 600, 600, 600, 7440, lightCyan, 5},
        {window, 600, 600, 13080, 600, cyan, 5},
        {panel, 960, 360, 960, 1560, lightCyan, 1},
        {panel, 960, 2760, 960, 5280, lightCyan, 1},
        {panel, 0, 6000, 4800, 6000, windowTextColor, 1},
    };
    return lines;
}
