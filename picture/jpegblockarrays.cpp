/*
 * Replaces libjpeg's block array functions so that coefficient arrays live in memory this object
 * picks. request either returns a view of the next place given to viewInstead, or records a new
 * own array that has no rows yet. realize first runs libjpeg's own realize, then sums the sizes of
 * the own arrays, takes one block for all of them (a lent buffer, else an aligned allocation
 * advised for huge pages) and lays their rows out in it back to back. access checks bounds and
 * zeroes rows only when they are first reached. Array headers and row tables sit in libjpeg's
 * image pool; only the block of memory belongs to this object.
 */
#include "picture/jpegblockarrays.h"

#include "picture/hugepages.h"
#include "picture/reusedpicturebuffer.h"

#include <jerror.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#ifdef Q_OS_WIN
#include <malloc.h>
#endif

// Everything below runs inside libjpeg, which may leave any of it by a jump
// on an error: nothing here holds an object with a destructor.

struct JpegBlockArrays::Array
{
    // Null for an own array until realize; view and over fill it at once.
    JBLOCKROW *rowStarts = nullptr;
    JDIMENSION blocksPerRow = 0;
    JDIMENSION rows = 0;
    JDIMENSION firstUnwritten = 0; // rows from here on hold nothing yet
    bool preZero = false;          // libjpeg counts on unwritten rows reading as zeros
    Array *next = nullptr;         // the object's own arrays, to be placed in its memory
};

namespace {

constexpr std::size_t alignment = 64;

void *allocateAligned(std::size_t bytes)
{
    // Rounded up to a multiple of the alignment, as std::aligned_alloc asks: a request for 100
    // bytes becomes 128.
    bytes = (bytes + alignment - 1) / alignment * alignment;
#ifdef Q_OS_WIN
    return _aligned_malloc(bytes, alignment);
#else
    return std::aligned_alloc(alignment, bytes);
#endif
}

void freeAligned(void *block)
{
#ifdef Q_OS_WIN
    _aligned_free(block);
#else
    std::free(block);
#endif
}

JpegBlockArrays *owner(j_common_ptr info)
{
    return static_cast<JpegBlockArrays *>(info->client_data);
}

template <typename T> T *allocateInPool(j_common_ptr info, std::size_t count)
{
    return static_cast<T *>((*info->mem->alloc_small)(info, JPOOL_IMAGE, sizeof(T) * count));
}

} // namespace

JpegBlockArrays::~JpegBlockArrays()
{
    // Lent memory goes back to ReusedPictureBuffer rather than being freed.
    if (m_memoryLent)
        ReusedPictureBuffer::giveBackBytes(m_memory);
    else
        freeAligned(m_memory);
}

void JpegBlockArrays::install(j_common_ptr info)
{
    info->client_data = this;
    // Only block arrays are replaced; libjpeg's realize is kept so that realize can still call it
    // for the sample arrays libjpeg manages itself.
    m_libjpegRealize = info->mem->realize_virt_arrays;
    info->mem->request_virt_barray = request;
    info->mem->realize_virt_arrays = realize;
    info->mem->access_virt_barray = access;
}

jvirt_barray_ptr JpegBlockArrays::request(j_common_ptr info, int, boolean preZero,
                                          JDIMENSION blocksPerRow, JDIMENSION rows, JDIMENSION)
{
    JpegBlockArrays *self = owner(info);
    // Places are used in order, one per request; once they run out, each further request gets an
    // own array.
    if (self->m_nextPlace < self->m_places.size()) {
        const Place &place = self->m_places[self->m_nextPlace++];
        jvirt_barray_ptr shown = view(info, place, blocksPerRow, rows);
        if (!shown)
            ERREXIT(info, JERR_VIRTUAL_BUG);
        // A view made by view() starts with every row written; one handed to libjpeg here starts
        // with none, so access enforces write order and zeroing on it.
        reinterpret_cast<Array *>(shown)->firstUnwritten = 0;
        reinterpret_cast<Array *>(shown)->preZero = preZero;
        return shown;
    }
    // Only the header is made now; the rows wait for realize, which sizes one shared block from
    // this list.
    Array *array = allocateInPool<Array>(info, 1);
    *array = Array{nullptr, blocksPerRow, rows, 0, bool(preZero), self->m_ownArrays};
    self->m_ownArrays = array;
    return reinterpret_cast<jvirt_barray_ptr>(array);
}

jvirt_barray_ptr JpegBlockArrays::view(j_common_ptr owner, const Place &place,
                                       JDIMENSION blocksPerRow, JDIMENSION rows)
{
    const Array *of = reinterpret_cast<const Array *>(place.array);
    // A view must lie wholly inside the array: column 10 with 5 blocks per row fits an array 15
    // blocks wide, not one 14 wide.
    if (!of || !of->rowStarts || place.column + blocksPerRow > of->blocksPerRow ||
        place.row + rows > of->rows)
        return nullptr;
    Array *shown = allocateInPool<Array>(owner, 1);
    *shown =
        Array{allocateInPool<JBLOCKROW>(owner, rows), blocksPerRow, rows, rows, false, nullptr};
    for (JDIMENSION row = 0; row < rows; ++row)
        shown->rowStarts[row] = of->rowStarts[place.row + row] + place.column;
    return reinterpret_cast<jvirt_barray_ptr>(shown);
}

jvirt_barray_ptr JpegBlockArrays::over(j_common_ptr owner, JBLOCK *first, JDIMENSION blocksPerRow,
                                       JDIMENSION rows)
{
    Array *array = allocateInPool<Array>(owner, 1);
    *array =
        Array{allocateInPool<JBLOCKROW>(owner, rows), blocksPerRow, rows, rows, false, nullptr};
    for (JDIMENSION row = 0; row < rows; ++row)
        array->rowStarts[row] = first + std::size_t(row) * blocksPerRow;
    return reinterpret_cast<jvirt_barray_ptr>(array);
}

JBLOCKROW JpegBlockArrays::row(jvirt_barray_ptr array, JDIMENSION row)
{
    return reinterpret_cast<const Array *>(array)->rowStarts[row];
}

JDIMENSION JpegBlockArrays::blocksPerRow(jvirt_barray_ptr array)
{
    return reinterpret_cast<const Array *>(array)->blocksPerRow;
}

JDIMENSION JpegBlockArrays::rows(jvirt_barray_ptr array)
{
    return reinterpret_cast<const Array *>(array)->rows;
}

bool JpegBlockArrays::takeMemory(std::size_t bytes)
{
    m_memory = ReusedPictureBuffer::lendBytes(bytes);
    m_memoryLent = m_memory != nullptr;
    if (!m_memory) {
        m_memory = allocateAligned(bytes);
        if (m_memory)
            adviseHugePages(m_memory, bytes);
    }
    return m_memory != nullptr;
}

void JpegBlockArrays::realize(j_common_ptr info)
{
    JpegBlockArrays *self = owner(info);
    self->m_libjpegRealize(info);
    // Memory is taken once; with no own arrays (views only) none is taken.
    if (self->m_memory || !self->m_ownArrays)
        return;
    std::size_t bytes = 0;
    for (const Array *array = self->m_ownArrays; array; array = array->next)
        bytes += std::size_t(array->blocksPerRow) * array->rows * sizeof(JBLOCK);
    if (!self->takeMemory(bytes))
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 100);
    auto *next = static_cast<JBLOCK *>(self->m_memory);
    for (Array *array = self->m_ownArrays; array; array = array->next) {
        array->rowStarts = allocateInPool<JBLOCKROW>(info, array->rows);
        for (JDIMENSION row = 0; row < array->rows; ++row, next += array->blocksPerRow)
            array->rowStarts[row] = next;
    }
}

JBLOCKARRAY JpegBlockArrays::access(j_common_ptr info, jvirt_barray_ptr handle, JDIMENSION startRow,
                                    JDIMENSION rowCount, boolean writable)
{
    Array *array = reinterpret_cast<Array *>(handle);
    const JDIMENSION endRow = startRow + rowCount;
    // endRow < startRow catches a start plus count that wraps around JDIMENSION.
    if (!array->rowStarts || endRow > array->rows || endRow < startRow)
        ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
    if (array->firstUnwritten < endRow) {
        // A writer may not skip rows; a reader may look ahead at zeros.
        if (array->firstUnwritten < startRow && writable)
            ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
        // Without preZero, a read of unwritten rows is refused, since they would show whatever the
        // memory held before.
        if (!array->preZero && !writable)
            ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
        const JDIMENSION from = std::max(array->firstUnwritten, startRow);
        if (array->preZero)
            for (JDIMENSION row = from; row < endRow; ++row)
                std::memset(array->rowStarts[row], 0, array->blocksPerRow * sizeof(JBLOCK));
        // Only a write moves firstUnwritten on; rows a reader saw as zeros are zeroed again when
        // the writer reaches them, which loses nothing.
        if (writable)
            array->firstUnwritten = endRow;
    }
    return array->rowStarts + startRow;
}
