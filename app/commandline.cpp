/*
 * Turns the program's arguments into a CommandLine. parseCommandLine runs a QCommandLineParser
 * that knows help and version, plus the options QApplication takes, registered but hidden. It
 * answers either with an Exit, carrying printed text and a status, or with an OpenWindow naming at
 * most one picture. finishWithoutWindow prints an Exit's texts and returns its status.
 * openPictureWhenShown defers the picture's opening until control reaches the event loop.
 */
#include "app/commandline.h"

#include "app/mainwindow.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

// The status of every refused command line, apart from the 0 that help and version return.
constexpr int usageErrorStatus = 2;

QString helpText()
{
    return QCoreApplication::translate(
        "CommandLine",
        "用法：morvane [选项] [图片]\n"
        "      morvane compose --text 文字 [选项] 输入图片...\n"
        "Morvane 头像加字：在头像图片上加上文字。\n"
        "\n"
        "选项：\n"
        "  -h, --help     显示这段帮助并退出\n"
        "  -v, --version  显示版本号并退出\n"
        "      --verbose  同时显示 Qt 和图片解码库的诊断信息\n"
        "\n"
        "参数：\n"
        "  图片           启动后打开的图片（JPEG、BMP、PNG 或 GIF）\n"
        "\n"
        "命令：\n"
        "  compose        不开窗口，在一批图片上写字（裁剪、缩放、写字、黑白、保存）；\n"
        "                 选项和例子见 morvane compose --help\n");
}

// QApplication takes these for itself once it is created; without them here
// "morvane -style fusion photo.jpg" would be refused as a usage error.
void acceptQtOptions(QCommandLineParser &parser)
{
    // Each name here is registered as taking a value, so in "-style fusion photo.jpg" the option
    // consumes fusion and only photo.jpg stays positional.
    const char *withValue[] = {"platform",        "platformpluginpath",
                               "platformtheme",   "plugin",
                               "qwindowgeometry", "qwindowicon",
                               "qwindowtitle",    "geometry",
                               "title",           "display",
                               "session",         "style",
                               "stylesheet",      "name",
                               "qmljsdebugger"};
    // These take no value, so a word after one of them stays a positional argument.
    const char *flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char *name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The caller passes an empty string for whichever stream gets nothing.
CommandLine exitWith(int status, const QString &output, const QString &error)
{
    CommandLine result;
    result.action = CommandLine::Action::Exit;
    result.exitStatus = status;
    result.output = output;
    result.error = error;
    return result;
}

// A usage error writes only to standard error, with status 2, and sets the problem in a fixed line
// that points to --help.
CommandLine usageError(const QString &problem)
{
    return exitWith(
        usageErrorStatus, QString(),
        QCoreApplication::translate("CommandLine", "morvane：%1\n运行 morvane --help 查看用法。\n")
            .arg(problem));
}

// The parser reports names without their dashes; the message shows what
// was typed.
QString asTyped(const QString &name, const QStringList &arguments)
{
    // The first argument whose part before any '=' matches the name with one or two dashes wins,
    // so an unknown "fo" typed as "--fo=1" is reported as "--fo".
    for (const QString &argument : arguments) {
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        if (option == QLatin1Char('-') + name || option == QLatin1String("--") + name)
            return option;
    }
    // When nothing matches, the two-dash form is used.
    return QLatin1String("--") + name;
}

// A desktop entry's %f gives a path, but some launchers still pass a URL.
QString pathOf(const QString &argument)
{
    if (argument.startsWith(QLatin1String("file://")))
        return QUrl(argument).toLocalFile();
    return argument;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words ("-style"), not bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Each option has a short and a long spelling, so isSet answers for either one.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    acceptQtOptions(parser);

    // parse, not process: a failure comes back here instead of the parser printing and exiting, so
    // the message takes this program's form.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // An unknown option gets a message naming it as typed; any other failure, such as -style
        // with no value after it, uses the parser's own text.
        if (!unknown.isEmpty())
            return usageError(QCoreApplication::translate("CommandLine", "未知选项 %1")
                                  .arg(asTyped(unknown.constFirst(), arguments)));
        return usageError(parser.errorText());
    }
    // Help is checked before version, so with both given only the help is printed, and either one
    // wins over any pictures named.
    if (parser.isSet(help))
        return exitWith(0, helpText(), QString());
    if (parser.isSet(version))
        return exitWith(0, QStringLiteral("Morvane " MORVANE_VERSION_TEXT "\n"), QString());

    const QStringList pictures = parser.positionalArguments();
    // Two or more positional arguments are refused and their count reported, rather than the first
    // being opened.
    if (pictures.size() > 1)
        return usageError(
            QCoreApplication::translate("CommandLine", "一次只能打开一张图片，却给了 %1 个")
                .arg(pictures.size()));
    CommandLine result;
    // With no picture, picture stays empty and action stays at the default OpenWindow.
    if (!pictures.isEmpty())
        result.picture = pathOf(pictures.constFirst());
    return result;
}

QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    // Each argument is decoded from the local 8-bit encoding, as the system passed it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int finishWithoutWindow(const CommandLine &commandLine)
{
    // An empty text prints nothing, and both texts go out as UTF-8 whatever the locale.
    std::fputs(commandLine.output.toUtf8().constData(), stdout);
    std::fputs(commandLine.error.toUtf8().constData(), stderr);
    // Standard output is flushed so its text is out before the status goes back.
    std::fflush(stdout);
    return commandLine.exitStatus;
}

void openPictureWhenShown(MainWindow &window, const QString &picture)
{
    if (picture.isEmpty())
        return;
    // A zero-delay timer fires once the event loop runs; the window is its context, so the call is
    // dropped if the window goes first, and the path is captured by value.
    QTimer::singleShot(0, &window, [&window, picture] { window.openPicture(picture); });
}
