/*
 * Decides, before any picture is read, where each input of a compose call is written and in which
 * format. planCompose picks one of three ways: a single -o output, each input written back over
 * itself with --in-place, or one file per input below --out-dir. It refuses the whole call when
 * there are no inputs or when -o meets several. Every comparison of paths goes through identity,
 * so two spellings of one file collide. A refusal on a task skips that file alone, while the
 * plan's error stops the call.
 */
#include "compose/composeplan.h"

#include "picture/pictureformats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// "-" stands for standard input as an input and for standard output as -o, and it is never passed
// to identity.
const QString standardStream = QStringLiteral("-");

// One spelling per file, so "a/../x.jpg", "./x.jpg" and a link to it agree.
QString identity(const QString &path)
{
    const QFileInfo info(path);
    // An existing file is resolved through links and dots to its canonical path.
    if (info.exists())
        return info.canonicalFilePath();
    // A file not yet written has no canonical path, so its folder is resolved and the name
    // appended, letting an output about to be created still match. When the folder is missing too,
    // canonicalPath is empty and the plain absolute path is used.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A file output takes its format from its own name. Standard output has no name, so one is made
// from --format: with no --format, -o - is written in the format of "picture.png".
SaveFormat formatFor(const QString &output, const QString &extension)
{
    if (output != standardStream)
        return saveFormatForName(output);
    return saveFormatForName(QStringLiteral("picture.") +
                             (extension.isEmpty() ? QStringLiteral("png") : extension));
}

ComposePlan planSingle(const ComposeOptions &options, const ComposeInput &input)
{
    ComposePlan plan;
    const QString &output = options.output;
    // Only two real files are compared; standard input and standard output never clash.
    if (input.path != standardStream && output != standardStream &&
        identity(input.path) == identity(output))
        plan.error = QCoreApplication::translate(
                         "Compose", "-o %1 就是输入图片，不会覆盖它；要覆盖输入图片请用 --in-place")
                         .arg(native(output));
    // The task is pushed even when the error is set, because a set error refuses the whole plan
    // anyway.
    plan.tasks.push_back({input.path, output, formatFor(output, options.extension), {}});
    return plan;
}

ComposeTask inPlaceTask(const ComposeInput &input)
{
    // The file is written back in the format its own name implies; the refusal below is set when
    // its suffix, lowered, is not a writable extension.
    ComposeTask task{input.path, input.path, saveFormatForName(input.path), {}};
    const QString suffix = QFileInfo(input.path).suffix();
    if (!isWritableExtension(suffix.toLower()))
        task.refusal = QCoreApplication::translate(
                           "Compose", "--in-place 不能按原格式写回这张图片：只能写出 %1")
                           .arg(writableExtensionNames());
    return task;
}

// A file named twice (directly and through its folder, say) is written once.
std::vector<ComposeTask> planInPlace(const std::vector<ComposeInput> &inputs)
{
    std::vector<ComposeTask> tasks;
    QHash<QString, QString> seen; // identity -> the input as first given
    for (const ComposeInput &input : inputs) {
        // Every input still gives a task, so tasks stay in input order. A later spelling of the
        // same file has any refusal from inPlaceTask replaced by the duplicate message, which
        // names the first spelling as given.
        ComposeTask task = inPlaceTask(input);
        const QString key = identity(input.path);
        if (seen.contains(key))
            task.refusal = QCoreApplication::translate("Compose", "与 %1 是同一个文件，已跳过")
                               .arg(native(seen.value(key)));
        else
            seen.insert(key, input.path);
        tasks.push_back(task);
    }
    return tasks;
}

std::vector<ComposeTask> planFolder(const ComposeOptions &options,
                                    const std::vector<ComposeInput> &inputs)
{
    // All inputs are collected first, so an output is refused even when it lands on an input
    // listed after it.
    QHash<QString, QString> given; // identity -> input as given
    for (const ComposeInput &input : inputs)
        given.insert(identity(input.path), input.path);
    QHash<QString, QString> outputs; // identity -> the input that claimed it
    std::vector<ComposeTask> tasks;
    const QDir folder(options.outDir);
    for (const ComposeInput &input : inputs) {
        // The output keeps the input's place below its folder: relative "trip/a.jpg" with
        // --out-dir out becomes out/trip/a.jpg, with its extension settled by outputNameFor.
        const QString output = folder.filePath(outputNameFor(input.relative, options.extension));
        ComposeTask task{input.path, output, saveFormatForName(output), {}};
        const QString key = identity(output);
        // Landing on an input is checked before clashing with an earlier output. A refused output
        // is not recorded, so the first input to claim a name keeps it.
        if (given.contains(key))
            task.refusal = QCoreApplication::translate("Compose", "输出 %1 会覆盖输入图片，已跳过")
                               .arg(native(output));
        else if (outputs.contains(key))
            task.refusal =
                QCoreApplication::translate("Compose", "输出 %1 与 %2 的输出同名，已跳过")
                    .arg(native(output), native(outputs.value(key)));
        else
            outputs.insert(key, input.path);
        tasks.push_back(task);
    }
    return tasks;
}

} // namespace

// With extension "webp", "trip/a.b.JPG" becomes "trip/a.b.webp": only the last suffix is replaced.
// A name with no suffix keeps its whole name, so "README" with "png" gives "README.png".
QString outputNameFor(const QString &relative, const QString &extension)
{
    const QFileInfo info(relative);
    // A file directly in its folder has path ".", which adds no prefix.
    const QString folder =
        info.path() == QLatin1String(".") ? QString() : info.path() + QLatin1Char('/');
    if (extension.isEmpty() && isWritableExtension(info.suffix().toLower()))
        return folder + info.fileName();
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return folder + base + QLatin1Char('.') +
           (extension.isEmpty() ? QStringLiteral("png") : extension);
}

// The checks run in this order: an empty input list is reported first, then -o outranks
// --in-place, which outranks --out-dir. When neither -o nor --in-place is given, outDir is used as
// it stands.
ComposePlan planCompose(const ComposeOptions &options, const std::vector<ComposeInput> &inputs)
{
    ComposePlan plan;
    if (inputs.empty()) {
        plan.error = QCoreApplication::translate("Compose", "没有找到要处理的图片");
    } else if (!options.output.isEmpty() && inputs.size() > 1) {
        plan.error = QCoreApplication::translate(
                         "Compose", "-o 只能用于一张输入图片（展开后有 %1 张），多张请用 --out-dir")
                         .arg(inputs.size());
    } else if (!options.output.isEmpty()) {
        plan = planSingle(options, inputs.front());
    } else if (options.inPlace) {
        plan.tasks = planInPlace(inputs);
    } else {
        plan.tasks = planFolder(options, inputs);
    }
    return plan;
}
