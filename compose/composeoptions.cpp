#include "compose/composeoptions.h"

#include "compose/composedestination.h"
#include "compose/composegeometry.h"
#include "compose/composeoptionreader.h"
#include "compose/composevalues.h"

#include <QCoreApplication>

namespace {

// Options that change how the caption looks or where it stands: with an empty
// --text they have nothing to act on.
bool shapesTheCaption(const QString &name)
{
    static const QStringList names = {
        "--at",    "--size",   "--font", "--bold",   "--italic",       "--underline", "--strikeout",
        "--color", "--shadow", "--box",  "--stroke", "--stroke-width", "--gravity"};
    return names.contains(name);
}

QString readBox(const QString &value, CaptionStyle &style)
{
    if (value.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        style.boxShown = false;
        return {};
    }
    style.boxShown = true;
    return readColor(QStringLiteral("--box"), value, style.boxColor);
}

QString readGeometry(const QString &name, const QString &value, ComposeRecipe &recipe)
{
    if (name == QLatin1String("--crop")) {
        const CropGeometry crop = parseCropGeometry(value);
        recipe.crop = crop.area;
        return crop.error;
    }
    const ResizeGeometry resize = parseResizeGeometry(value);
    recipe.resize = resize.box;
    return resize.error;
}

QString readCaptionValue(const QString &name, const QString &value, ComposeRecipe &recipe)
{
    CaptionStyle &style = recipe.style;
    if (name == QLatin1String("--text"))
        recipe.text = value;
    else if (name == QLatin1String("--at"))
        return readPosition(value, recipe.offset);
    else if (name == QLatin1String("--size"))
        return readFontSize(value, style.font.size, recipe.heightPercent);
    else if (name == QLatin1String("--font"))
        style.font.name = value;
    else if (name == QLatin1String("--color"))
        return readColor(name, value, style.textColor);
    else if (name == QLatin1String("--shadow"))
        return readColor(name, value, style.boxColor);
    else if (name == QLatin1String("--box"))
        return readBox(value, style);
    else if (name == QLatin1String("--stroke"))
        return readColor(name, value, style.strokeColor);
    else if (name == QLatin1String("--stroke-width"))
        return readStrokeWidth(value, style.strokeWidth);
    else if (name == QLatin1String("--gravity") && !readGravity(value, recipe.gravity))
        return QCoreApplication::translate(
                   "Compose",
                   "--gravity 的方位无效：“%1”，应为 NorthWest、North、NorthEast、West、Center、"
                   "East、SouthWest、South 或 SouthEast")
            .arg(value);
    else if (name == QLatin1String("--crop") || name == QLatin1String("--resize"))
        return readGeometry(name, value, recipe);
    return {};
}

QString readValued(const QString &name, const QString &value, ComposeOptions &options)
{
    if (value.isEmpty() && name != QLatin1String("--text"))
        return QCoreApplication::translate("Compose", "%1 的值不能为空").arg(name);
    if (name == QLatin1String("--format"))
        return readFormat(value, options.extension);
    if (name == QLatin1String("-o"))
        options.output = value;
    else if (name == QLatin1String("--out-dir"))
        options.outDir = value;
    else if (name == QLatin1String("-j") || name == QLatin1String("--jobs"))
        return readJobs(name, value, options.jobs);
    else if (name == QLatin1String("--memory"))
        return readMemory(value, options.memoryBudget);
    else
        return readCaptionValue(name, value, options.recipe);
    return {};
}

void setSwitch(const QString &name, ParsedCompose &parsed)
{
    CaptionFont &font = parsed.options.recipe.style.font;
    ComposeOptions &options = parsed.options;
    if (name == QLatin1String("--bold"))
        font.bold = true;
    else if (name == QLatin1String("--italic"))
        font.italic = true;
    else if (name == QLatin1String("--underline"))
        font.underline = true;
    else if (name == QLatin1String("--strikeout"))
        font.strikeOut = true;
    else if (name == QLatin1String("--gray"))
        options.recipe.gray = true;
    else if (name == QLatin1String("--in-place"))
        options.inPlace = true;
    else if (name == QLatin1String("-r") || name == QLatin1String("--recursive"))
        options.recursive = true;
    else if (name == QLatin1String("-q") || name == QLatin1String("--quiet"))
        options.quiet = true;
    else if (name == QLatin1String("--verbose"))
        options.verbose = true;
    else
        parsed.help = true;
}

// What the whole command line said beyond each option's own value.
struct Seen
{
    bool text = false;
    bool strokeColor = false;
    bool strokeWidth = false;
    QString captionOption; // the first option that shapes the caption
};

QString readArgument(ComposeOptionReader &reader, ParsedCompose &parsed, Seen &seen)
{
    const QString name = reader.name();
    if (!reader.isOption()) {
        parsed.options.inputs.append(name);
        return {};
    }
    if (seen.captionOption.isEmpty() && shapesTheCaption(name))
        seen.captionOption = name;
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
    seen.text = seen.text || name == QLatin1String("--text");
    seen.strokeColor = seen.strokeColor || name == QLatin1String("--stroke");
    seen.strokeWidth = seen.strokeWidth || name == QLatin1String("--stroke-width");
    return readValued(name, reader.value(), parsed.options);
}

void finish(ParsedCompose &parsed, const Seen &seen)
{
    if (!seen.text) {
        parsed.error = QCoreApplication::translate("Compose", "缺少 --text（要写在图片上的文字）");
        return;
    }
    if (seen.strokeWidth && !seen.strokeColor) {
        parsed.error =
            QCoreApplication::translate("Compose", "--stroke-width 需要与 --stroke 颜色一起使用");
        return;
    }
    CaptionStyle &style = parsed.options.recipe.style;
    if (seen.strokeColor && !seen.strokeWidth)
        style.strokeWidth = CaptionStyle::defaultStrokeWidth;
    parsed.error = checkDestination(parsed.options);
    if (parsed.ok() && parsed.options.recipe.text.isEmpty() && !seen.captionOption.isEmpty())
        parsed.warnings << QCoreApplication::translate("Compose",
                                                       "--text 是空的，%1 等文字选项不起作用")
                               .arg(seen.captionOption);
}

} // namespace

bool isWritableExtension(const QString &extension)
{
    static const QStringList writable = {"jpg", "jpeg", "png", "bmp"};
    return writable.contains(extension);
}

ParsedCompose parseComposeArguments(const QStringList &arguments)
{
    ParsedCompose parsed;
    Seen seen;
    ComposeOptionReader reader(arguments);
    while (parsed.ok() && reader.next())
        parsed.error = readArgument(reader, parsed, seen);
    if (!parsed.help && parsed.ok())
        finish(parsed, seen);
    return parsed;
}
