/*
 * Parses the text values of compose's options into positions, font sizes, colours, counts, byte
 * sizes and extensions. Each reader trims the text and checks its range. On failure it returns a
 * translated message that quotes the text as typed; on success it returns an empty string. Some
 * readers write their output before checking it and others only once it passes, so a caller should
 * use the output only after an empty result.
 */
#include "compose/composevalues.h"

#include "caption/captionstyle.h"
#include "compose/composeoptions.h"
#include "picture/pictureformats.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {

// Far beyond any picture, and small enough that placing never overflows.
constexpr int largestOffset = 100'000'000;
// The largest --jobs accepted.
constexpr int mostJobs = 1024;

bool readOffset(const QString &text, int &number)
{
    bool ok = false;
    // The number is written even when out of range. readPosition passes locals here, so its offset
    // changes only when both parts pass.
    number = text.trimmed().toInt(&ok);
    return ok && std::abs(number) <= largestOffset;
}

} // namespace

QString readPosition(const QString &value, QPoint &offset)
{
    // Needs exactly one comma: "120,80" and " 120 , -80 " pass, while "120" and "1,2,3" fail.
    const QStringList parts = value.split(QLatin1Char(','));
    int x = 0;
    int y = 0;
    if (parts.size() != 2 || !readOffset(parts[0], x) || !readOffset(parts[1], y))
        return QCoreApplication::translate("Compose",
                                           "--at 的位置无效：“%1”，应为两个整数，如 120,80")
            .arg(value);
    offset = QPoint(x, y);
    return {};
}

QString readFontSize(const QString &value, float &points, double &heightPercent)
{
    QString number = value.trimmed();
    // A trailing "%" asks for a share of the height. "5%" sets heightPercent to 5 and leaves
    // points as they were. "24" sets points to 24 and clears heightPercent, so the last --size
    // given wins.
    const bool percent = number.endsWith(QLatin1Char('%'));
    if (percent)
        number.chop(1);
    bool ok = false;
    const double size = number.toDouble(&ok);
    // Past some ten thousand points fonts silently fall back to a small
    // size and the box's arithmetic overflows; nobody captions with that.
    const bool inRange = percent ? size >= 0.1 && size <= 100.0 : size >= 1.0 && size <= 10000.0;
    if (!ok || !std::isfinite(size) || !inRange)
        return QCoreApplication::translate("Compose",
                                           "--size 的字号无效：“%1”，应为 1 到 10000 之间的磅数，"
                                           "或 0.1% 到 100% 之间的百分比，如 5%")
            .arg(value);
    if (percent) {
        heightPercent = size;
    } else {
        points = float(size);
        heightPercent = 0.0;
    }
    return {};
}

QString readColor(const QString &option, const QString &value, QColor &color)
{
    // Accepts whatever QColor::fromString accepts, names as well as hex forms; on failure the
    // colour is left invalid.
    color = QColor::fromString(value.trimmed());
    if (!color.isValid())
        return QCoreApplication::translate("Compose", "%1 的颜色无效：“%2”，应为 #rrggbb 或颜色名")
            .arg(option, value);
    return {};
}

QString readStrokeWidth(const QString &value, double &width)
{
    bool ok = false;
    width = value.trimmed().toDouble(&ok);
    // Zero and negative widths are refused, and the upper bound comes from CaptionStyle.
    if (!ok || !std::isfinite(width) || width <= 0.0 || width > CaptionStyle::largestStrokeWidth)
        return QCoreApplication::translate(
                   "Compose", "--stroke-width 的宽度无效：“%1”，应为大于 0、不超过 %2 的像素数")
            .arg(value)
            .arg(CaptionStyle::largestStrokeWidth);
    return {};
}

QString readJobs(const QString &option, const QString &value, int &jobs)
{
    bool ok = false;
    jobs = value.trimmed().toInt(&ok);
    if (!ok || jobs < 1 || jobs > mostJobs)
        return QCoreApplication::translate("Compose",
                                           "%1 的数目无效：“%2”，应为 1 到 %3 之间的整数")
            .arg(option, value)
            .arg(mostJobs);
    return {};
}

namespace {

// A number with an optional K, M, G or T (powers of 1024); -1 when the text
// is not one.
double byteCount(const QString &value)
{
    // Accepts forms such as "2G", "1.5 M", "512MiB" and "100kb", with the unit in either case.
    // "2G" gives 2 × 1024³ = 2147483648.
    static const QRegularExpression form(
        QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*([kmgt]?)(?:i?b)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(value.trimmed());
    if (!match.hasMatch())
        return -1.0;
    const double number = match.captured(1).toDouble();
    // indexOf gives 0 to 3 for k to t, so power is 1 to 4. An empty unit would also find index 0
    // and give 1, which is why the empty case uses 0 instead.
    const int power = QStringLiteral("kmgt").indexOf(match.captured(2).toLower()) + 1;
    return number * std::pow(1024.0, match.captured(2).isEmpty() ? 0 : power);
}

} // namespace

QString readMemory(const QString &value, qint64 &bytes)
{
    const double total = byteCount(value);
    // Up to a pebibyte, far beyond any machine, so the count fits in 64 bits.
    if (total < 1.0 || total > std::pow(1024.0, 5)) {
        bytes = 0;
        return QCoreApplication::translate(
                   "Compose", "--memory 的大小无效：“%1”，应为正数加单位 K、M、G 或 T，如 2G、512M")
            .arg(value);
    }
    // Fractions of a byte are dropped: "1.5K" is 1536 and "1.9" is 1.
    bytes = qint64(total);
    return {};
}

QString readQuality(const QString &value, int &quality)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 100)
        return QCoreApplication::translate("Compose",
                                           "--quality 的质量无效：“%1”，应为 1 到 100 之间的整数")
            .arg(value);
    quality = number;
    return {};
}

QString readMaxBytes(const QString &value, qint64 &bytes)
{
    // No JPEG fits in less than its tables; none needs more than a gibibyte.
    constexpr double smallest = 1024.0, largest = 1024.0 * 1024.0 * 1024.0;
    const double total = byteCount(value);
    // Accepts 1K to 1G inclusive, so "100K" is 102400 bytes. bytes is left untouched on failure.
    if (total < smallest || total > largest)
        return QCoreApplication::translate("Compose",
                                           "--max-bytes 的大小无效：“%1”，应为 1K 到 1G 之间的"
                                           "字节数，可加单位 K、M 或 G，如 100K")
            .arg(value);
    bytes = qint64(total);
    return {};
}

QString readFormat(const QString &value, QString &extension)
{
    // Lowered before the check, so "PNG" is accepted and stored as "png".
    const QString format = value.trimmed().toLower();
    if (!isWritableExtension(format))
        return QCoreApplication::translate("Compose", "--format 的格式无效：“%1”，应为 %2")
            .arg(value, writableExtensionNames());
    extension = format;
    return {};
}
