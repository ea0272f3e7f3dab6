#pragma once

// libjpeg as the coefficient path uses it: its header, an error manager that
// turns libjpeg's fatal errors into a return value, and memory sources and
// destinations over Qt's byte arrays.

#include <QByteArray>
#include <QImage>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared first

#include <jpeglib.h>

// Qt's 32-bit pixels as bytes in memory, so libjpeg reads and writes them
// directly (an encoder ignores the alpha byte; a decoder sets it opaque).
constexpr J_COLOR_SPACE qtPixelBytes =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Hands every row of a picture to a started compression whose input
// components and colour space describe the picture's pixels.
void writeRows(j_compress_ptr info, const QImage &pixels);

struct JpegErrors : jpeg_error_mgr
{
    std::jmp_buf jump;

    // Installs these on an object before jpeg_create_*.
    jpeg_error_mgr *install();
    // Whether libjpeg met damaged data it decoded past (a file cut short, say).
    bool sawWarning() const { return num_warnings > 0; }
};

// Runs libjpeg calls; false when libjpeg gave up on a fatal error. The work
// must hold nothing with a destructor while it calls libjpeg: an error jumps
// straight back here, past it.
template <typename Work> bool tryJpeg(JpegErrors &errors, Work &&work)
{
    if (setjmp(errors.jump))
        return false;
    work();
    return true;
}

// Compresses into bytes: `work` gets a created compression whose
// destination collects them (`reserve` a first guess at their size) and sets
// it up, writes and finishes it. Empty when libjpeg gives up. As with
// tryJpeg, the work must hold nothing with a destructor.
template <typename Work> QByteArray compressToBytes(qsizetype reserve, Work &&work);

// Reads compressed data from bytes that outlive the decompression, a piece
// at a time as Qt's reader does from a file.
void readJpegFrom(j_decompress_ptr info, const QByteArray &bytes);

// Collects compressed data in a byte array; reserve is a first guess at its size.
class JpegByteDestination
{
public:
    void install(j_compress_ptr info, qsizetype reserve);
    // The bytes written, once jpeg_finish_compress has returned.
    QByteArray take();

private:
    struct Manager : jpeg_destination_mgr
    {
        JpegByteDestination *owner;
    };
    static void start(j_compress_ptr info);
    static boolean grow(j_compress_ptr info);
    static void finish(j_compress_ptr info);
    bool resize(qsizetype bytes);

    Manager m_manager{};
    QByteArray m_bytes;
    qsizetype m_reserve = 0;
};

template <typename Work> QByteArray compressToBytes(qsizetype reserve, Work &&work)
{
    JpegErrors errors;
    jpeg_compress_struct info;
    info.err = errors.install();
    JpegByteDestination destination;
    const bool written = tryJpeg(errors, [&] {
        jpeg_create_compress(&info);
        destination.install(&info, reserve);
        work(&info);
    });
    jpeg_destroy_compress(&info);
    return written ? destination.take() : QByteArray();
}
