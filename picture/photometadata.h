#pragma once

#include "picture/jpegsegments.h"

#include <optional>
#include <vector>

// What a photo's metadata becomes in a picture written from it. The colour
// profile always stays: it is colour, not metadata.
enum class MetadataKept {
    All,        // EXIF, XMP, comments and every other segment
    AllButGps,  // the same, without the GPS position
    ColourOnly, // only what the pixels' colours need: JFIF, the ICC profile, Adobe's colour marker
};

// For a JPEG whose pixels were decoded, turned upright and encoded again:
// the source's EXIF with orientation 1 and no thumbnail (which would show
// the old picture), its XMP with orientation 1, and its comments. The ICC
// profile is not among them: the encoder writes it from the picture's colour
// space. Nothing for ColourOnly.
std::vector<JpegSegment> segmentsForReencodedPhoto(const std::vector<JpegSegment> &source,
                                                   MetadataKept kept);

// For a JPEG written from its source's own coefficients, whose pixels keep
// their stored orientation: every APPn and COM segment as it was, but for
// what `kept` removes.
std::vector<JpegSegment> segmentsForKeptPhoto(const std::vector<JpegSegment> &source,
                                              MetadataKept kept);
// The same for one segment: as it goes into the file, or nothing.
std::optional<JpegSegment> keptSegment(const JpegSegment &segment, MetadataKept kept);
