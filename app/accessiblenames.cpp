#include "app/accessiblenames.h"

#include <QWidget>

const QVector<AccessibleName> &accessibleNames()
{
    // The numbered badges mark the steps; the hint picture is read as the
    // sentence it shows. Labels drop their trailing colon, which a reader
    // would otherwise pronounce.
    static const QVector<AccessibleName> names = {
        {"Picture1", "头像画布"},
        {"Frame1", "操作面板"},
        {"Text3", "程序信息"},
        {"Label2", "输入文字"},
        {"Label3", "字体大小"},
        {"Label1", "更多头像在"},
        {"Picture2", "第一步：导入图片"},
        {"Command1", "导入本地图片"},
        {"Text1", "输入文字"},
        {"Picture3", "第二步：放置文字"},
        {"Picture5", "提示：点击头像，即可将文字放在所点击的位置上"},
        {"Picture4", "第三步：设置文字样式"},
        {"Command4", "选择字体"},
        {"Command3", "字体颜色"},
        {"Command5", "阴影颜色"},
        {"HScroll1", "字体大小"},
        {"cmdGray", "黑白"},
        {"Picture6", "第四步：保存图片"},
        {"Command2", "保存图片"},
        {"Text2", "头像网址"},
        {"Command6", "点击复制"},
    };
    return names;
}

void applyAccessibleNames(QWidget *form)
{
    for (const AccessibleName &entry : accessibleNames()) {
        if (QWidget *control = form->findChild<QWidget *>(entry.control))
            control->setAccessibleName(entry.name);
    }
}
