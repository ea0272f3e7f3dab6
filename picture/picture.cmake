# Only the vector files of the grey conversion are compiled for AVX2 and
# AVX-512; gray.cpp picks a path at run time by what the CPU supports, so the
# program still runs without them. Other compilers and CPUs get the SSE2
# path (any x86-64) or the portable one.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT MSVC
   AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$"
   AND CMAKE_SIZEOF_VOID_P EQUAL 8
   AND (NOT CMAKE_OSX_ARCHITECTURES OR CMAKE_OSX_ARCHITECTURES STREQUAL "x86_64"))
  set_source_files_properties(picture/gray_avx2.cpp PROPERTIES
    COMPILE_OPTIONS "-mavx2;-ffp-contract=off")
  # GCC 12 takes the deliberately undefined vector inside its own AVX-512
  # headers for an uninitialised variable at some optimisation levels.
  set_source_files_properties(picture/gray_avx512.cpp PROPERTIES
    COMPILE_OPTIONS "-mavx512f;-mavx512bw;-ffp-contract=off;$<$<CXX_COMPILER_ID:GNU>:-Wno-uninitialized;-Wno-maybe-uninitialized>")
  target_compile_definitions(morvane_core PRIVATE MORVANE_GRAY_AVX2 MORVANE_GRAY_AVX512)
endif()

# libpng decodes the one kind of PNG that Qt's own reader gets wrong.
find_package(PNG REQUIRED)
target_link_libraries(morvane_core PRIVATE PNG::PNG)

# libjpeg (libjpeg-turbo) writes a captioned JPEG from the photo's own DCT
# coefficients, the same library Qt's JPEG reader decodes it with.
find_package(JPEG REQUIRED)
target_link_libraries(morvane_core PRIVATE JPEG::JPEG)

# libwebp reads and writes WebP, libheif reads HEIC and AVIF (through
# libde265 and dav1d or libaom). A build without one of them (the Windows
# cross build, where they are not built) leaves its codec out and refuses
# the format with words that name it.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(WEBP QUIET IMPORTED_TARGET libwebp libwebpdemux)
  pkg_check_modules(HEIF QUIET IMPORTED_TARGET libheif)
endif()
if(WEBP_FOUND)
  target_link_libraries(morvane_core PRIVATE PkgConfig::WEBP)
  target_compile_definitions(morvane_core PUBLIC MORVANE_WITH_WEBP)
else()
  message(STATUS "libwebp not found: WebP pictures are refused")
  set_source_files_properties(picture/webpcodec.cpp PROPERTIES HEADER_FILE_ONLY ON)
endif()
# libheif is not linked but loaded on first use (picture/heiflibrary.h): only
# its headers are needed here, and the program's package depends on it by name.
if(HEIF_FOUND)
  target_include_directories(morvane_core PRIVATE ${HEIF_INCLUDE_DIRS})
  target_compile_definitions(morvane_core PUBLIC MORVANE_WITH_HEIF)
else()
  message(STATUS "libheif not found: HEIC and AVIF pictures are refused")
  set_source_files_properties(picture/heifdecoder.cpp picture/heiflibrary.cpp PROPERTIES
    HEADER_FILE_ONLY ON)
endif()
