#include "compose/composegeometry.h"

#include "picture/picturecut.h"
#include "picture/pictureloader.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Far beyond any picture the loader accepts, and far from overflowing.
constexpr int largestSide = 1'000'000;

bool readSide(const QString &digits, int &side)
{
    bool ok = false;
    side = digits.toInt(&ok);
    return ok && side <= largestSide;
}

} // namespace

CropGeometry parseCropGeometry(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d+)[xX](\\d+)([+-])(\\d+)([+-])(\\d+)$"));
    CropGeometry geometry;
    const QRegularExpressionMatch match = form.match(text.trimmed());
    int width = 0, height = 0, left = 0, top = 0;
    if (!match.hasMatch() || !readSide(match.captured(1), width) ||
        !readSide(match.captured(2), height) || !readSide(match.captured(4), left) ||
        !readSide(match.captured(6), top)) {
        const bool negative = text.contains(QLatin1Char('-'));
        geometry.error =
            negative
                ? QCoreApplication::translate("Compose", "--crop 的区域不能含负数：“%1”").arg(text)
                : QCoreApplication::translate(
                      "Compose", "--crop 的区域无效：“%1”，应为 宽x高+左+上，如 400x400+120+80")
                      .arg(text);
        return geometry;
    }
    if (match.captured(3) == QLatin1String("-") || match.captured(5) == QLatin1String("-")) {
        geometry.error =
            QCoreApplication::translate("Compose", "--crop 的区域不能含负数：“%1”").arg(text);
        return geometry;
    }
    if (width == 0 || height == 0) {
        geometry.error =
            QCoreApplication::translate("Compose", "--crop 的宽和高必须大于 0：“%1”").arg(text);
        return geometry;
    }
    geometry.area = QRect(left, top, width, height);
    return geometry;
}

ResizeGeometry parseResizeGeometry(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+)[xX](\\d+)$"));
    ResizeGeometry geometry;
    const QRegularExpressionMatch match = form.match(text.trimmed());
    int width = 0, height = 0;
    if (!match.hasMatch() || !readSide(match.captured(1), width) ||
        !readSide(match.captured(2), height)) {
        geometry.error =
            text.contains(QLatin1Char('-'))
                ? QCoreApplication::translate("Compose", "--resize 的尺寸不能为负数：“%1”")
                      .arg(text)
                : QCoreApplication::translate("Compose",
                                              "--resize 的尺寸无效：“%1”，应为 宽x高，如 400x400")
                      .arg(text);
        return geometry;
    }
    if (width == 0 || height == 0) {
        geometry.error =
            QCoreApplication::translate("Compose", "--resize 的宽和高必须大于 0：“%1”").arg(text);
        return geometry;
    }
    geometry.box = QSize(width, height);
    return geometry;
}

ReshapedPicture cropThenResize(const QImage &picture, const QRect &crop, const QSize &resizeBox)
{
    ReshapedPicture result;
    QRect area = picture.rect();
    if (crop.isValid()) {
        result.error = cutRefusal(crop, picture.size());
        if (!result.ok())
            return result;
        area = crop;
    }
    QSize size = area.size();
    if (resizeBox.isValid() && !resizeBox.isEmpty())
        size = fitInside(area.size(), resizeBox);
    result.error = pictureSizeRefusal(size);
    if (result.ok())
        result.image = cutOut(picture, area, size);
    return result;
}
