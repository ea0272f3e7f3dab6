#include "app/picturefiles.h"

#include "app/filecommands.h"

#include <QDir>
#include <QFileInfo>

void PictureFiles::cutFrom(quint64 cutOut, quint64 photo)
{
    const File *source = fileOf(photo);
    // The cut-out itself is in no file yet, whatever its photo was saved as.
    m_files[cutOut] = {source ? source->path : QString(), false};
}

const PictureFiles::File *PictureFiles::fileOf(quint64 picture) const
{
    const auto found = m_files.find(picture);
    return found == m_files.end() ? nullptr : &found->second;
}

QString PictureFiles::titlePath(const File &file)
{
    return file.path.isEmpty() ? tr("未命名") : file.path;
}

QString PictureFiles::saveStart(const File *file, const QString &saveFolder)
{
    if (!file || file->path.isEmpty())
        return saveFolder;
    return file->saved ? file->path : avatarNameFor(file->path);
}

QString PictureFiles::avatarNameFor(const QString &photoPath)
{
    const QFileInfo photo(photoPath);
    const QString suffix = photo.suffix();
    const bool writable = FileCommands::saveFilterFor(photoPath) >= 0;
    // A name without an extension has no base to take apart.
    const QString base = suffix.isEmpty() ? photo.fileName() : photo.completeBaseName();
    const QString name = tr("%1-头像.%2").arg(base, writable ? suffix : QStringLiteral("png"));
    return QDir(photo.path()).filePath(name);
}
