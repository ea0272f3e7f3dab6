#include "compose/cropcheck.h"

#include "picture/picturecut.h"
#include "picture/pictureloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

QString cropOutsideAnyPicture(const QRect &crop, const std::vector<ComposeTask> &tasks)
{
    if (!crop.isValid())
        return {};
    for (const ComposeTask &task : tasks) {
        if (task.input == QLatin1String("-") || !task.refusal.isEmpty())
            continue;
        QImageReader reader(task.input);
        reader.setAutoTransform(true);
        const QSize size = uprightSize(reader);
        if (!size.isValid())
            continue;
        const QString refusal = cutRefusal(crop, size);
        if (!refusal.isEmpty())
            return QCoreApplication::translate("Compose", "--crop 不适用于 %1：%2")
                .arg(QDir::toNativeSeparators(task.input), refusal);
    }
    return {};
}
