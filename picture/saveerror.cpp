/*
 * Turns the errno kept after a failed write, and Qt's file error, into a translated sentence
 * telling the user why the picture was not saved. Qt's ResourceError always wins; otherwise a
 * listed errno decides, and Qt's code covers the rest.
 */
#include "picture/saveerror.h"

#include <QCoreApplication>

#include <cerrno>

namespace {

// Returns empty text for any errno not listed, which tells the caller to fall back to Qt's code.
QString fromErrno(int savedErrno)
{
    switch (savedErrno) {
    // A full disk and, where the platform defines EDQUOT, an exhausted quota get the same text.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QCoreApplication::translate("Picture", "磁盘空间不足，图片没有保存");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("Picture", "没有写入权限，图片没有保存");
    case EROFS:
        return QCoreApplication::translate("Picture", "磁盘是只读的，图片没有保存");
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("Picture", "文件夹不存在，图片没有保存");
    case ENAMETOOLONG:
        return QCoreApplication::translate("Picture", "文件名太长，图片没有保存");
    case EINVAL:
    case EILSEQ:
        return QCoreApplication::translate("Picture", "文件名无效，图片没有保存");
    case EFBIG:
        return QCoreApplication::translate("Picture",
                                           "文件超过了系统允许的最大文件大小，图片没有保存");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QCoreApplication::translate("Picture", "文件正被占用，无法替换，图片没有保存");
    case EIO:
        return QCoreApplication::translate("Picture", "写入磁盘时出错，图片没有保存");
    default:
        return {};
    }
}

QString fromQt(QFileDevice::FileError qtError)
{
    switch (qtError) {
    case QFileDevice::ResourceError:
        return QCoreApplication::translate("Picture", "磁盘空间不足，图片没有保存");
    case QFileDevice::PermissionsError:
        return QCoreApplication::translate("Picture", "没有写入权限，图片没有保存");
    case QFileDevice::OpenError:
        return QCoreApplication::translate("Picture", "无法创建文件，图片没有保存");
    default:
        return QCoreApplication::translate("Picture", "写入文件失败，图片没有保存");
    }
}

} // namespace

QString saveErrorText(int savedErrno, QFileDevice::FileError qtError)
{
    // With errno EACCES and ResourceError, say, the disk-full text is still given.
    if (qtError == QFileDevice::ResourceError)
        return fromQt(qtError);
    const QString text = fromErrno(savedErrno);
    // An unlisted errno such as 0 leaves Qt's code to decide, and fromQt's default branch means
    // some text is always returned.
    return text.isEmpty() ? fromQt(qtError) : text;
}
