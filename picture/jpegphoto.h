#pragma once

#include "picture/jpegblockarrays.h"
#include "picture/jpeglibrary.h"
#include "picture/jpegsegments.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// A JPEG photo as libjpeg reads it for the coefficient path: its header
// first, then, where the photo is not rewritten scan by scan, all its DCT
// coefficients, written again as they are but for the blocks changed.
// Each step returns why it could not be done, in the user's language.
class JpegPhoto
{
public:
    explicit JpegPhoto(const QByteArray &jpeg);
    ~JpegPhoto();
    JpegPhoto(const JpegPhoto &) = delete;
    JpegPhoto &operator=(const JpegPhoto &) = delete;

    QString readHeader();
    j_decompress_ptr info() { return &m_photo; }
    // For libjpeg calls on the photo's behalf, such as arrays made in its memory.
    JpegErrors &errors() { return m_errors; }
    QSize storedSize() const;

    QString readCoefficients();
    jvirt_barray_ptr *coefficients() { return m_coefficients; }
    // The photo with the coefficients as they now are, with these segments.
    // The blocks in `changed` (stored pixels, on the MCU grid) were encoded
    // anew; the choice of Huffman tables looks at them.
    QString write(const std::vector<JpegSegment> &segments, QByteArray &out);
    // The photo's APPn and COM segments, as libjpeg kept them while reading.
    std::vector<JpegSegment> segments() const;

private:
    QString colourRefusal() const;
    void chooseTables(j_compress_ptr copy);

    // A progressive JPEG may hold thousands of scans, each a pass over the
    // whole photo (see maxJpegScans): reading stops past the limit, and the
    // whole decode refuses the file as it always has.
    struct ScanLimit : jpeg_progress_mgr
    {
        bool exceeded = false;
        ScanLimit();
        static void check(j_common_ptr info);
    };

    const QByteArray &m_jpeg;
    JpegErrors m_errors;
    ScanLimit m_scanLimit;
    jpeg_decompress_struct m_photo{};
    JpegBlockArrays m_arrays;
    jvirt_barray_ptr *m_coefficients = nullptr;
    bool m_created = false;
};
