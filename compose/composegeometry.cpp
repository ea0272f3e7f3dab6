/*
 * Reads `--crop` and `--resize` text into CropGeometry and ResizeGeometry before any picture is
 * opened. It recognises each form with a regular expression and leaves an error message in the
 * struct when the text is refused. Once a picture's size is known, cropArea and resizedSize turn
 * the parsed form into a rectangle and a size, using `rounded` for every scaled side.
 * cropThenResize checks the area and the final size against the picture rules, and only then cuts
 * and scales in one call.
 */
#include "compose/composegeometry.h"

#include "picture/picturecut.h"
#include "picture/pictureloader.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any picture the loader accepts, and far from overflowing.
constexpr int largestSide = 1'000'000;
// Percentages are accepted from just above 0 up to this bound.
constexpr double largestPercent = 100'000.0;

// The regular expressions leave only digits here. toInt also fails on digits too long for an int,
// so "99999999999" is refused just as 1000001 is.
bool readSide(const QString &digits, int &side)
{
    bool ok = false;
    side = digits.toInt(&ok);
    return ok && side <= largestSide;
}

// ImageMagick's rounding: halves up. The nudge keeps a product a binary
// hair below .5 from rounding down, as fitInside does.
int rounded(double length)
{
    // For example 2.5 gives 3 and 0.3 gives 1. The lower clamp keeps every scaled side at least
    // one pixel.
    return int(std::clamp(std::floor(length + 0.5 + 1e-7), 1.0, double(largestSide) * 100));
}

// The regular expressions accept no sign, so any minus sign is reported as a negative number
// rather than as a bad form.
QString cropComplaint(const QString &text)
{
    if (text.contains(QLatin1Char('-')))
        return QCoreApplication::translate("Compose", "--crop 的区域不能含负数：“%1”").arg(text);
    return QCoreApplication::translate("Compose",
                                       "--crop 的区域无效：“%1”，应为 宽x高+左+上、宽x高 或 宽:高，"
                                       "如 400x400+120+80、3000x3000、1:1")
        .arg(text);
}

QString resizeComplaint(const QString &text)
{
    if (text.contains(QLatin1Char('-')))
        return QCoreApplication::translate("Compose", "--resize 的尺寸不能为负数：“%1”").arg(text);
    return QCoreApplication::translate("Compose",
                                       "--resize 的尺寸无效：“%1”，应为 宽x高、宽x高^、宽x高!、"
                                       "宽、x高 或 N%，如 400x400")
        .arg(text);
}

// Reads "WxH" followed by what `rest` matches, into kind and area.
bool readCropForm(const QString &text, CropGeometry &crop)
{
    // The forms are tried in the order area, size, aspect, and the first match decides the kind.
    static const QRegularExpression area(QStringLiteral("^(\\d+)[xX](\\d+)\\+(\\d+)\\+(\\d+)$"));
    static const QRegularExpression size(QStringLiteral("^(\\d+)[xX](\\d+)$"));
    static const QRegularExpression aspect(QStringLiteral("^(\\d+):(\\d+)$"));
    int numbers[4] = {0, 0, 0, 0};
    for (auto [form, kind] : {std::pair{&area, CropGeometry::Kind::Area},
                              {&size, CropGeometry::Kind::Size},
                              {&aspect, CropGeometry::Kind::Aspect}}) {
        const QRegularExpressionMatch match = form->match(text);
        if (!match.hasMatch())
            continue;
        // Captures fill the numbers as W, H, X, Y. For Size and Aspect, X and Y stay 0.
        // "400x300+120+80" becomes QRect(120, 80, 400, 300), and "3:2" becomes QRect(0, 0, 3, 2).
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            if (!readSide(match.captured(i), numbers[i - 1]))
                return false;
        crop.kind = kind;
        crop.area = QRect(numbers[2], numbers[3], numbers[0], numbers[1]);
        return true;
    }
    return false;
}

// The largest width:height of that shape inside the picture.
QSize largestOfShape(const QSize &shape, const QSize &picture)
{
    // When the picture is wider than the shape, the height is kept. A 1:1 shape in 4000x3000 gives
    // 3000x3000. A 16:9 shape in 3000x4000 keeps the width: 3000 / 1.777… = 1687.5, which rounds
    // to 1688.
    const double wanted = double(shape.width()) / shape.height();
    if (double(picture.width()) / picture.height() > wanted)
        return QSize(std::min(picture.width(), rounded(picture.height() * wanted)),
                     picture.height());
    return QSize(picture.width(), std::min(picture.height(), rounded(picture.width() / wanted)));
}

QSize filled(const QSize &picture, const QSize &box)
{
    // Scales by the larger of the two factors so that both sides cover the box. For 4000x3000 into
    // a 400x400 box, down is 0.133, which gives 533x400.
    const double across = double(box.width()) / picture.width();
    const double down = double(box.height()) / picture.height();
    if (across >= down)
        return QSize(box.width(), rounded(picture.height() * across));
    return QSize(rounded(picture.width() * down), box.height());
}

} // namespace

CropGeometry CropGeometry::ofArea(const QRect &area)
{
    CropGeometry crop;
    crop.kind = Kind::Area;
    crop.area = area;
    return crop;
}

ResizeGeometry ResizeGeometry::fit(const QSize &box)
{
    ResizeGeometry resize;
    resize.kind = Kind::Fit;
    resize.box = box;
    return resize;
}

// The trimmed text is matched, but the complaint quotes the text as given. A zero side resets the
// whole crop, so a refused crop has kind None.
CropGeometry parseCropGeometry(const QString &text)
{
    CropGeometry crop;
    if (!readCropForm(text.trimmed(), crop)) {
        crop.error = cropComplaint(text);
        return crop;
    }
    if (crop.area.width() == 0 || crop.area.height() == 0) {
        crop = {};
        crop.error =
            QCoreApplication::translate("Compose", "--crop 的宽和高必须大于 0：“%1”").arg(text);
    }
    return crop;
}

ResizeGeometry parseResizeGeometry(const QString &text)
{
    static const QRegularExpression percent(QStringLiteral("^(\\d+(?:\\.\\d+)?)%$"));
    // The optional parts mean this matches even the empty string. Because the width digits are
    // greedy, a text without x, such as "400300", is read as a width alone.
    static const QRegularExpression sides(QStringLiteral("^(\\d*)([xX]?)(\\d*)([\\^!]?)$"));
    using Kind = ResizeGeometry::Kind;
    ResizeGeometry resize;
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch share = percent.match(trimmed);
    const QRegularExpressionMatch match = sides.match(trimmed);
    int width = 0, height = 0;
    const bool hasWidth = match.hasMatch() && !match.captured(1).isEmpty();
    const bool hasHeight = match.hasMatch() && !match.captured(3).isEmpty();
    const bool hasBoth = hasWidth && hasHeight && !match.captured(2).isEmpty();
    if (share.hasMatch()) {
        resize.kind = Kind::Percent;
        resize.percent = share.captured(1).toDouble();
    } else if (hasBoth || (hasWidth != hasHeight && match.captured(4).isEmpty() &&
                           (hasWidth || !match.captured(2).isEmpty()))) {
        if ((hasWidth && !readSide(match.captured(1), width)) ||
            (hasHeight && !readSide(match.captured(3), height))) {
            resize.error = resizeComplaint(text);
            return resize;
        }
        const QString flag = match.captured(4);
        resize.kind = !hasHeight                   ? Kind::Width
                      : !hasWidth                  ? Kind::Height
                      : flag == QLatin1String("^") ? Kind::Fill
                      : flag == QLatin1String("!") ? Kind::Exact
                                                   : Kind::Fit;
        resize.box = QSize(width, height);
    } else {
        resize.error = resizeComplaint(text);
        return resize;
    }
    // Zero sides are caught here rather than by readSide. "0x300" and "0%" are refused, and
    // resetting clears the kind back to None.
    const bool zero = resize.kind == Kind::Percent
                          ? resize.percent <= 0.0 || resize.percent > largestPercent
                          : (hasWidth && width == 0) || (hasHeight && height == 0);
    if (zero) {
        resize = {};
        resize.error =
            QCoreApplication::translate("Compose", "--resize 的宽和高必须大于 0：“%1”").arg(text);
    }
    return resize;
}

// An Area crop is returned unchecked; cropThenResize refuses it through cutRefusal if it leaves
// the picture. Size and Aspect are placed by placeCaptionBox with no offset.
QRect cropArea(const CropGeometry &crop, const QSize &picture, CaptionGravity gravity)
{
    const QRect whole(QPoint(), picture);
    QSize size;
    switch (crop.kind) {
    case CropGeometry::Kind::None:
        return whole;
    case CropGeometry::Kind::Area:
        return crop.area;
    case CropGeometry::Kind::Size:
        size = crop.area.size();
        break;
    case CropGeometry::Kind::Aspect:
        size = largestOfShape(crop.area.size(), picture);
        break;
    }
    // As ImageMagick's -gravity with -crop: the area is placed against the
    // gravity's edge, and what lies outside the picture is left off.
    return QRect(placeCaptionBox(picture, size, gravity, QPoint()), size).intersected(whole);
}

// The Width and Height kinds keep the picture's shape. "400" on 4000x3000 gives 400 x
// (3000·400/4000 = 300). For Percent, 50% of 1001x1001 is 500.5 on each side, which becomes
// 501x501.
QSize resizedSize(const ResizeGeometry &resize, const QSize &picture)
{
    using Kind = ResizeGeometry::Kind;
    const QSize &box = resize.box;
    switch (resize.kind) {
    case Kind::None:
        return picture;
    case Kind::Fit:
        return fitInside(picture, box);
    case Kind::Fill:
        return filled(picture, box);
    case Kind::Exact:
        return box;
    case Kind::Width:
        return QSize(box.width(),
                     rounded(double(picture.height()) * box.width() / picture.width()));
    case Kind::Height:
        return QSize(rounded(double(picture.width()) * box.height() / picture.height()),
                     box.height());
    case Kind::Percent:
        return QSize(rounded(picture.width() * resize.percent / 100.0),
                     rounded(picture.height() * resize.percent / 100.0));
    }
    return picture;
}

// Both checks run before any pixel is touched. The resize is worked out from the cut area's size,
// not the picture's.
ReshapedPicture cropThenResize(const QImage &picture, const CropGeometry &crop,
                               const ResizeGeometry &resize, CaptionGravity gravity)
{
    ReshapedPicture result;
    const QRect area = cropArea(crop, picture.size(), gravity);
    result.error = cutRefusal(area, picture.size());
    if (!result.ok())
        return result;
    const QSize size = resizedSize(resize, area.size());
    result.error = pictureSizeRefusal(size);
    if (result.ok())
        result.image = cutOut(picture, area, size);
    return result;
}
