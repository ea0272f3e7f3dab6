/*
 * Turns the compose arguments into a ParsedCompose in two passes. First each argument is read
 * through the option table as it comes, stopping at the first error. Then finish checks options
 * against each other, reads any --files-from list and checks the destination. Seen records which
 * options appeared, so those checks can tell an absent option from one left at its default.
 * composeAsksForVerbose walks the same arguments on its own, without applying any of them.
 */
#include "compose/composeoptions.h"

#include "compose/composedestination.h"
#include "compose/composeoptionreader.h"
#include "compose/composeoptiontable.h"
#include "compose/inputlist.h"
#include "picture/pictureformats.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// What the whole command line said beyond each option's own value.
struct Seen
{
    QStringList options;   // by their names in the table
    QString captionOption; // the first option, as typed, that acts on the caption alone
    bool has(const char *name) const { return options.contains(QLatin1String(name)); }
};

QString readOption(ComposeOptionReader &reader, const ComposeOption &option, ParsedCompose &parsed)
{
    const QString &typed = reader.name();
    // A switch written as "--bold=x" is refused rather than having its value silently dropped.
    if (option.value == OptionValue::None) {
        if (reader.hasInlineValue())
            return QCoreApplication::translate("Compose", "%1 不带值").arg(typed);
        return option.read(typed, QString(), parsed);
    }
    if (!reader.takeValue())
        return QCoreApplication::translate("Compose", "%1 缺少值").arg(typed);
    // takeValue can give an empty string from "--name=" or an empty next argument; only NonEmpty
    // options reject it, so --text "" is accepted.
    if (option.value == OptionValue::NonEmpty && reader.value().isEmpty())
        return QCoreApplication::translate("Compose", "%1 的值不能为空").arg(typed);
    return option.read(typed, reader.value(), parsed);
}

QString readArgument(ComposeOptionReader &reader, ParsedCompose &parsed, Seen &seen)
{
    if (!reader.isOption()) {
        parsed.options.inputs.append(reader.name());
        return {};
    }
    const ComposeOption *option = findComposeOption(reader.name());
    if (!option)
        return QCoreApplication::translate("Compose", "未知选项：%1").arg(reader.name());
    // Stored under the table's long name, so -r and --recursive count as the same option.
    seen.options << QLatin1String(option->name);
    if (seen.captionOption.isEmpty() && option->shapesCaption)
        seen.captionOption = reader.name();
    return readOption(reader, *option, parsed);
}

QString readListedInputs(ComposeOptions &options, const InputListReader &readList)
{
    // Both would read standard input, so the clash is refused before anything is read.
    if (options.filesFrom == QLatin1String("-") && options.inputs.contains(QStringLiteral("-")))
        return QCoreApplication::translate(
            "Compose", "--files-from - 已从标准输入读列表，不能再从标准输入（-）读图片");
    // With no reader supplied, the list counts as unreadable and that error is reported.
    const InputList list =
        readList ? readList(options.filesFrom) : InputList{{}, QStringLiteral("no reader")};
    if (!list.error.isEmpty())
        return QCoreApplication::translate("Compose", "无法读取 --files-from 的列表 %1：%2")
            .arg(options.filesFrom == QLatin1String("-")
                     ? QCoreApplication::translate("Compose", "标准输入")
                     : QDir::toNativeSeparators(options.filesFrom),
                 list.error);
    // Listed inputs go after those given on the command line.
    options.inputs << splitInputList(list.bytes, options.listSeparatedByNul);
    return {};
}

QString checkCombinations(ParsedCompose &parsed, const Seen &seen)
{
    if (!seen.has("--text"))
        return QCoreApplication::translate("Compose", "缺少 --text（要写在图片上的文字）");
    if (seen.has("--stroke-width") && !seen.has("--stroke"))
        return QCoreApplication::translate("Compose",
                                           "--stroke-width 需要与 --stroke 颜色一起使用");
    if (seen.has("--null") && !seen.has("--files-from"))
        return QCoreApplication::translate("Compose", "-0 只用于 --files-from 的列表");
    // --stroke alone gets the default width; the check above already refused a width given without
    // a colour.
    if (seen.has("--stroke") && !seen.has("--stroke-width"))
        parsed.options.recipe.style.strokeWidth = CaptionStyle::defaultStrokeWidth;
    return {};
}

void finish(ParsedCompose &parsed, const Seen &seen, const InputListReader &readList)
{
    // Each later step runs only while there is no error, so only the first problem is reported.
    parsed.error = checkCombinations(parsed, seen);
    if (parsed.ok() && seen.has("--files-from"))
        parsed.error = readListedInputs(parsed.options, readList);
    if (parsed.ok())
        parsed.error = checkDestination(parsed.options);
    // Warns only when some caption option was given; --text "" on its own is silent.
    if (parsed.ok() && parsed.options.recipe.text.isEmpty() && !seen.captionOption.isEmpty())
        parsed.warnings << QCoreApplication::translate("Compose",
                                                       "--text 是空的，%1 等文字选项不起作用")
                               .arg(seen.captionOption);
}

} // namespace

bool isWritableExtension(const QString &extension)
{
    static const QStringList writable = writableExtensions();
    return writable.contains(extension);
}

ParsedCompose parseComposeArguments(const QStringList &arguments, const InputListReader &readList)
{
    ParsedCompose parsed;
    Seen seen;
    ComposeOptionReader reader(arguments);
    // Stops at the first error; the remaining arguments are not read.
    while (parsed.ok() && reader.next())
        parsed.error = readArgument(reader, parsed, seen);
    // With --help or --version the later checks are skipped, so "compose --help" needs no --text.
    if (!parsed.help && !parsed.version && parsed.ok())
        finish(parsed, seen, readList);
    return parsed;
}

bool composeAsksForVerbose(const QStringList &arguments)
{
    ComposeOptionReader reader(arguments);
    while (reader.next()) {
        const ComposeOption *option =
            reader.isOption() ? findComposeOption(reader.name()) : nullptr;
        // Options that take a value swallow it here, so a value spelled "--verbose" is not taken
        // for the switch. Failures to find a value are ignored; the full parse reports them.
        if (option && option->value != OptionValue::None)
            reader.takeValue();
        else if (option && QLatin1String(option->name) == QLatin1String("--verbose"))
            return true;
    }
    return false;
}
