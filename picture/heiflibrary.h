#pragma once

#include <libheif/heif.h>

// libheif with the codecs it loads (libde265, x265, dav1d, libaom) is a
// tenth of the program's start-up when linked: it is loaded instead the
// first time a HEIC or AVIF file is read, and its functions are called
// through this table.
#define MORVANE_HEIF_FUNCTIONS(X)                                                                  \
    X(heif_context_alloc)                                                                          \
    X(heif_context_free)                                                                           \
    X(heif_context_get_primary_image_handle)                                                       \
    X(heif_context_read_from_memory_without_copy)                                                  \
    X(heif_context_set_maximum_image_size_limit)                                                   \
    X(heif_decode_image)                                                                           \
    X(heif_decoding_options_alloc)                                                                 \
    X(heif_decoding_options_free)                                                                  \
    X(heif_image_get_bits_per_pixel_range)                                                         \
    X(heif_image_get_height)                                                                       \
    X(heif_image_get_plane_readonly)                                                               \
    X(heif_image_get_width)                                                                        \
    X(heif_image_handle_get_color_profile_type)                                                    \
    X(heif_image_handle_get_height)                                                                \
    X(heif_image_handle_get_list_of_thumbnail_IDs)                                                 \
    X(heif_image_handle_get_nclx_color_profile)                                                    \
    X(heif_image_handle_get_number_of_thumbnails)                                                  \
    X(heif_image_handle_get_raw_color_profile)                                                     \
    X(heif_image_handle_get_raw_color_profile_size)                                                \
    X(heif_image_handle_get_thumbnail)                                                             \
    X(heif_image_handle_get_width)                                                                 \
    X(heif_image_handle_has_alpha_channel)                                                         \
    X(heif_image_handle_release)                                                                   \
    X(heif_image_release)                                                                          \
    X(heif_nclx_color_profile_free)

struct HeifLibrary
{
#define MORVANE_HEIF_POINTER(name) decltype(&::name) name = nullptr;
    MORVANE_HEIF_FUNCTIONS(MORVANE_HEIF_POINTER)
#undef MORVANE_HEIF_POINTER
};

// The library, loaded once on the first call from any thread; nullptr when
// it cannot be loaded or lacks one of the functions.
const HeifLibrary *heifLibrary();
