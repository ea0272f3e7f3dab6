#include "picture/pictureloader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <new>

#include "picture/filebytes.h"
#include "picture/formatsniffer.h"
#include "picture/picturedecoder.h"

// Checked before opening: QFile::open on a named pipe waits for a writer
// forever, and Qt's own messages ("File not found") mislead for folders.
QString refusalBeforeOpening(const QString &path)
{
    if (path.isEmpty())
        return QCoreApplication::translate("Picture", "没有指定文件");
    const QFileInfo info(path);
    if (!info.exists() && path.contains(QChar::ReplacementCharacter)) {
        // Bytes that are not UTF-8 reach Qt as U+FFFD and no longer name the file.
        return QCoreApplication::translate(
            "Picture", "文件名含有无法识别的字符（不是 UTF-8 编码），无法按这个名字打开文件；"
                       "请把文件改名后再打开");
    }
    if (!info.exists())
        return QCoreApplication::translate("Picture", "文件不存在");
    if (info.isDir())
        return QCoreApplication::translate("Picture", "这是一个文件夹，不是图片文件");
    if (!info.isFile())
        return QCoreApplication::translate("Picture",
                                           "这不是普通文件（可能是管道或设备），不能作为图片打开");
    if (info.size() == 0)
        return QCoreApplication::translate("Picture", "文件是空的（0 字节），不是图片文件");
    if (!info.isReadable())
        return QCoreApplication::translate("Picture", "没有读取权限，无法打开这个文件");
    return {};
}

namespace {

QString openFailure(const QFile &file)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return QCoreApplication::translate("Picture", "没有读取权限，无法打开这个文件");
    case QFileDevice::ResourceError:
        return QCoreApplication::translate("Picture", "系统资源不足，无法打开文件");
    default:
        return QCoreApplication::translate("Picture", "无法打开文件");
    }
}

// The rest of an open file, or why not: a file too large for the memory
// left is told as such rather than ending the program.
QString readRest(QFile &file, QByteArray &bytes)
{
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc &) {
        return QCoreApplication::translate("Picture", "内存不足，无法读取这么大的文件");
    }
    if (file.error() != QFileDevice::NoError)
        return QCoreApplication::translate("Picture", "读取文件时出错");
    return {};
}

} // namespace

LoadedPicture LoadedPicture::failure(const QString &reason)
{
    LoadedPicture result;
    result.error = reason;
    result.errorKind = PictureError::Other;
    return result;
}

LoadedPicture LoadedPicture::outOfMemory()
{
    LoadedPicture result;
    result.error = QCoreApplication::translate("Picture", "内存不足，无法打开这么大的图片");
    result.errorKind = PictureError::OutOfMemory;
    return result;
}

QString incompletePictureWarning()
{
    return QCoreApplication::translate("Picture", "图片可能已损坏或不完整");
}

QString damagedPictureError()
{
    return QCoreApplication::translate("Picture", "图片已损坏，无法读取");
}

// A JPEG file is read whole and decoded from memory, which Qt's reader
// does without copying, and its bytes stay with the picture.
LoadedPicture loadPicture(const QString &path)
{
    const QString refusal = refusalBeforeOpening(path);
    if (!refusal.isEmpty())
        return LoadedPicture::failure(refusal);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadedPicture::failure(openFailure(file));
    if (sniffFormat(file.peek(sniffHeadBytes)).format != PictureFormat::Jpeg)
        return decodePicture(file);
    QByteArray bytes;
    const QString unread = readRest(file, bytes);
    if (!unread.isEmpty())
        return LoadedPicture::failure(unread);
    FileBytes device(std::move(bytes));
    LoadedPicture loaded = decodePicture(device);
    if (loaded.ok())
        loaded.jpegFile = device.bytes();
    return loaded;
}

PictureFile readPictureFile(const QString &path)
{
    const QString refusal = refusalBeforeOpening(path);
    if (!refusal.isEmpty())
        return {{}, refusal};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, openFailure(file)};
    PictureFile read;
    read.error = readRest(file, read.bytes);
    return read;
}

LoadedPicture decodePicture(QIODevice &device)
{
    if (!device.isOpen() || !device.isReadable())
        return LoadedPicture::failure(QCoreApplication::translate("Picture", "无法读取图片数据"));
    if (device.isSequential()) {
        // The marker walk and Qt's readers both need to seek back.
        QByteArray all = device.readAll();
        QBuffer buffer(&all);
        buffer.open(QIODevice::ReadOnly);
        return decodePicture(buffer);
    }
    return decodeSeekable(device);
}

QSize uprightSize(QImageReader &reader)
{
    const QSize stored = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        return stored.transposed();
    return stored;
}
