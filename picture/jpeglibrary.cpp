/*
 * Connects libjpeg to Qt. Fatal libjpeg errors become a longjmp back to the setjmp in tryJpeg.
 * Compressed input is fed from a QByteArray in 4096-byte pieces, and compressed output collects in
 * a QByteArray that doubles as it fills. JpegErrors::install must run before jpeg_create_*.
 * readJpegFrom and JpegByteDestination::install come after it, since one allocates from and the
 * other sets fields on a created object.
 */
#include "picture/jpeglibrary.h"

#include <jerror.h>

#include <algorithm>
#include <new>

namespace {

// Stands in for libjpeg's error_exit, which must not return: it jumps to the jmp_buf set by the
// innermost tryJpeg running on these errors.
[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(static_cast<JpegErrors *>(info->err)->jump, 1);
}

// Warnings are counted by libjpeg itself; nothing is printed.
void keepQuiet(j_common_ptr) {}

} // namespace

void writeRows(j_compress_ptr info, const QImage &pixels)
{
    // libjpeg advances next_scanline by the rows it accepted, so the loop ends after the last row;
    // the cast only satisfies JSAMPROW, and compression reads the rows.
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<uchar *>(pixels.constScanLine(int(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
}

jpeg_error_mgr *JpegErrors::install()
{
    // libjpeg's standard handlers are filled in first, and then the two that would end the process
    // or print are replaced.
    jpeg_std_error(this);
    error_exit = leave;
    output_message = keepQuiet;
    return this;
}

namespace {

// Hands libjpeg the bytes a piece at a time, as Qt's reader hands it a
// file's: libjpeg decodes the way the whole decode does, its checks for
// damaged data included (see FileBytes).
struct PieceSource : jpeg_source_mgr
{
    static constexpr size_t piece = 4096;
    static const JOCTET endMarker[2];

    const JOCTET *data;
    size_t size;
    size_t given;

    static void start(j_decompress_ptr) {}
    static boolean fill(j_decompress_ptr info)
    {
        auto *self = static_cast<PieceSource *>(info->src);
        // Past the end, the fake EOI that libjpeg's stdio source also uses is handed over with a
        // warning; num_warnings counts it, so a file cut short shows in sawWarning.
        if (self->given >= self->size) {
            WARNMS(info, JWRN_JPEG_EOF);
            self->next_input_byte = endMarker; // as libjpeg's own sources end
            self->bytes_in_buffer = 2;
            return TRUE;
        }
        self->next_input_byte = self->data + self->given;
        // For example, 10 000 bytes are handed over as 4096, 4096, then 1808.
        self->bytes_in_buffer = std::min(piece, self->size - self->given);
        self->given += self->bytes_in_buffer;
        return TRUE;
    }
    static void skip(j_decompress_ptr info, long count)
    {
        auto *self = static_cast<PieceSource *>(info->src);
        // A skip longer than what is buffered refills until the rest fits; past the end each
        // refill gives the two EOI bytes, so the loop still ends.
        while (count > long(self->bytes_in_buffer)) {
            count -= long(self->bytes_in_buffer);
            fill(info);
        }
        if (count > 0) {
            self->next_input_byte += count;
            self->bytes_in_buffer -= size_t(count);
        }
    }
    static void end(j_decompress_ptr) {}
};

const JOCTET PieceSource::endMarker[2] = {0xFF, JPEG_EOI};

} // namespace

void readJpegFrom(j_decompress_ptr info, const QByteArray &bytes)
{
    // Taken from the permanent pool, so it is freed with the decompression; only a pointer to the
    // bytes is kept, so they must live until then.
    auto *source = static_cast<PieceSource *>(
        (*info->mem->alloc_small)(j_common_ptr(info), JPOOL_PERMANENT, sizeof(PieceSource)));
    source->init_source = PieceSource::start;
    source->fill_input_buffer = PieceSource::fill;
    source->skip_input_data = PieceSource::skip;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = PieceSource::end;
    source->next_input_byte = nullptr;
    source->bytes_in_buffer = 0;
    source->data = reinterpret_cast<const JOCTET *>(bytes.constData());
    source->size = size_t(bytes.size());
    source->given = 0;
    info->src = source;
}

void JpegByteDestination::install(j_compress_ptr info, qsizetype reserve)
{
    // At least 4096 bytes, so even a tiny guess leaves room to grow by doubling.
    m_reserve = std::max<qsizetype>(reserve, 4096);
    m_manager.init_destination = start;
    m_manager.empty_output_buffer = grow;
    m_manager.term_destination = finish;
    m_manager.owner = this;
    info->dest = &m_manager;
}

// A shortage is told to libjpeg only once the exception is behind: its
// error jumps out, and no exception may be jumped over.
bool JpegByteDestination::resize(qsizetype bytes)
{
    try {
        // QByteArray throws when allocation fails; catching the throw here keeps ERREXIT's longjmp
        // from jumping over a live exception.
        m_bytes.resize(bytes);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void JpegByteDestination::start(j_compress_ptr info)
{
    JpegByteDestination *self = static_cast<Manager *>(info->dest)->owner;
    if (!self->resize(self->m_reserve))
        ERREXIT(info, JERR_OUT_OF_MEMORY);
    self->m_manager.next_output_byte = reinterpret_cast<JOCTET *>(self->m_bytes.data());
    self->m_manager.free_in_buffer = size_t(self->m_bytes.size());
}

boolean JpegByteDestination::grow(j_compress_ptr info)
{
    JpegByteDestination *self = static_cast<Manager *>(info->dest)->owner;
    const qsizetype used = self->m_bytes.size();
    // Called only when the buffer is full, so used is everything written so far; for example, 4096
    // bytes grow to 8192, and output goes on at offset 4096 with 4096 bytes free.
    if (!self->resize(used * 2))
        ERREXIT(info, JERR_OUT_OF_MEMORY);
    self->m_manager.next_output_byte = reinterpret_cast<JOCTET *>(self->m_bytes.data() + used);
    self->m_manager.free_in_buffer = size_t(self->m_bytes.size() - used);
    return TRUE;
}

void JpegByteDestination::finish(j_compress_ptr info)
{
    JpegByteDestination *self = static_cast<Manager *>(info->dest)->owner;
    // Drops the unused tail: with 8192 bytes allocated and 1000 left free, 7192 remain.
    self->m_bytes.truncate(self->m_bytes.size() - qsizetype(self->m_manager.free_in_buffer));
}

QByteArray JpegByteDestination::take()
{
    // Moves the bytes out and leaves m_bytes empty, so it is meant to be called once, after
    // finishing.
    return std::move(m_bytes);
}
