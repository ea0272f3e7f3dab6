#include "picture/ownhuffmantables.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using Symbols = std::array<bool, 256>;

// Every symbol an 8-bit photo's blocks can need: DC sizes 0 to 11; AC runs
// of 0 to 15 zeros before a value of size 1 to 10, end of block and a run
// of sixteen zeros.
Symbols everySymbol(bool dc)
{
    Symbols all{};
    if (dc) {
        for (int size = 0; size <= 11; ++size)
            all[size_t(size)] = true;
        return all;
    }
    for (int run = 0; run < 16; ++run)
        for (int size = 1; size <= 10; ++size)
            all[size_t(run << 4 | size)] = true;
    all[0x00] = all[0xF0] = true;
    return all;
}

// Code lengths to a table, as the standard's Annex K.2 does it: the
// longest codes shortened to 16 bits, symbols ordered by code length.
void tableFromLengths(std::array<int, 257> lengths, HuffmanTable &table)
{
    std::array<int, 33> counts{};
    for (const int length : lengths)
        if (length > 0)
            ++counts[size_t(std::min(length, 32))];
    for (int length = 32; length > 16; --length) {
        while (counts[size_t(length)] > 0) {
            int shorter = length - 2;
            while (counts[size_t(shorter)] == 0)
                --shorter;
            counts[size_t(length)] -= 2;
            ++counts[size_t(length - 1)];
            counts[size_t(shorter + 1)] += 2;
            --counts[size_t(shorter)];
        }
    }
    // The longest code left is the reserved all-ones one, never used.
    int longest = 16;
    while (counts[size_t(longest)] == 0)
        --longest;
    --counts[size_t(longest)];
    table.counts.fill(0);
    for (int length = 1; length <= 16; ++length)
        table.counts[size_t(length)] = std::uint8_t(counts[size_t(length)]);
    size_t next = 0;
    for (int length = 1; length <= 32; ++length)
        for (int symbol = 0; symbol < 256; ++symbol)
            if (lengths[size_t(symbol)] == length)
                table.symbols[next++] = std::uint8_t(symbol);
}

// Huffman's procedure: the two rarest nodes joined again and again. The
// leaves are taken rarest first, and joined nodes come out no rarer than
// the one before, so the two rarest always stand at the front of two
// queues. Gives each leaf's code length.
std::array<int, 257> codeLengths(const std::array<long, 257> &frequency)
{
    constexpr int leafCount = 257;
    std::array<int, leafCount> leaves{};
    int used = 0;
    for (int i = 0; i < leafCount; ++i)
        if (frequency[size_t(i)] > 0)
            leaves[size_t(used++)] = i;
    // Rarest first; of equally rare ones the later first, so the reserved
    // code (the last) goes deepest.
    std::sort(leaves.begin(), leaves.begin() + used, [&](int a, int b) {
        return frequency[size_t(a)] != frequency[size_t(b)]
                   ? frequency[size_t(a)] < frequency[size_t(b)]
                   : a > b;
    });
    // Nodes: the leaves by symbol, then the joined ones in the order made.
    std::array<long, 2 * leafCount> weight{};
    std::array<int, 2 * leafCount> parent{};
    for (int i = 0; i < leafCount; ++i)
        weight[size_t(i)] = frequency[size_t(i)];
    int nextLeaf = 0, nextJoined = leafCount, made = leafCount;
    const auto takeRarest = [&] {
        if (nextLeaf < used && (nextJoined == made || weight[size_t(leaves[size_t(nextLeaf)])] <=
                                                          weight[size_t(nextJoined)]))
            return leaves[size_t(nextLeaf++)];
        return nextJoined++;
    };
    for (int joins = 1; joins < used; ++joins) {
        const int a = takeRarest(), b = takeRarest();
        weight[size_t(made)] = weight[size_t(a)] + weight[size_t(b)];
        parent[size_t(a)] = parent[size_t(b)] = made++;
    }
    std::array<int, 2 * leafCount> depth{};
    for (int node = made - 2; node >= leafCount; --node)
        depth[size_t(node)] = depth[size_t(parent[size_t(node)])] + 1;
    std::array<int, leafCount> lengths{};
    for (int i = 0; i < used; ++i) {
        const int leaf = leaves[size_t(i)];
        lengths[size_t(leaf)] = used > 1 ? depth[size_t(parent[size_t(leaf)])] + 1 : 1;
    }
    return lengths;
}

// A table for the photo's symbols and the new ones: each old symbol counted
// as often as its code length says (a code of n bits is worth 2^-n of the
// symbols coded), each new one as rare as can be, and Huffman's procedure
// run on those counts.
void addSymbols(HuffmanTable &table, const Symbols &needed)
{
    std::array<long, 257> frequency{};
    size_t at = 0;
    for (int length = 1; length <= 16; ++length)
        for (int i = 0; i < table.counts[size_t(length)] && at < 256; ++i)
            frequency[table.symbols[at++]] = 1L << (16 - length);
    for (int symbol = 0; symbol < 256; ++symbol)
        if (needed[size_t(symbol)] && frequency[size_t(symbol)] == 0)
            frequency[size_t(symbol)] = 1;
    frequency[256] = 1; // the reserved code
    std::array<int, 257> lengths = codeLengths(frequency);
    // The reserved code must be among the longest (see tableFromLengths).
    const auto longest = std::max_element(lengths.begin(), lengths.end());
    std::swap(*longest, lengths[256]);
    tableFromLengths(lengths, table);
}

bool lacksAny(const HuffmanTable &table, const Symbols &needed)
{
    Symbols has{};
    for (int i = 0; i < std::min(table.symbolCount(), 256); ++i)
        has[table.symbols[size_t(i)]] = true;
    for (int symbol = 0; symbol < 256; ++symbol)
        if (needed[size_t(symbol)] && !has[size_t(symbol)])
            return true;
    return false;
}

HuffmanTable fromLibjpeg(const JHUFF_TBL &table)
{
    HuffmanTable converted;
    std::memcpy(converted.counts.data(), table.bits, sizeof(table.bits));
    std::memcpy(converted.symbols.data(), table.huffval, sizeof(table.huffval));
    return converted;
}

void putTable(j_compress_ptr writer, JHUFF_TBL *&slot, const JHUFF_TBL &from, bool dc)
{
    if (!slot)
        slot = jpeg_alloc_huff_table(j_common_ptr(writer));
    const HuffmanTable table = completedTable(fromLibjpeg(from), dc);
    std::memcpy(slot->bits, table.counts.data(), sizeof(slot->bits));
    std::memcpy(slot->huffval, table.symbols.data(), sizeof(slot->huffval));
    slot->sent_table = FALSE;
}

} // namespace

HuffmanTable completedTable(const HuffmanTable &table, bool dc)
{
    const Symbols all = everySymbol(dc);
    if (!lacksAny(table, all))
        return table;
    HuffmanTable completed = table;
    addSymbols(completed, all);
    return completed;
}

bool useOwnTables(j_decompress_ptr photo, j_compress_ptr writer)
{
    if (photo->progressive_mode || photo->input_scan_number != 1)
        return false;
    for (int i = 0; i < NUM_HUFF_TBLS; ++i) {
        if (photo->dc_huff_tbl_ptrs[i])
            putTable(writer, writer->dc_huff_tbl_ptrs[i], *photo->dc_huff_tbl_ptrs[i], true);
        if (photo->ac_huff_tbl_ptrs[i])
            putTable(writer, writer->ac_huff_tbl_ptrs[i], *photo->ac_huff_tbl_ptrs[i], false);
    }
    for (int c = 0; c < photo->num_components; ++c) {
        writer->comp_info[c].dc_tbl_no = photo->comp_info[c].dc_tbl_no;
        writer->comp_info[c].ac_tbl_no = photo->comp_info[c].ac_tbl_no;
    }
    writer->optimize_coding = FALSE;
    return true;
}
