/*
 * Before the batch starts, finds the first input that an area crop does not fit and returns the
 * message naming it. The result is empty when every measured picture fits.
 */
#include "compose/cropcheck.h"

#include "picture/picturecut.h"
#include "picture/picturefootprint.h"

#include <QCoreApplication>
#include <QDir>

QString cropOutsideAnyPicture(const CropGeometry &crop, const std::vector<ComposeTask> &tasks)
{
    if (crop.kind != CropGeometry::Kind::Area)
        return {};
    for (const ComposeTask &task : tasks) {
        // Standard input cannot be measured ahead and refused tasks are never read. Pictures whose
        // size cannot be read are skipped here too.
        if (task.input == QLatin1String("-") || !task.refusal.isEmpty())
            continue;
        const QSize size = uprightPictureSize(task.input);
        if (!size.isValid())
            continue;
        const QString refusal = cutRefusal(crop.area, size);
        if (!refusal.isEmpty())
            return QCoreApplication::translate("Compose", "--crop 不适用于 %1：%2")
                .arg(QDir::toNativeSeparators(task.input), refusal);
    }
    return {};
}
