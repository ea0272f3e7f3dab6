#pragma once

#include <QIODevice>
#include <QSize>

// The shape of a JPEG file learnt by walking its marker segments, without
// decoding a pixel.
struct JpegLayout
{
    QSize frameSize; // from the first frame header; invalid if none was met
    int scans = 0;   // start-of-scan markers seen (stops counting past the limit)
    bool tooManyScans = false;
    bool complete = false; // the end-of-image marker was reached
};

// A progressive JPEG may carry thousands of scans; each makes the decoder
// pass over the whole picture again, so such files take minutes to open.
constexpr int maxJpegScans = 100;

// Reads from the device's current position and seeks back to it afterwards.
JpegLayout scanJpeg(QIODevice &device, int maxScans = maxJpegScans);
