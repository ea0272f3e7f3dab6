#include "compose/composeplan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// One spelling per file, so "a/../x.jpg", "./x.jpg" and a link to it agree.
QString identity(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

QString outputNameFor(const QString &input, const QString &extension)
{
    const QFileInfo info(input);
    if (extension.isEmpty())
        return info.fileName();
    return info.completeBaseName() + QLatin1Char('.') + extension;
}

std::vector<ComposeTask> planCompose(const ComposeOptions &options)
{
    if (!options.output.isEmpty())
        return {ComposeTask{options.inputs.value(0), options.output, {}}};
    QHash<QString, QString> inputs; // identity -> input as given
    for (const QString &input : options.inputs)
        inputs.insert(identity(input), input);
    QHash<QString, QString> outputs; // identity -> the input that claimed it
    std::vector<ComposeTask> tasks;
    const QDir folder(options.outDir);
    for (const QString &input : options.inputs) {
        ComposeTask task{input, folder.filePath(outputNameFor(input, options.extension)), {}};
        const QString key = identity(task.output);
        if (inputs.contains(key))
            task.refusal = QCoreApplication::translate("Compose", "输出 %1 会覆盖输入图片，已跳过")
                               .arg(QDir::toNativeSeparators(task.output));
        else if (outputs.contains(key))
            task.refusal =
                QCoreApplication::translate("Compose", "输出 %1 与 %2 的输出同名，已跳过")
                    .arg(QDir::toNativeSeparators(task.output),
                         QDir::toNativeSeparators(outputs.value(key)));
        else
            outputs.insert(key, input);
        tasks.push_back(task);
    }
    return tasks;
}
