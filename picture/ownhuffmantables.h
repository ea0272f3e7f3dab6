#pragma once

#include "picture/jpeglibrary.h"

// The Huffman tables for a photo read in one sequential scan and written
// again with a few blocks encoded anew: its own tables, so the file keeps
// its size and is written in one pass, with no pass over the whole photo
// to count symbols for new tables.
//
// An optimised table only has codes for the symbols its photo used, and the
// caption's sharp edges need others. Such a table is made again from the
// code lengths it had, which tell how often each of its symbols occurred,
// with every symbol it lacks added as a rare one: the photo's own symbols
// keep codes of about the lengths they had, and the new blocks can be coded.
//
// False, changing nothing, where the photo was not read in one sequential
// scan; the writer then needs tables of its own.
bool useOwnTables(j_decompress_ptr photo, j_compress_ptr writer);
