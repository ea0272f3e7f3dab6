#include "picture/picturecut.h"

#include "picture/pictureloader.h"
#include "picture/picturememory.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

QSize fitInside(const QSize &size, const QSize &box)
{
    if (size.isEmpty() || box.isEmpty())
        return {};
    const double scale =
        std::min(double(box.width()) / size.width(), double(box.height()) / size.height());
    // Halves round up; the nudge keeps a product a binary hair below .5
    // from rounding down. The side that limits the fit is the box's exactly.
    auto side = [&](int length, int limit) {
        return std::clamp(int(std::floor(length * scale + 0.5 + 1e-7)), 1, limit);
    };
    return QSize(side(size.width(), box.width()), side(size.height(), box.height()));
}

QString cutRefusal(const QRect &area, const QSize &pictureSize)
{
    if (area.width() <= 0 || area.height() <= 0)
        return QCoreApplication::translate("Picture", "裁剪区域的宽和高必须大于 0");
    if (area.left() < 0 || area.top() < 0)
        return QCoreApplication::translate("Picture", "裁剪区域的位置不能为负数");
    if (!QRect(QPoint(), pictureSize).contains(area))
        return QCoreApplication::translate("Picture",
                                           "裁剪区域（%1×%2，从 %3,%4 起）超出了图片（%5×%6 像素）")
            .arg(area.width())
            .arg(area.height())
            .arg(area.left())
            .arg(area.top())
            .arg(pictureSize.width())
            .arg(pictureSize.height());
    return {};
}

QImage cutOut(const QImage &picture, const QRect &area, const QSize &outputSize)
{
    if (!cutRefusal(area, picture.size()).isEmpty())
        return {};
    // The whole picture is scaled or handed back as it is, without a copy first.
    const QImage cut =
        area == picture.rect() ? picture : copyPicture(PictureStep::Cut, picture, area);
    if (cut.isNull() || !outputSize.isValid() || outputSize.isEmpty() || outputSize == area.size())
        return cut;
    const QImage scaled = scalePicture(PictureStep::Scale, cut, outputSize);
    if (scaled.isNull())
        return {};
    return convertPicture(PictureStep::Scale, scaled, picture.format());
}
