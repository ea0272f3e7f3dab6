#pragma once

#include "picture/entropycoding.h"
#include "picture/jpeglibrary.h"

// The Huffman tables for a photo coded again with a few blocks encoded anew:
// its own tables, so the file keeps its size and is written in one pass,
// with no pass over the whole photo to count symbols for new tables.
//
// An optimised table only has codes for the symbols its photo used, and the
// caption's sharp edges need others. Such a table is made again from the
// code lengths it had, which tell how often each of its symbols occurred,
// with every symbol it lacks added as a rare one: the photo's own symbols
// keep codes of about the lengths they had, and any block can be coded.

// The table with codes for every symbol an 8-bit photo's blocks can need;
// the table itself when it has them all.
HuffmanTable completedTable(const HuffmanTable &table, bool dc);

// The same for libjpeg's writer: puts completed copies of a photo's tables,
// and their assignment to components, on a writer set up by
// jpeg_copy_critical_parameters. False, changing nothing, where the photo
// was not read in one sequential scan; the writer then needs tables of its
// own.
bool useOwnTables(j_decompress_ptr photo, j_compress_ptr writer);
