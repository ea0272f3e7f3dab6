#include "app/formdesign.h"

#include "app/sitedetails.h"

namespace {

constexpr quint32 selectedTextColor = 0x8000000E; // white in the standard schemes
constexpr quint32 windowTextColor = 0x80000008;
constexpr quint32 lightCyan = 0x00FFFF80;
constexpr quint32 cyan = 0x00FFFF00;

const QString form = QStringLiteral("Form1");
const QString frame = QStringLiteral("Frame1");

QVector<ControlDesign> makeControls()
{
    using K = ControlKind;
    return {
        {"Picture1", K::Canvas, form, 720, 720, 3000, 3000, ":/portrait.jpg"},
        {"Frame1", K::Frame, form, 4440, 720, 4815, 6615, "", selectedTextColor},
        {"Text3", K::InfoBox, form, 1080, 5400, 3015, 1935, SiteDetails::informationText()},
        {"Label2", K::Label, frame, 1200, 1200, 1215, 255, "输入文字：", selectedTextColor},
        {"Label3", K::Label, frame, 1320, 4200, 1215, 375, "字体大小：", selectedTextColor},
        {"Label1", K::Label, frame, 240, 6240, 1095, 255, "更多头像在：", selectedTextColor},
        {"Picture2", K::PictureBox, frame, 240, 360, 450, 450, ":/badge-01.jpg"},
        {"Command1", K::Button, frame, 1200, 360, 1335, 375, "导入本地图片"},
        {"Text1", K::TextBox, frame, 2160, 1080, 2535, 375, "   Velkin  "},
        {"Picture3", K::PictureBox, frame, 240, 1920, 450, 450, ":/badge-02.jpg"},
        {"Picture5", K::PictureBox, frame, 1080, 1920, 3000, 450, ":/hint.gif"},
        {"Picture4", K::PictureBox, frame, 240, 2760, 450, 450, ":/badge-03.jpg"},
        {"Command4", K::Button, frame, 1320, 2760, 1095, 375, "选择字体"},
        {"Command3", K::Button, frame, 3360, 2760, 1095, 375, "字体颜色"},
        {"Command5", K::Button, frame, 1320, 3480, 1095, 375, "阴影颜色"},
        {"HScroll1", K::ScrollBar, frame, 2400, 4200, 2295, 255, ""},
        {"cmdGray", K::Button, frame, 1320, 4800, 975, 375, "黑白"},
        {"Picture6", K::PictureBox, frame, 240, 5400, 450, 450, ":/badge-04.jpg"},
        {"Command2", K::Button, frame, 1320, 5400, 1455, 375, "保存图片"},
        {"Text2", K::TextBox, frame, 1440, 6120, 1935, 375, SiteDetails::avatarSite()},
        {"Command6", K::Button, frame, 3600, 6120, 975, 375, "点击复制"},
    };
}

} // namespace

QRect pixelRect(const ControlDesign &design)
{
    return QRect(design.left / twipsPerPixel, design.top / twipsPerPixel,
                 design.width / twipsPerPixel, design.height / twipsPerPixel);
}

const QVector<ControlDesign> &controlDesigns()
{
    static const QVector<ControlDesign> controls = makeControls();
    return controls;
}

const QVector<LineDesign> &lineDesigns()
{
    static const QVector<LineDesign> lines = {
        {"Line1", form, 600, 600, 600, 7440, lightCyan, 5},
        {"Line2", form, 600, 600, 13080, 600, cyan, 5},
        {"Line3", frame, 960, 360, 960, 1560, lightCyan, 1},
        {"Line4", frame, 960, 2760, 960, 5280, lightCyan, 1},
        {"Line5", frame, 0, 6000, 4800, 6000, windowTextColor, 1},
    };
    return lines;
}

const QStringList &tabOrder()
{
    static const QStringList order = {"Picture1", "Command1", "Command2", "Text1",    "Command4",
                                      "Command3", "Command5", "HScroll1", "cmdGray",  "Picture2",
                                      "Picture3", "Picture4", "Picture5", "Picture6", "Text2",
                                      "Command6", "Text3"};
    return order;
}
