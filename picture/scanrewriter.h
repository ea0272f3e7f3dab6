#pragma once

#include "picture/jpeglibrary.h"
#include "picture/jpegsegments.h"
#include "picture/sequentialjpeg.h"

#include <QByteArray>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

// The blocks of an area of a photo, one array per component (in the frame
// header's order), the area's top-left block first, whole MCUs across and
// down as jpegAreaBlocks counts them.
struct AreaBlocks
{
    struct Component
    {
        std::vector<JCOEF> coefficients; // DCTSIZE2 a block
        int across = 0;
        int down = 0;
        JBLOCK *blocks() { return reinterpret_cast<JBLOCK *>(coefficients.data()); }
    };
    std::vector<Component> components;
};

// A sequential JPEG written again in one pass over its scan: every MCU
// outside the patch is coded again symbol by symbol, straight from the
// photo's codes to the new tables' (completed copies of its own, see
// completedTable), without its coefficients being made; only the MCUs of
// `around` are decoded, and those of `area` come from the patch.
struct ScanPatch
{
    QRect area;   // the MCUs encoded anew, in the stored picture's pixels, on the MCU grid
    QRect around; // the area with the margin decoded around it
    // Called once the blocks of `around` were read, to fill those of
    // `area`; false gives up the rewrite.
    std::function<bool(AreaBlocks &around, AreaBlocks &area)> make;
};

// Each segment before the scan as it goes into the new file, or nothing
// for one that is left out.
using SegmentChoice = std::function<std::optional<JpegSegment>(const JpegSegment &)>;

// The file with the segments chosen and its scan as it was, byte for byte;
// empty when the file does not reach its end marker (cut short, say).
QByteArray copySequentialJpeg(const QByteArray &file, const SequentialJpeg &layout,
                              const SegmentChoice &segments);

// The new file, or empty when the scan cannot be read this way (damaged
// data, a second scan, ...) or the patch gave up. Area sizes come from
// areaBlocks(component, size), as jpegAreaBlocks gives them.
QByteArray rewriteSequentialJpeg(const QByteArray &file, const SequentialJpeg &layout,
                                 const SegmentChoice &segments, ScanPatch &patch,
                                 const std::function<QSize(int, QSize)> &areaBlocks);
