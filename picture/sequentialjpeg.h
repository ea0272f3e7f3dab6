#pragma once

#include "picture/entropycoding.h"
#include "picture/jpegsegments.h"

#include <QByteArray>

#include <optional>
#include <vector>

// The layout of a JPEG coded the way cameras and most encoders write one:
// sequential, Huffman coded, 8 bits a sample, every component in its first
// scan. Such a scan can be coded again symbol by symbol.
struct SequentialJpeg
{
    struct Component
    {
        int frameIndex = 0; // where the frame header lists it
        int across = 1;     // blocks of it in an MCU
        int down = 1;
        int dcTable = 0;
        int acTable = 0;
    };
    std::vector<Component> components; // in the order the scan codes them
    std::array<std::optional<HuffmanTable>, 4> dcTables, acTables; // as the scan finds them
    int width = 0;
    int height = 0;
    int mcuWidth = 8; // pixels
    int mcuHeight = 8;
    int restartInterval = 0;               // MCUs; 0 for none
    std::vector<JpegSegmentPlace> headers; // after the start marker, the scan's header last
    qsizetype dataStart = 0;               // the entropy-coded data's first byte

    int mcusAcross() const { return (width + mcuWidth - 1) / mcuWidth; }
    int mcusDown() const { return (height + mcuHeight - 1) / mcuHeight; }
    int blocksInMcu() const;
};

// The layout, or nothing for a JPEG of another kind (progressive,
// arithmetic, 12-bit, components in scans of their own) or one whose
// headers do not make sense. Whether only one scan follows is told by the
// data's end.
std::optional<SequentialJpeg> readSequentialJpeg(const QByteArray &file);
