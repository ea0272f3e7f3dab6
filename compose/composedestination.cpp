/*
 * Checks, in a fixed order, whether the inputs and the -o, --out-dir, --in-place and --format
 * options fit together, and returns the first translated complaint or an empty string. No file is
 * opened: the conflicts between destinations come first, then the rules for "-" as a stream, and
 * last the extension of the -o name. Every step returns at once, so a user sees one problem at a
 * time.
 */
#include "compose/composedestination.h"

#include "picture/pictureformats.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// A "-" output and an empty output (as with --out-dir or --in-place) both have no suffix to check
// and pass. The suffix is lowercased first, so "a.JPG" is checked as "jpg".
QString checkOutputName(const QString &output)
{
    const QString suffix = QFileInfo(output).suffix();
    if (output == QLatin1String("-") || suffix.isEmpty() || isWritableExtension(suffix.toLower()))
        return {};
    return QCoreApplication::translate("Compose",
                                       "不能写出 .%1 格式的图片：%2；输出文件的扩展名应为 %3")
        .arg(suffix, output, writableExtensionNames());
}

QString checkStandardStreams(const ComposeOptions &options)
{
    // Counts inputs that are exactly "-". Standard input can feed only one picture, and its result
    // can only go to -o.
    const qsizetype fromInput = options.inputs.count(QStringLiteral("-"));
    if (fromInput > 1)
        return QCoreApplication::translate("Compose", "标准输入（-）只能作为一张输入图片");
    if (fromInput == 1 && options.output.isEmpty())
        return QCoreApplication::translate("Compose", "标准输入（-）的图片只能用 -o 指定输出");
    // A file named by -o gets its format from its extension, which checkOutputName checks, so
    // --format there is refused.
    if (!options.extension.isEmpty() && !options.output.isEmpty() &&
        options.output != QLatin1String("-"))
        return QCoreApplication::translate(
            "Compose", "--format 只能与 --out-dir 或 -o - 一起使用；-o 的格式由文件扩展名决定");
    return {};
}

} // namespace

QString checkDestination(const ComposeOptions &options)
{
    if (options.inputs.isEmpty())
        return QCoreApplication::translate("Compose", "没有指定输入图片");
    if (options.inPlace && (!options.output.isEmpty() || !options.outDir.isEmpty()))
        return QCoreApplication::translate("Compose", "--in-place 不能与 -o 或 --out-dir 同时使用");
    if (options.inPlace && !options.extension.isEmpty())
        return QCoreApplication::translate(
            "Compose", "--in-place 按输入图片原来的格式写回，不能与 --format 同时使用");
    if (!options.output.isEmpty() && !options.outDir.isEmpty())
        return QCoreApplication::translate("Compose", "-o 和 --out-dir 不能同时使用");
    if (options.output.isEmpty() && options.outDir.isEmpty() && !options.inPlace)
        return QCoreApplication::translate(
            "Compose",
            "请用 -o 指定输出文件，或用 --out-dir 指定输出文件夹，或用 --in-place 覆盖输入图片");
    if (!options.output.isEmpty() && options.inputs.size() > 1)
        return QCoreApplication::translate(
                   "Compose", "-o 只能用于一张输入图片（现有 %1 张），多张请用 --out-dir")
            .arg(options.inputs.size());
    const QString streams = checkStandardStreams(options);
    // A stream complaint wins. The -o name is looked at only when the streams fit.
    return streams.isEmpty() ? checkOutputName(options.output) : streams;
}
