#include "picture/jpeglibrary.h"

#include <jerror.h>

#include <algorithm>
#include <new>

namespace {

[[noreturn]] void leave(j_common_ptr info)
{
    std::longjmp(static_cast<JpegErrors *>(info->err)->jump, 1);
}

// Warnings are counted by libjpeg itself; nothing is printed.
void keepQuiet(j_common_ptr) {}

} // namespace

jpeg_error_mgr *JpegErrors::install()
{
    jpeg_std_error(this);
    error_exit = leave;
    output_message = keepQuiet;
    return this;
}

void readJpegFrom(j_decompress_ptr info, const QByteArray &bytes)
{
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
}

void JpegByteDestination::install(j_compress_ptr info, qsizetype reserve)
{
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
    if (!self->resize(used * 2))
        ERREXIT(info, JERR_OUT_OF_MEMORY);
    self->m_manager.next_output_byte = reinterpret_cast<JOCTET *>(self->m_bytes.data() + used);
    self->m_manager.free_in_buffer = size_t(self->m_bytes.size() - used);
    return TRUE;
}

void JpegByteDestination::finish(j_compress_ptr info)
{
    JpegByteDestination *self = static_cast<Manager *>(info->dest)->owner;
    self->m_bytes.truncate(self->m_bytes.size() - qsizetype(self->m_manager.free_in_buffer));
}

QByteArray JpegByteDestination::take()
{
    return std::move(m_bytes);
}
