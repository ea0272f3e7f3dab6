#pragma once

#include <QByteArray>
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

// What a bare viewer does to show a file: read it, decode it into a new
// buffer. Returns the decoded pixel bytes, 0 on failure.
size_t turboJpegDecodeFresh(const QString &path);
