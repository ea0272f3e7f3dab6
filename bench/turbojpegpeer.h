#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

// libjpeg-turbo's own API used the fastest way a program can: one decoder
// and one encoder kept for the whole batch, pixel and file buffers reused,
// the same pixel layout, quality and chroma subsampling as our JPEG save.
class TurboJpegPeer
{
public:
    TurboJpegPeer();
    ~TurboJpegPeer();
    TurboJpegPeer(const TurboJpegPeer &) = delete;
    TurboJpegPeer &operator=(const TurboJpegPeer &) = delete;

    // Reads, decodes, encodes and writes one photo; false on any failure.
    bool recode(const QString &input, const QString &output);

private:
    void *m_decoder;
    void *m_encoder;
    std::vector<unsigned char> m_pixels;
    unsigned char *m_encoded = nullptr;
    unsigned long m_encodedCapacity = 0;
};

// The size a JPEG file's header gives; an invalid size when it has none.
QSize turboJpegSize(const QByteArray &jpeg);

// A JPEG file's bytes decoded by TurboJPEG into a new picture of 32-bit
// pixels, reduced on each side by 1, 2, 4 or 8 (DCT scaling); a null image
// on failure.
QImage turboJpegDecode(const QByteArray &jpeg, int divisor = 1);
