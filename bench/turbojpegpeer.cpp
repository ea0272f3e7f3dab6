/*
 * Recodes and decodes JPEG files through libjpeg-turbo's TurboJPEG API. A TurboJpegPeer keeps one
 * decompressor, one compressor and two growing buffers for its lifetime. Recode reads the header
 * for the size, decodes into the reused BGRX pixel buffer, encodes at 4:2:0 into the reused output
 * buffer and writes the file. turboJpegSize and turboJpegDecode make a decompressor per call,
 * destroyed by unique_ptr on every return.
 */
#include "turbojpegpeer.h"

#include <QFile>

#include <turbojpeg.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int quality = 95; // our JPEG save's quality; both subsample colour 2x2

// A file that cannot be opened gives an empty array, which recode treats as failure.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Subsampling and colourspace are read only because the call needs somewhere to put them; true
// when the header parses.
bool readHeader(tjhandle decoder, const QByteArray &jpeg, int &width, int &height)
{
    int subsampling = 0, colourspace = 0;
    return tjDecompressHeader3(decoder, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                               (unsigned long)jpeg.size(), &width, &height, &subsampling,
                               &colourspace) == 0;
}

} // namespace

TurboJpegPeer::TurboJpegPeer() : m_decoder(tjInitDecompress()), m_encoder(tjInitCompress()) {}

TurboJpegPeer::~TurboJpegPeer()
{
    tjFree(m_encoded);
    tjDestroy(m_encoder);
    tjDestroy(m_decoder);
}

bool TurboJpegPeer::recode(const QString &input, const QString &output)
{
    const QByteArray jpeg = readAll(input);
    int width = 0, height = 0;
    if (jpeg.isEmpty() || !readHeader(m_decoder, jpeg, width, height))
        return false;
    // Four bytes a pixel for TJPF_BGRX: a 4000x3000 photo needs 48,000,000. The buffer only grows,
    // so a smaller photo after it reuses the same memory.
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (m_pixels.size() < bytes)
        m_pixels.resize(bytes);
    if (tjDecompress2(m_decoder, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                      (unsigned long)jpeg.size(), m_pixels.data(), width, width * 4, height,
                      TJPF_BGRX, 0) != 0)
        return false;
    // tjBufSize gives the largest possible output for this size at 4:2:0. That lets
    // TJFLAG_NOREALLOC keep the encoder inside m_encoded. encodedSize goes in as the capacity and
    // comes back as the bytes written.
    const unsigned long capacity = tjBufSize(width, height, TJSAMP_420);
    if (capacity > m_encodedCapacity) {
        tjFree(m_encoded);
        m_encoded = tjAlloc(int(capacity));
        m_encodedCapacity = capacity;
    }
    unsigned long encodedSize = m_encodedCapacity;
    if (tjCompress2(m_encoder, m_pixels.data(), width, width * 4, height, TJPF_BGRX, &m_encoded,
                    &encodedSize, TJSAMP_420, quality, TJFLAG_NOREALLOC) != 0)
        return false;
    // The file closes on every return path; a failed open leaves a null pointer and gives false.
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(qPrintable(output), "wb"), std::fclose);
    return file && std::fwrite(m_encoded, 1, encodedSize, file.get()) == encodedSize;
}

QSize turboJpegSize(const QByteArray &jpeg)
{
    const std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    int width = 0, height = 0;
    if (jpeg.isEmpty() || !readHeader(decoder.get(), jpeg, width, height))
        return {};
    return {width, height};
}

QImage turboJpegDecode(const QByteArray &jpeg, int divisor)
{
    const std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    int width = 0, height = 0;
    if (jpeg.isEmpty() || !readHeader(decoder.get(), jpeg, width, height))
        return {};
    // TurboJPEG picks the largest DCT scale that fits the size asked for.
    const tjscalingfactor factor{1, divisor};
    // TJSCALED rounds up: with divisor 8, 4000x3000 gives 500x375 and a width of 4001 gives 501.
    QImage image(TJSCALED(width, factor), TJSCALED(height, factor), QImage::Format_RGB32);
    if (image.isNull() ||
        tjDecompress2(decoder.get(), reinterpret_cast<const unsigned char *>(jpeg.constData()),
                      (unsigned long)jpeg.size(), image.bits(), image.width(),
                      int(image.bytesPerLine()), image.height(), TJPF_BGRX, 0) != 0)
        return {};
    return image;
}
