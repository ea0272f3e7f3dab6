#include "compose/cropcheck.h"

#include "picture/picturecut.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

namespace {

// The size the loader will give: phone photos are turned upright by their
// EXIF orientation, which swaps the sides of a quarter turn.
QSize uprightSize(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        return stored.transposed();
    return stored;
}

} // namespace

QString cropOutsideAnyPicture(const QRect &crop, const std::vector<ComposeTask> &tasks)
{
    if (!crop.isValid())
        return {};
    for (const ComposeTask &task : tasks) {
        if (task.input == QLatin1String("-") || !task.refusal.isEmpty())
            continue;
        const QSize size = uprightSize(task.input);
        if (!size.isValid())
            continue;
        const QString refusal = cutRefusal(crop, size);
        if (!refusal.isEmpty())
            return QCoreApplication::translate("Compose", "--crop 不适用于 %1：%2")
                .arg(QDir::toNativeSeparators(task.input), refusal);
    }
    return {};
}
