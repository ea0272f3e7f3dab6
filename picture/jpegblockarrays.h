#pragma once

#include "picture/jpeglibrary.h"

#include <cstddef>
#include <vector>

// The arrays of DCT coefficient blocks libjpeg keeps a whole picture in
// while it reads or writes coefficients, held where this program says
// rather than in libjpeg's own memory manager:
//  - an object's own arrays share one block of memory, the thread's kept
//    block when it is large enough (see ReusedPictureBuffer), so a batch
//    does not fault in and zero a fresh 36 MB for every 12-megapixel photo;
//    rows are zeroed only as libjpeg first reaches them;
//  - arrays can be views into another object's arrays, so a small JPEG made
//    of a few of a photo's blocks reads or writes them in place.
// Install one on a libjpeg object right after jpeg_create_*; it must outlive
// that object, and any view outlives nothing it looks into.
class JpegBlockArrays
{
public:
    JpegBlockArrays() = default;
    ~JpegBlockArrays();
    JpegBlockArrays(const JpegBlockArrays &) = delete;
    JpegBlockArrays &operator=(const JpegBlockArrays &) = delete;

    void install(j_common_ptr info);

    // Blocks of another array, from this block column and row on.
    struct Place
    {
        jvirt_barray_ptr array;
        JDIMENSION column;
        JDIMENSION row;
    };
    // The arrays the object asks for next, one per component in order, are
    // views of these places instead of arrays of its own.
    void viewInstead(std::vector<Place> places) { m_places = std::move(places); }

    // A view of blocks already written, for an object that only reads them
    // (jpeg_write_coefficients), or to place another's arrays on; made in
    // owner's memory. Null when it does not fit in the array.
    static jvirt_barray_ptr view(j_common_ptr owner, const Place &place, JDIMENSION blocksPerRow,
                                 JDIMENSION rows);
    // An array over blocks this program holds, row after row, written already.
    static jvirt_barray_ptr over(j_common_ptr owner, JBLOCK *first, JDIMENSION blocksPerRow,
                                 JDIMENSION rows);

    // A row of blocks of an array that is written, read outside libjpeg.
    static JBLOCKROW row(jvirt_barray_ptr array, JDIMENSION row);

    // The size of an array, in blocks.
    static JDIMENSION blocksPerRow(jvirt_barray_ptr array);
    static JDIMENSION rows(jvirt_barray_ptr array);

private:
    static jvirt_barray_ptr request(j_common_ptr info, int pool, boolean preZero,
                                    JDIMENSION blocksPerRow, JDIMENSION rows, JDIMENSION);
    static void realize(j_common_ptr info);
    static JBLOCKARRAY access(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION startRow,
                              JDIMENSION rowCount, boolean writable);
    bool takeMemory(std::size_t bytes);

    void (*m_libjpegRealize)(j_common_ptr) = nullptr;
    std::vector<Place> m_places;
    std::size_t m_nextPlace = 0;
    struct Array;
    Array *m_ownArrays = nullptr; // in the object's pool, which frees them
    void *m_memory = nullptr;
    bool m_memoryLent = false;
};
