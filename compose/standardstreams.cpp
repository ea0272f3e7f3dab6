/*
 * Handles the process's standard streams: it reopens closed descriptors on the null device, reads
 * standard input whole in binary up to a limit, and writes a picture with a flush and error check.
 * Failures come back as translated text rather than as exceptions. An empty error, or an empty
 * returned string, means success.
 */
#include "compose/standardstreams.h"

#include "picture/pictureloader.h"
#include "picture/saveerror.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <new>

#include <fcntl.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

void useBinaryMode(std::FILE *stream)
{
#ifdef Q_OS_WIN
    // In text mode the C runtime would translate line endings inside the picture bytes.
    _setmode(_fileno(stream), _O_BINARY);
#else
    Q_UNUSED(stream);
#endif
}

QString tooMuchInput(qint64 limit)
{
    return QCoreApplication::translate(
               "Compose", "标准输入的数据超过了 %1 MB，比本程序能打开的最大图片还大，没有读取")
        .arg(limit / (1024 * 1024));
}

} // namespace

void keepStandardStreamsOpen()
{
#ifndef Q_OS_WIN
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        // Only a descriptor that fcntl reports as not open (EBADF) is filled; open ones are left
        // as they are.
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            // open() takes the lowest free number, which is this one.
            const int opened = open("/dev/null", O_RDONLY);
            // Earlier turns have already filled the lower numbers, so opened should equal stream;
            // any other number is closed rather than kept.
            if (opened >= 0 && opened != stream)
                close(opened);
        }
    }
#endif
}

qint64 standardInputLimit()
{
    // Four bytes a pixel for the largest picture, plus one mebibyte for its headers.
    return maxPicturePixels * 4 + 1024 * 1024;
}

StandardInput readStandardInput(std::FILE *stream, qint64 limit)
{
    useBinaryMode(stream);
    StandardInput input;
    try {
        constexpr qsizetype chunk = 1024 * 1024;
        for (;;) {
            const qsizetype had = input.bytes.size();
            // This is checked before each read, so exactly limit bytes are still accepted, while a
            // larger input is refused once what was read passes limit.
            if (had > limit) {
                input = {{}, tooMuchInput(limit)};
                break;
            }
            // The buffer grows by a chunk, then shrinks to what fread returned; a short read means
            // end of file or an error, and the ferror check below tells them apart.
            input.bytes.resize(had + chunk);
            const size_t got = std::fread(input.bytes.data() + had, 1, size_t(chunk), stream);
            input.bytes.resize(had + qsizetype(got));
            if (got < size_t(chunk))
                break;
        }
    } catch (const std::bad_alloc &) {
        // Reached when resize cannot get the memory for another chunk; the bytes already read are
        // dropped too.
        input = {{}, QCoreApplication::translate("Compose", "内存不足，无法读取标准输入")};
    }
    if (input.error.isEmpty() && std::ferror(stream))
        input = {{}, QCoreApplication::translate("Compose", "读取标准输入时出错")};
    return input;
}

QString writePicture(std::FILE *stream, const QByteArray &bytes)
{
    useBinaryMode(stream);
    // errno is reset so that the reason read after a failed write or flush belongs to this call.
    errno = 0;
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    const bool flushed = std::fflush(stream) == 0;
    if (written == size_t(bytes.size()) && flushed && !std::ferror(stream))
        return {};
    const int reason = errno;
    // Clearing the error flag keeps this failure from showing up in a later call's ferror check.
    std::clearerr(stream);
    if (reason == EBADF) // closed when the program started, or opened only for reading
        return QCoreApplication::translate("Compose", "标准输出已关闭，图片没有写出");
    return saveErrorText(reason, QFileDevice::WriteError);
}
