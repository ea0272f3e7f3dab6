/*
 * Picks which dropped or pasted local file to open. droppedLocalFiles gathers the local paths from
 * the MIME data, and droppedLocalFile, when there are several, opens each in turn to look for a
 * picture this program reads before falling back to the first.
 */
#include "app/droppedfile.h"

#include "picture/formatsniffer.h"
#include "picture/pictureloader.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace {

// Only an ordinary file is read: a named pipe would wait for a writer.
bool holdsReadablePicture(const QString &path)
{
    if (!refusalBeforeOpening(path).isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const PictureFormat format = sniffFormat(file.read(sniffHeadBytes)).format;
    return format != PictureFormat::Unknown && format != PictureFormat::Foreign;
}

} // namespace

QStringList droppedLocalFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files.append(url.toLocalFile());
    }
    return files;
}

QString droppedLocalFile(const QMimeData *data)
{
    const QStringList files = droppedLocalFiles(data);
    // A single file is returned without being opened, so its own refusal is what the person later
    // sees.
    if (files.size() > 1) {
        for (const QString &file : files) {
            if (holdsReadablePicture(file))
                return file;
        }
    }
    return files.value(0);
}
