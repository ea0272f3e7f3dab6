/*
 * Builds compose's help text from the option table. Each section gets its title, optional lines
 * before and after, and every option of that section in table order, each with its forms, its help
 * and its default. Help text starts at a fixed column, with an option's later lines indented to
 * it, and a wide character counts as two columns. The full help joins the short usage, the order
 * of the steps, the sections and the exit statuses with blank lines.
 */
#include "compose/composeusage.h"

#include "compose/composeoptiontable.h"
#include "picture/pictureformats.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Where the help of every option starts, in terminal columns.
constexpr int helpColumn = 23;

// A text of the tables below, in the user's language.
QString translated(const char *text)
{
    // Looks the text up in the "Compose" context when called, since the tables hold only the
    // untranslated source.
    return QCoreApplication::translate("Compose", text);
}

// Chinese characters take two columns of a terminal.
int columns(const QString &text)
{
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2e80 ? 2 : 1;
    return width;
}

// "-j N, --jobs N", as the help shows an option.
QString optionForms(const ComposeOption &option)
{
    const QString value =
        option.valueName ? QLatin1Char(' ') + translated(option.valueName) : QString();
    const QString name = QLatin1String(option.name) + value;
    // With a short name the value follows both forms, "-j N, --jobs N"; without one only the long
    // form is shown.
    return option.shortName ? QLatin1String(option.shortName) + value + QStringLiteral(", ") + name
                            : name;
}

QString describe(const ComposeOption &option)
{
    const QString indent(helpColumn, QLatin1Char(' '));
    QString help = translated(option.help);
    // The formats written come from the format table, not from the help's words.
    if (help.contains(QLatin1String("%1")))
        help = help.arg(writableExtensionNames());
    if (option.defaultValue)
        help += QLatin1Char('\n') + QCoreApplication::translate("Compose", "默认：%1")
                                        .arg(QString::fromUtf8(option.defaultValue));
    // Every line break, including the one before the default, is followed by the indent, so later
    // lines line up with the help column.
    help.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
    const QString forms = QStringLiteral("  ") + optionForms(option);
    const int used = columns(forms);
    // Forms narrower than the column are padded up to it: "  -j N, --jobs N" is 16 columns and
    // gets 7 spaces. Forms as wide or wider push the help onto its own indented line.
    const QString gap = used < helpColumn ? QString(helpColumn - used, QLatin1Char(' '))
                                          : QLatin1Char('\n') + indent;
    return forms + gap + help + QLatin1Char('\n');
}

// A section's title, what comes before its options and what comes after.
struct Section
{
    OptionSection section;
    const char *title;
    const char *before;
    const char *after;
};

// Sections are printed in this order, and an OptionSection not listed here would leave its options
// out of the help.
const Section sections[] = {
    {OptionSection::Caption, QT_TRANSLATE_NOOP("Compose", "文字："), nullptr, nullptr},
    {OptionSection::Picture, QT_TRANSLATE_NOOP("Compose", "图片："), nullptr, nullptr},
    {OptionSection::Files, QT_TRANSLATE_NOOP("Compose", "输入与输出："),
     QT_TRANSLATE_NOOP("Compose",
                       "  输入图片可以是文件、文件夹（取其中的图片，按名字排序）、\n"
                       "  通配符（如 \"photos/*.jpg\"），或 -（从标准输入读一张图片）。\n"),
     QT_TRANSLATE_NOOP("Compose", "  -o 不会覆盖输入图片；要覆盖请用 --in-place。\n")},
    {OptionSection::Run, QT_TRANSLATE_NOOP("Compose", "运行："), nullptr,
     QT_TRANSLATE_NOOP("Compose", "  在终端上运行时，标准错误上会显示进度；最后总会显示一行汇总"
                                  "（--quiet 时除外）。\n"
                                  "  消息只写到标准错误，标准输出只留给 -o - 的图片。\n")},
};

QString sectionText(const Section &section)
{
    QString text = translated(section.title) + QLatin1Char('\n');
    if (section.before)
        text += translated(section.before);
    // The whole table is scanned for each section, so options keep table order within their
    // section.
    for (const ComposeOption &option : composeOptionTable())
        if (option.section == section.section)
            text += describe(option);
    if (section.after)
        text += translated(section.after);
    return text;
}

} // namespace

QString composeShortUsage()
{
    return QCoreApplication::translate(
        "Compose",
        "用法：morvane compose --text 文字 [选项] -o 输出文件 输入图片\n"
        "      morvane compose --text 文字 [选项] --out-dir 输出文件夹 输入图片或文件夹...\n"
        "      morvane compose --text 文字 [选项] --in-place 输入图片...\n");
}

QString composeUsage()
{
    QStringList parts = {composeShortUsage() +
                         QCoreApplication::translate(
                             "Compose",
                             "\n"
                             "和窗口一样在头像上写字，不需要显示器。每张图片依次经过：\n"
                             "裁剪（--crop）、缩放（--resize）、写字、转为黑白（--gray）、保存。\n"
                             "写字的位置和字号都以裁剪、缩放后的图片像素为准。\n")};
    for (const Section &section : sections)
        parts << sectionText(section);
    parts << QCoreApplication::translate("Compose", "退出状态：\n"
                                                    "  0  全部写出\n"
                                                    "  1  有图片失败（其他图片照常写出）\n"
                                                    "  2  参数错误，没有读写任何图片\n");
    return parts.join(QLatin1Char('\n'));
}
