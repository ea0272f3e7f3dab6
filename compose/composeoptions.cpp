#include "compose/composeoptions.h"

#include <QCoreApplication>

#include "caption/twips.h"
#include "compose/composeoptionreader.h"

#include <cmath>

namespace {

// A press can only land on the picture, so positions are never negative;
// the bound keeps X*15 twips inside 32 bits.
constexpr int largestPosition = 100'000'000;

bool readNumber(const QString &text, int &number)
{
    bool ok = false;
    number = text.trimmed().toInt(&ok);
    return ok && number >= 0 && number <= largestPosition;
}

QString readPosition(const QString &value, ComposeOptions &options)
{
    const QStringList parts = value.split(QLatin1Char(','));
    int x = 0;
    int y = 0;
    if (parts.size() != 2 || !readNumber(parts[0], x) || !readNumber(parts[1], y))
        return QCoreApplication::translate("Compose",
                                           "--at 的位置无效：“%1”，应为两个非负整数，如 120,80")
            .arg(value);
    // Pixels of the picture, as a press on the canvas gives them; kept in twips.
    options.caption.position = {x * twipsPerPixel, y * twipsPerPixel};
    return {};
}

QString readSize(const QString &value, ComposeOptions &options)
{
    bool ok = false;
    const float size = value.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(size) || size <= 0.0f)
        return QCoreApplication::translate("Compose", "--size 的字号无效：“%1”，应为正数")
            .arg(value);
    options.caption.style.font.size = size;
    return {};
}

QString readColor(const QString &option, const QString &value, QColor &color)
{
    color = QColor::fromString(value.trimmed());
    if (!color.isValid())
        return QCoreApplication::translate("Compose", "%1 的颜色无效：“%2”，应为 #rrggbb 或颜色名")
            .arg(option, value);
    return {};
}

QString readFormat(const QString &value, ComposeOptions &options)
{
    const QString format = value.trimmed().toLower();
    if (format != QLatin1String("jpg") && format != QLatin1String("jpeg") &&
        format != QLatin1String("png") && format != QLatin1String("bmp"))
        return QCoreApplication::translate("Compose",
                                           "--format 的格式无效：“%1”，应为 jpg、png 或 bmp")
            .arg(value);
    options.extension = format;
    return {};
}

QString readValued(const QString &name, const QString &value, ComposeOptions &options)
{
    if (name == QLatin1String("--text"))
        options.caption.text = value;
    else if (name == QLatin1String("--at"))
        return readPosition(value, options);
    else if (name == QLatin1String("--size"))
        return readSize(value, options);
    else if (name == QLatin1String("--font"))
        options.caption.style.font.name = value;
    else if (name == QLatin1String("--color"))
        return readColor(name, value, options.caption.style.textColor);
    else if (name == QLatin1String("--shadow"))
        return readColor(name, value, options.caption.style.boxColor);
    else if (name == QLatin1String("--format"))
        return readFormat(value, options);
    else if (name == QLatin1String("-o"))
        options.output = value;
    else if (name == QLatin1String("--out-dir"))
        options.outDir = value;
    if (value.isEmpty() && name != QLatin1String("--text"))
        return QCoreApplication::translate("Compose", "%1 的值不能为空").arg(name);
    return {};
}

void setSwitch(const QString &name, ParsedCompose &parsed)
{
    CaptionFont &font = parsed.options.caption.style.font;
    if (name == QLatin1String("--bold"))
        font.bold = true;
    else if (name == QLatin1String("--italic"))
        font.italic = true;
    else if (name == QLatin1String("--underline"))
        font.underline = true;
    else if (name == QLatin1String("--strikeout"))
        font.strikeOut = true;
    else if (name == QLatin1String("--gray"))
        parsed.options.gray = true;
    else
        parsed.help = true;
}

QString readArgument(ComposeOptionReader &reader, ParsedCompose &parsed)
{
    const QString name = reader.name();
    if (!reader.isOption()) {
        parsed.options.inputs.append(name);
        return {};
    }
    if (ComposeOptionReader::isSwitch(name)) {
        setSwitch(name, parsed);
        return reader.hasInlineValue()
                   ? QCoreApplication::translate("Compose", "%1 不带值").arg(name)
                   : QString();
    }
    if (!ComposeOptionReader::takesValue(name))
        return QCoreApplication::translate("Compose", "未知选项：%1").arg(name);
    if (!reader.takeValue())
        return QCoreApplication::translate("Compose", "%1 缺少值").arg(name);
    parsed.textGiven = parsed.textGiven || name == QLatin1String("--text");
    return readValued(name, reader.value(), parsed.options);
}

QString checkDestination(const ComposeOptions &options)
{
    if (options.inputs.isEmpty())
        return QCoreApplication::translate("Compose", "没有指定输入图片");
    if (!options.output.isEmpty() && !options.outDir.isEmpty())
        return QCoreApplication::translate("Compose", "-o 和 --out-dir 不能同时使用");
    if (options.output.isEmpty() && options.outDir.isEmpty())
        return QCoreApplication::translate("Compose",
                                           "请用 -o 指定输出文件，或用 --out-dir 指定输出文件夹");
    if (!options.output.isEmpty() && options.inputs.size() > 1)
        return QCoreApplication::translate(
                   "Compose", "-o 只能用于一张输入图片（现有 %1 张），多张请用 --out-dir")
            .arg(options.inputs.size());
    if (!options.output.isEmpty() && !options.extension.isEmpty())
        return QCoreApplication::translate(
            "Compose", "--format 只能与 --out-dir 一起使用；-o 的格式由文件扩展名决定");
    return {};
}

} // namespace

ParsedCompose parseComposeArguments(const QStringList &arguments)
{
    ParsedCompose parsed;
    ComposeOptionReader reader(arguments);
    while (parsed.ok() && reader.next())
        parsed.error = readArgument(reader, parsed);
    if (parsed.help || !parsed.ok())
        return parsed;
    if (!parsed.textGiven)
        parsed.error = QCoreApplication::translate("Compose", "缺少 --text（要写在图片上的文字）");
    else
        parsed.error = checkDestination(parsed.options);
    return parsed;
}

QString composeUsage()
{
    return QCoreApplication::translate(
        "Compose", "用法：morvane compose --text 文字 [选项] -o 输出文件 输入图片\n"
                   "      morvane compose --text 文字 [选项] --out-dir 输出文件夹 输入图片...\n"
                   "\n"
                   "和窗口一样在头像上写字，不需要显示器。\n"
                   "\n"
                   "  --text 文字        要写的文字（必需）\n"
                   "  --at X,Y           文字左上角在图片上的像素位置（默认 0,0）\n"
                   "  --size 字号        字号，单位为磅（默认 20）\n"
                   "  --font 字体        字体名（默认 微软雅黑）\n"
                   "  --bold --italic --underline --strikeout   粗体、斜体、下划线、删除线\n"
                   "  --color 颜色       字体颜色，#rrggbb 或颜色名（默认 white）\n"
                   "  --shadow 颜色      阴影（文字底色）颜色（默认 blue）\n"
                   "  --gray             写字后转为黑白\n"
                   "  -o 文件            输出文件，只用于一张输入图片；格式由扩展名决定\n"
                   "                     （.jpg/.jpeg、.png，其他为 .bmp）\n"
                   "  --out-dir 文件夹   输出文件夹，每张输出与输入同名\n"
                   "  --format 格式      与 --out-dir 一起使用：输出扩展名 jpg、png 或 bmp\n"
                   "  --verbose          同时显示 Qt 和图片解码库的诊断信息\n"
                   "  -h, --help         显示本说明\n"
                   "\n"
                   "退出状态：0 全部写出；1 有图片失败；2 参数错误。\n");
}
