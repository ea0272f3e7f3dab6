#include "picture/picturesaver.h"

#include "picture/pictureformats.h"
#include "picture/webpcodec.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "picture/imageiomessages.h"
#include "picture/saveerror.h"

namespace {

// zlib level 1 (Qt maps 0..100 onto levels 0..9). Qt's default, level 6
// with every row filter tried, spends over 5 s on a 12-megapixel photo;
// level 1 takes well under one and the file is only about a sixth larger.
constexpr int pngCompression = 15;

SaveResult failure(const QString &reason)
{
    return {false, reason, PictureError::Other};
}

SaveResult outOfMemory()
{
    return {false, QCoreApplication::translate("Picture", "内存不足，图片没有保存"),
            PictureError::OutOfMemory};
}

// A file system mounted read-only refuses every write, whatever the
// permissions say; the user should not go looking for a protected file.
bool onReadOnlyDisk(const QFileInfo &info)
{
    const QStorageInfo disk(info.exists() ? info.absoluteFilePath() : info.absolutePath());
    return disk.isValid() && disk.isReadOnly();
}

// Checked first because QSaveFile replaces a read-only file happily (the
// rename only needs the folder to be writable) and its own reasons are
// English strerror texts.
QString refuseBeforeWriting(const QString &path)
{
    if (path.isEmpty())
        return QCoreApplication::translate("Picture", "没有指定文件名");
    const QFileInfo info(path);
    if (info.isDir())
        return QCoreApplication::translate("Picture", "这是一个文件夹的名字，不能保存为图片");
    if (!info.absoluteDir().exists())
        return QCoreApplication::translate("Picture", "文件夹不存在，图片没有保存");
    if (info.exists() && !info.isFile())
        return QCoreApplication::translate("Picture", "这不是普通文件，不能覆盖");
    if (onReadOnlyDisk(info))
        return QCoreApplication::translate("Picture", "磁盘是只读的，图片没有保存");
    if (info.exists() && !info.isWritable())
        return QCoreApplication::translate("Picture", "文件是只读的，没有写入权限，图片没有保存");
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QCoreApplication::translate("Picture", "没有在这个文件夹里写入的权限，图片没有保存");
    return {};
}

// JPEG files are made in memory (see encodePictureFile); these two are
// written as they are encoded.
void configure(QImageWriter &writer, SaveFormat format)
{
    switch (format) {
    case SaveFormat::Jpeg:
    case SaveFormat::WebP:
        break;
    case SaveFormat::Png:
        writer.setFormat("png");
        writer.setCompression(pngCompression);
        break;
    case SaveFormat::Bmp:
        writer.setFormat("bmp"); // Qt writes RGB32 as a 24-bit Windows bitmap
        break;
    }
}

// A disk that takes only part of a write fails it without saying why;
// one more byte, written to the temporary file that is dropped anyway,
// makes the system tell (no space left, the file too large, ...).
int reasonForFailedWrite(QSaveFile &file, int savedErrno)
{
#ifndef Q_OS_WIN
    if (savedErrno == 0 && file.handle() >= 0 && ::write(file.handle(), "", 1) < 0)
        return errno;
#else
    Q_UNUSED(file);
#endif
    return savedErrno;
}

SaveResult abandon(QSaveFile &file, int savedErrno)
{
    const int reason = reasonForFailedWrite(file, savedErrno);
    const QFileDevice::FileError qtError = file.error();
    file.cancelWriting();
    return failure(saveErrorText(reason, qtError));
}

// Asks the system to put the written bytes on the disk, so a file system
// that reports a lack of space only then (over a network, say) is heard
// before the old file is replaced. Windows' commit does this itself.
bool syncToDisk(QSaveFile &file)
{
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return true;
#else
    return file.handle() < 0 || ::fsync(file.handle()) == 0 || errno == EINVAL;
#endif
}

// The last bytes the writer produced may still sit in the file's buffer.
// QSaveFile::commit() writes them out too, but it renames the temporary
// file over the old one even when that write failed, leaving a cut-short
// picture in its place; so the tail is written and checked here, while the
// old file is still whole.
SaveResult replaceWithWritten(QSaveFile &file)
{
    errno = 0;
    while (file.bytesToWrite() > 0 && file.error() == QFileDevice::NoError) {
        if (!file.flush())
            break;
    }
    if (file.error() != QFileDevice::NoError)
        return abandon(file, errno);
    const qint64 written = file.pos();
    errno = 0;
    if (!syncToDisk(file))
        return abandon(file, errno);
    if (file.size() < written) // the disk kept less than it was given
        return abandon(file, ENOSPC);
    errno = 0;
    if (!file.commit())
        return failure(
            saveErrorText(errno, file.error())); // commit already dropped the temporary file
    return {true, {}};
}

// Qt's writers convert a picture in any other layout whole before writing
// it; converting here first lets a shortage of memory be told as such.
QImage writableLayout(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return image;
    default:
        return convertPicture(PictureStep::Save, image,
                              image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                      : QImage::Format_RGB32);
    }
}

} // namespace

SaveFormat saveFormatForName(const QString &path)
{
    const PictureFormatRow *row = formatRowForExtension(QFileInfo(path).suffix());
    if (!row || !row->writable())
        return SaveFormat::Bmp;
    switch (row->format) {
    case PictureFormat::Jpeg:
        return SaveFormat::Jpeg;
    case PictureFormat::Png:
        return SaveFormat::Png;
    case PictureFormat::WebP:
        return SaveFormat::WebP;
    default:
        return SaveFormat::Bmp;
    }
}

QString unwritableFormatName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (const PictureFormatRow *row = formatRowForExtension(suffix))
        return row->writable() ? QString() : QString::fromLatin1(row->name);
    // Formats the program does not read either, named after their extensions.
    static const struct
    {
        const char *suffix;
        const char *name;
    } others[] = {{"tif", "TIFF"}, {"tiff", "TIFF"}, {"jxl", "JPEG XL"},
                  {"ico", "ICO"},  {"svg", "SVG"},   {"psd", "PSD"}};
    for (const auto &format : others) {
        if (suffix == QLatin1String(format.suffix))
            return QString::fromLatin1(format.name);
    }
    return {};
}

SaveResult savePicture(const QImage &image, const QString &path)
{
    return savePicture(image, path, saveFormatForName(path));
}

SaveResult savePicture(const QImage &picture, const QString &path, SaveFormat format,
                       const JpegSettings &jpeg, const WebpEncoding &webp)
{
    if (picture.isNull())
        return failure(QCoreApplication::translate("Picture", "没有可保存的图片"));
    const QString refusal = refuseBeforeWriting(path);
    if (!refusal.isEmpty())
        return failure(refusal);
    const QImage image = writableLayout(picture);
    if (image.isNull())
        return outOfMemory();
    if (format == SaveFormat::WebP) {
        const EncodedJpeg encoded = encodePictureFile(image, format, jpeg, webp);
        if (encoded.bytes.isEmpty())
            return failure(encoded.error);
        return saveEncodedPicture(encoded.bytes, path);
    }
    if (format == SaveFormat::Jpeg) {
        ImageIoMessages messages;
        const EncodedJpeg encoded = encodeJpeg(image, jpeg);
        if (messages.sawMemoryShortage())
            return outOfMemory();
        if (encoded.bytes.isEmpty())
            return failure(encoded.error.isEmpty()
                               ? QCoreApplication::translate("Picture", "无法把图片编码为 JPEG")
                               : encoded.error);
        return saveEncodedPicture(encoded.bytes, path);
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(saveErrorText(errno, file.error()));
    QImageWriter writer(&file, QByteArray());
    configure(writer, format);
    errno = 0;
    ImageIoMessages messages;
    if (!writer.write(image)) {
        if (messages.sawMemoryShortage()) {
            file.cancelWriting();
            return outOfMemory();
        }
        return abandon(file, errno);
    }
    return replaceWithWritten(file);
}

SaveResult saveEncodedPicture(const QByteArray &bytes, const QString &path)
{
    const QString refusal = refuseBeforeWriting(path);
    if (!refusal.isEmpty())
        return failure(refusal);
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failure(saveErrorText(errno, file.error()));
    errno = 0;
    if (file.write(bytes) != bytes.size())
        return abandon(file, errno);
    return replaceWithWritten(file);
}

EncodedJpeg encodePictureFile(const QImage &image, SaveFormat format, const JpegSettings &jpeg,
                              const WebpEncoding &webp)
{
    if (image.isNull())
        return {};
    if (format == SaveFormat::Jpeg) {
        const QImage written = writableLayout(image);
        return written.isNull() ? EncodedJpeg{} : encodeJpeg(written, jpeg);
    }
    if (format == SaveFormat::WebP) {
#ifdef MORVANE_WITH_WEBP
        QString error;
        QByteArray bytes = encodeWebp(image, webp, &error);
        return {std::move(bytes), error, webp.quality};
#else
        Q_UNUSED(webp);
        return {};
#endif
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArray());
    configure(writer, format);
    if (!writer.write(image))
        return {};
    return {bytes, {}, 0};
}

QByteArray encodePicture(const QImage &image, SaveFormat format, const JpegSettings &jpeg)
{
    return encodePictureFile(image, format, jpeg).bytes;
}
