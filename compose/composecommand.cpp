#include "compose/composecommand.h"

#include "caption/fontfaces.h"
#include "compose/composebatch.h"
#include "compose/composeoptions.h"
#include "compose/composeplan.h"
#include "compose/console.h"
#include "language/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int allWritten = 0;
constexpr int someFailed = 1;
constexpr int badArguments = 2;

// On X11 and Wayland only the offscreen platform both needs no display and
// draws text with the system's fonts (the minimal one has no fonts unless
// told to), so it is used whatever the environment asks for, keeping any
// options given to it. Windows' own platform needs no display, and only it
// knows the system's fonts there (offscreen would look for fonts beside
// Qt), so captions come out as the window draws them; an explicit choice is
// still honoured.
void chooseComposePlatform()
{
#ifndef Q_OS_WIN
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

// A progress line that rewrites itself only makes sense on a terminal.
bool errorsGoToTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

void write(FILE *stream, const QString &text)
{
    writeText(stream, text);
}

ComposeConsole standardConsole()
{
    ComposeConsole console;
    console.out = [](const QString &text) { write(stdout, text); };
    console.err = [](const QString &text) { write(stderr, text); };
    if (errorsGoToTerminal())
        console.progress = [](int done, int total) {
            write(
                stderr,
                QLatin1Char('\r') +
                    QCoreApplication::translate("Compose", "正在处理 %1/%2").arg(done).arg(total));
            if (done == total)
                write(stderr, QStringLiteral("\r\x1b[K"));
        };
    return console;
}

int report(const std::vector<ComposeTask> &tasks, const std::vector<ComposeOutcome> &outcomes,
           const ComposeConsole &console)
{
    int failed = 0;
    for (size_t i = 0; i < tasks.size(); ++i) {
        const QString input = QDir::toNativeSeparators(tasks[i].input);
        if (!outcomes[i].warning.isEmpty())
            console.err(QCoreApplication::translate("Compose", "警告：%1：%2\n")
                            .arg(input, outcomes[i].warning));
        if (outcomes[i].written)
            continue;
        ++failed;
        console.err(
            QCoreApplication::translate("Compose", "失败：%1：%2\n").arg(input, outcomes[i].error));
    }
    const int written = int(tasks.size()) - failed;
    console.err(QCoreApplication::translate("Compose", "已完成 %1 个，失败 %2 个\n")
                    .arg(written)
                    .arg(failed));
    return failed == 0 ? allWritten : someFailed;
}

} // namespace

bool isComposeCommand(int argc, char **argv)
{
    return argc >= 2 && std::strcmp(argv[1], "compose") == 0;
}

int runCompose(int argc, char **argv)
{
    const QStringList arguments = programArguments(argc, argv).mid(2);
    useParentConsole();
    chooseComposePlatform();
    // Qt must not take a file named like one of its own options ("-reverse").
    int applicationArgc = 1;
    char *applicationArgv[] = {argv[0], nullptr};
    QGuiApplication application(applicationArgc, applicationArgv);
    installFontSubstitutions();
    const Translations translations(languageForThisRun());
    return composeCommand(arguments, standardConsole());
}

int composeCommand(const QStringList &arguments, const ComposeConsole &console)
{
    const ParsedCompose parsed = parseComposeArguments(arguments);
    if (parsed.help) {
        console.out(composeUsage());
        return allWritten;
    }
    if (!parsed.ok()) {
        console.err(QCoreApplication::translate(
                        "Compose", "morvane compose：%1\n用 morvane compose --help 查看用法。\n")
                        .arg(parsed.error));
        return badArguments;
    }
    const ComposeOptions &options = parsed.options;
    if (!options.outDir.isEmpty() && !QDir().mkpath(options.outDir)) {
        console.err(
            QCoreApplication::translate("Compose", "morvane compose：无法创建输出文件夹 %1\n")
                .arg(QDir::toNativeSeparators(options.outDir)));
        return someFailed;
    }
    const std::vector<ComposeTask> tasks = planCompose(options);
    const auto outcomes = composeAll(options.caption, options.gray, tasks, console.progress);
    return report(tasks, outcomes, console);
}
