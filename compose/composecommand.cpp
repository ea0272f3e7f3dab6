#include "compose/composecommand.h"

#include "caption/fontfaces.h"
#include "compose/composebatch.h"
#include "compose/composeinputs.h"
#include "compose/composeoptions.h"
#include "compose/composeplan.h"
#include "compose/composereporter.h"
#include "compose/composeusage.h"
#include "compose/console.h"
#include "compose/cropcheck.h"
#include "language/translations.h"
#include "picture/imageiomessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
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

ComposeConsole standardConsole()
{
    ComposeConsole console;
    console.out = [](const QString &text) { writeText(stdout, text); };
    console.err = [](const QString &text) { writeText(stderr, text); };
    console.picture = [](const QByteArray &bytes) { return writePicture(stdout, bytes); };
    console.readInput = [] { return readStandardInput(stdin, standardInputLimit()); };
    if (errorsGoToTerminal())
        console.progress = [](const QString &line) {
            // Back to the line's start and clear it; an empty line just clears it.
            writeText(stderr, QStringLiteral("\r\x1b[K") + line);
        };
    return console;
}

// The --files-from list: a file, or standard input for "-".
InputListReader listReader(const ComposeConsole &console)
{
    return [&console](const QString &path) -> InputList {
        if (path == QLatin1String("-")) {
            if (!console.readInput)
                return {{}, QCoreApplication::translate("Compose", "标准输入不可读")};
            StandardInput input = console.readInput();
            return {std::move(input.bytes), input.error};
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {{}, file.errorString()};
        return {file.readAll(), {}};
    };
}

int refuse(const ComposeConsole &console, const QString &problem)
{
    console.err(QCoreApplication::translate(
                    "Compose", "morvane compose：%1\n用 morvane compose --help 查看用法。\n")
                    .arg(problem));
    return badArguments;
}

void warnAboutFont(const ComposeReporter &reporter, const ComposeRecipe &recipe)
{
    const QString &font = recipe.style.font.name;
    if (!recipe.text.isEmpty() && !isFontInstalled(font))
        reporter.warn(QCoreApplication::translate("Compose", "没有找到字体“%1”，改用“%2”")
                          .arg(font, resolvedFamily(font)));
}

// Settings that act on some formats only, said once when no file of the
// batch is written in one of them.
void warnAboutEncodingSettings(const ComposeReporter &reporter, const ComposeRecipe &recipe,
                               const std::vector<ComposeTask> &tasks)
{
    struct FormatSetting
    {
        bool asked;
        std::initializer_list<SaveFormat> actsOn;
        const char *warning;
    };
    const FormatSetting settings[] = {
        {recipe.quality > 0,
         {SaveFormat::Jpeg, SaveFormat::WebP},
         QT_TRANSLATE_NOOP("Compose", "--quality 只用于 JPEG 和 WebP 文件，这次没有要写的")},
        {recipe.maxBytes > 0,
         {SaveFormat::Jpeg},
         QT_TRANSLATE_NOOP("Compose", "--max-bytes 只用于 JPEG 文件，这次没有要写的 JPEG")},
        {recipe.lossless,
         {SaveFormat::WebP},
         QT_TRANSLATE_NOOP("Compose", "--lossless 只用于 WebP 文件，这次没有要写的 WebP")},
    };
    for (const FormatSetting &setting : settings) {
        const bool used =
            std::any_of(tasks.begin(), tasks.end(), [&setting](const ComposeTask &task) {
                return std::find(setting.actsOn.begin(), setting.actsOn.end(), task.format) !=
                       setting.actsOn.end();
            });
        if (setting.asked && !used)
            reporter.warn(QCoreApplication::translate("Compose", setting.warning));
    }
}

// Every folder below --out-dir, made before the first worker saves into it;
// -o, like any other tool, writes only into a folder that exists.
QString makeFolders(const ComposeOptions &options, const std::vector<ComposeTask> &tasks)
{
    if (options.outDir.isEmpty())
        return {};
    for (const ComposeTask &task : tasks) {
        if (task.output == QLatin1String("-") || !task.refusal.isEmpty())
            continue;
        const QString folder = QFileInfo(task.output).path();
        if (!QDir().mkpath(folder))
            return folder;
    }
    return {};
}

// Standard input is read once, before the batch starts; a task that reads
// it fails with the reason when it could not be read.
QByteArray readStandardInputFor(std::vector<ComposeTask> &tasks, const ComposeConsole &console)
{
    auto reader = std::find_if(tasks.begin(), tasks.end(), [](const ComposeTask &task) {
        return task.input == QLatin1String("-") && task.refusal.isEmpty();
    });
    if (reader == tasks.end() || !console.readInput)
        return {};
    StandardInput input = console.readInput();
    if (!input.error.isEmpty())
        reader->refusal = input.error;
    return std::move(input.bytes);
}

// A picture meant for standard output counts as written only once all of
// it got there.
void writeToStandardOutput(std::vector<ComposeOutcome> &outcomes, const ComposeConsole &console)
{
    for (ComposeOutcome &outcome : outcomes) {
        if (outcome.encoded.isEmpty() || !console.picture)
            continue;
        const QString failure = console.picture(outcome.encoded);
        if (failure.isEmpty())
            continue;
        outcome.written = false;
        outcome.error = QCoreApplication::translate("Compose", "无法写到标准输出：%1").arg(failure);
    }
}

// Everything decided before any picture is decoded; an error refuses the call.
ComposePlan checkedPlan(const ComposeOptions &options)
{
    ComposePlan plan = planCompose(options, expandInputs(options.inputs, options.recursive));
    if (plan.ok())
        plan.error = cropOutsideAnyPicture(options.recipe.crop, plan.tasks);
    return plan;
}

int runPlan(const ParsedCompose &parsed, const ComposePlan &plan, const ComposeConsole &console)
{
    const ComposeOptions &options = parsed.options;
    const ComposeReporter reporter(console, options);
    for (const QString &warning : parsed.warnings)
        reporter.warn(warning);
    warnAboutFont(reporter, options.recipe);
    warnAboutEncodingSettings(reporter, options.recipe, plan.tasks);
    const QString unmade = makeFolders(options, plan.tasks);
    if (!unmade.isEmpty()) {
        console.err(
            QCoreApplication::translate("Compose", "morvane compose：无法创建输出文件夹 %1\n")
                .arg(QDir::toNativeSeparators(unmade)));
        return someFailed;
    }
    std::vector<ComposeTask> tasks = plan.tasks;
    const QByteArray standardInput = readStandardInputFor(tasks, console);
    const BatchSettings settings{options.jobs, options.memoryBudget};
    std::vector<ComposeOutcome> outcomes =
        composeAll(options.recipe, tasks, settings, standardInput, reporter.progress());
    writeToStandardOutput(outcomes, console);
    return reporter.finish(tasks, outcomes) == 0 ? allWritten : someFailed;
}

// Where the word "compose" stands: first, or after the program's own
// --verbose ("morvane --verbose compose ..."); 0 when it is not there.
int composeWordAt(int argc, char **argv)
{
    int word = 1;
    while (word < argc && std::strcmp(argv[word], "--verbose") == 0)
        ++word;
    return word < argc && std::strcmp(argv[word], "compose") == 0 ? word : 0;
}

} // namespace

bool isComposeCommand(int argc, char **argv)
{
    return composeWordAt(argc, argv) > 0;
}

int runCompose(int argc, char **argv)
{
    const int word = composeWordAt(argc, argv);
    QStringList arguments = programArguments(argc, argv).mid(word + 1);
    // The program's own --verbose before the word means what compose's does.
    if (word > 1)
        arguments.prepend(QStringLiteral("--verbose"));
    quietQtMessages(composeAsksForVerbose(arguments));
    useParentConsole();
    keepStandardStreamsOpen();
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
    if (arguments.isEmpty()) {
        console.err(
            composeShortUsage() +
            QCoreApplication::translate("Compose", "用 morvane compose --help 查看全部选项。\n"));
        return badArguments;
    }
    const ParsedCompose parsed = parseComposeArguments(arguments, listReader(console));
    if (parsed.help) {
        console.out(composeUsage());
        return allWritten;
    }
    if (parsed.version) {
        console.out(QStringLiteral("Morvane " MORVANE_VERSION_TEXT "\n"));
        return allWritten;
    }
    if (!parsed.ok())
        return refuse(console, parsed.error);
    const ComposePlan plan = checkedPlan(parsed.options);
    if (!plan.ok())
        return refuse(console, plan.error);
    return runPlan(parsed, plan, console);
}
