#pragma once

// JPEG files made in this process with libjpeg-turbo, byte for byte as its
// cjpeg and jpegtran write them, and CMYK ones laid out as photo editors
// write them (so that a system without those tools, Windows, makes the
// same files), EXIF blocks built byte by byte, and libjpeg's own reading of
// a file's DCT coefficients to compare files block by block.

#include "picture/jpeglibrary.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace jpegfixtures {

// Smooth shading with fine texture on top: codes like a photo, and any
// block taken from the wrong place shows. Its colours are muted, as a
// photo's mostly are, so colour kept at half resolution costs little.
inline QImage photoLike(int width, int height, quint32 seed = 7)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int light = 60 + x * 120 / width + (x + y) % 32 + int(seed >> 27) - 16;
            // A little colour grain too, so that a chroma sample taken from
            // the wrong neighbour shows.
            const int warm = int(seed >> 9 & 15) - 8, cool = int(seed >> 13 & 15) - 8;
            row[x] =
                qRgb(qBound(0, light + 12 - y * 24 / height + warm, 255), qBound(0, light, 255),
                     qBound(0, light - 10 + x * 20 / width + cool, 255));
        }
    }
    return image;
}

// cjpeg's switches this encoder knows, read from its command line.
struct CjpegSwitches
{
    bool known = true; // false: a switch this encoder does not know
    bool grey = false, arithmetic = false, optimise = false, progressive = false;
    int lumaH = 0, lumaV = 0;     // -sample HxV; 0: libjpeg's default
    int restart = 0;              // -restart N
    bool restartInBlocks = false; // -restart NB
};

inline CjpegSwitches cjpegSwitches(const QStringList &options)
{
    CjpegSwitches read;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString &option = options[i];
        const QString value = options.value(i + 1);
        if (option == QLatin1String("-grayscale")) {
            read.grey = true;
        } else if (option == QLatin1String("-arithmetic")) {
            read.arithmetic = true;
        } else if (option == QLatin1String("-optimize")) {
            read.optimise = true;
        } else if (option == QLatin1String("-progressive")) {
            read.progressive = true;
        } else if (option == QLatin1String("-sample") && value.count(QLatin1Char('x')) == 1) {
            read.lumaH = value.section(QLatin1Char('x'), 0, 0).toInt();
            read.lumaV = value.section(QLatin1Char('x'), 1, 1).toInt();
            read.known = read.lumaH > 0 && read.lumaV > 0;
            ++i;
        } else if (option == QLatin1String("-restart") && !value.isEmpty()) {
            read.restartInBlocks = value.endsWith(QLatin1Char('B'));
            read.restart = (read.restartInBlocks ? value.chopped(1) : value).toInt();
            read.known = read.restart > 0;
            ++i;
        } else {
            read.known = false;
        }
    }
    return read;
}

// Bytes libjpeg wrote with jpeg_mem_dest, handed over and freed.
inline QByteArray takeWritten(unsigned char *bytes, unsigned long size, bool made)
{
    const QByteArray taken =
        made ? QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size)) : QByteArray();
    std::free(bytes);
    return taken;
}

// The picture as libjpeg-turbo's cjpeg writes it from a PPM with these of
// its switches and -quality: -grayscale, -sample HxV (the luma's factors,
// the others' 1x1), -arithmetic, -optimize, -progressive, -restart N or NB.
// Empty for a switch it does not know.
inline QByteArray cjpeg(const QImage &image, const QStringList &options, int quality = 90)
{
    const CjpegSwitches switches = cjpegSwitches(options);
    if (!switches.known)
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    return compressToBytes(rgb.sizeInBytes(), [&](j_compress_ptr info) {
        jpeg_compress_struct &writer = *info;
        writer.image_width = JDIMENSION(rgb.width());
        writer.image_height = JDIMENSION(rgb.height());
        writer.input_components = 3;
        writer.in_color_space = JCS_RGB;
        jpeg_set_defaults(&writer);
        if (switches.grey)
            jpeg_set_colorspace(&writer, JCS_GRAYSCALE);
        if (switches.arithmetic)
            writer.arith_code = TRUE;
        if (switches.optimise)
            writer.optimize_coding = TRUE;
        if (switches.restartInBlocks) {
            writer.restart_interval = unsigned(switches.restart);
            writer.restart_in_rows = 0;
        } else if (switches.restart > 0) {
            writer.restart_in_rows = switches.restart;
        }
        if (switches.lumaH > 0) {
            for (int c = 0; c < writer.num_components; ++c) {
                writer.comp_info[c].h_samp_factor = c == 0 ? switches.lumaH : 1;
                writer.comp_info[c].v_samp_factor = c == 0 ? switches.lumaV : 1;
            }
        }
        jpeg_set_quality(&writer, quality, FALSE);
        if (switches.progressive)
            jpeg_simple_progression(&writer);
        jpeg_start_compress(&writer, TRUE);
        writeRows(&writer, rgb);
        jpeg_finish_compress(&writer);
    });
}

// The picture as a CMYK JPEG, written as photo editors write one
// (ImageMagick's "-colorspace CMYK", Photoshop): quality 92, every
// component at full resolution, black taking what the inks share, the
// samples stored inverted behind an Adobe marker that says so.
inline QByteArray cmykJpeg(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<JSAMPLE> row(size_t(rgb.width()) * 4);
    return compressToBytes(rgb.sizeInBytes(), [&](j_compress_ptr info) {
        jpeg_compress_struct &writer = *info;
        writer.image_width = JDIMENSION(rgb.width());
        writer.image_height = JDIMENSION(rgb.height());
        writer.input_components = 4;
        writer.in_color_space = JCS_CMYK;
        jpeg_set_defaults(&writer);
        jpeg_set_quality(&writer, 92, FALSE);
        jpeg_start_compress(&writer, TRUE);
        while (writer.next_scanline < writer.image_height) {
            const auto *pixels =
                reinterpret_cast<const QRgb *>(rgb.constScanLine(int(writer.next_scanline)));
            for (int x = 0; x < rgb.width(); ++x) {
                // Black takes what the three inks share; inverted, an ink's
                // sample is the light it lets through.
                const int light = std::max({qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x])});
                JSAMPLE *sample = row.data() + 4 * x;
                for (int c = 0; c < 3; ++c) {
                    const int channel = c == 0   ? qRed(pixels[x])
                                        : c == 1 ? qGreen(pixels[x])
                                                 : qBlue(pixels[x]);
                    sample[c] = JSAMPLE(light == 0 ? 255 : (channel * 255 + light / 2) / light);
                }
                sample[3] = JSAMPLE(light);
            }
            JSAMPROW rows = row.data();
            jpeg_write_scanlines(&writer, &rows, 1);
        }
        jpeg_finish_compress(&writer);
    });
}

// The picture (in the stored orientation) encoded by libjpeg with another
// file's quantisation tables and sampling factors, as an encoder of the
// whole picture would have put it.
inline QByteArray encodedLike(const QImage &picture, const QByteArray &like)
{
    JpegErrors errors;
    jpeg_decompress_struct model;
    model.err = errors.install();
    jpeg_compress_struct writer{};
    JpegErrors writerErrors;
    writer.err = writerErrors.install();
    unsigned char *bytes = nullptr;
    unsigned long size = 0;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const bool made = tryJpeg(errors, [&] {
        jpeg_create_decompress(&model);
        readJpegFrom(&model, like);
        jpeg_read_header(&model, TRUE);
        if (!tryJpeg(writerErrors, [&] {
                jpeg_create_compress(&writer);
                jpeg_mem_dest(&writer, &bytes, &size);
                writer.image_width = JDIMENSION(rgb.width());
                writer.image_height = JDIMENSION(rgb.height());
                writer.input_components = 3;
                writer.in_color_space = JCS_RGB;
                jpeg_set_defaults(&writer);
                jpeg_set_colorspace(&writer, model.jpeg_color_space);
                for (int i = 0; i < NUM_QUANT_TBLS; ++i)
                    if (model.quant_tbl_ptrs[i]) {
                        if (!writer.quant_tbl_ptrs[i])
                            writer.quant_tbl_ptrs[i] =
                                jpeg_alloc_quant_table(j_common_ptr(&writer));
                        *writer.quant_tbl_ptrs[i] = *model.quant_tbl_ptrs[i];
                    }
                for (int c = 0; c < model.num_components; ++c) {
                    writer.comp_info[c].h_samp_factor = model.comp_info[c].h_samp_factor;
                    writer.comp_info[c].v_samp_factor = model.comp_info[c].v_samp_factor;
                    writer.comp_info[c].quant_tbl_no = model.comp_info[c].quant_tbl_no;
                }
                jpeg_start_compress(&writer, TRUE);
                while (writer.next_scanline < writer.image_height) {
                    JSAMPROW row =
                        const_cast<uchar *>(rgb.constScanLine(int(writer.next_scanline)));
                    jpeg_write_scanlines(&writer, &row, 1);
                }
                jpeg_finish_compress(&writer);
            }))
            size = 0;
        jpeg_destroy_compress(&writer);
    });
    jpeg_destroy_decompress(&model);
    const QByteArray encoded =
        made ? QByteArray(reinterpret_cast<char *>(bytes), qsizetype(size)) : QByteArray();
    free(bytes);
    return encoded;
}

// The file with each component in a sequential scan of its own, its
// coefficients untouched, as jpegtran -scans writes it.
inline QByteArray componentsApart(const QByteArray &jpeg, int components)
{
    std::vector<jpeg_scan_info> scans(static_cast<size_t>(components));
    for (int c = 0; c < components; ++c)
        scans[size_t(c)] = {1, {c, 0, 0, 0}, 0, DCTSIZE2 - 1, 0, 0};
    JpegErrors readErrors, writeErrors;
    jpeg_decompress_struct reader{};
    reader.err = readErrors.install();
    jpeg_compress_struct writer{};
    writer.err = writeErrors.install();
    unsigned char *bytes = nullptr;
    unsigned long size = 0;
    bool written = false;
    const bool read = tryJpeg(readErrors, [&] {
        jpeg_create_decompress(&reader);
        readJpegFrom(&reader, jpeg);
        jpeg_read_header(&reader, TRUE);
        jvirt_barray_ptr *coefficients = jpeg_read_coefficients(&reader);
        written = reader.num_components == components && tryJpeg(writeErrors, [&] {
                      jpeg_create_compress(&writer);
                      jpeg_mem_dest(&writer, &bytes, &size);
                      jpeg_copy_critical_parameters(&reader, &writer);
                      writer.scan_info = scans.data();
                      writer.num_scans = components;
                      jpeg_write_coefficients(&writer, coefficients);
                      jpeg_finish_compress(&writer);
                  });
        jpeg_destroy_compress(&writer);
        jpeg_finish_decompress(&reader);
    });
    jpeg_destroy_decompress(&reader);
    return takeWritten(bytes, size, read && written);
}

// An EXIF block (APP1 body) in either byte order: the orientation, a GPS
// directory holding a latitude, and a thumbnail of the given bytes, each
// only when asked for. A camera maker's tag holds a text to check for.
struct ExifContent
{
    int orientation = 0; // 0: no tag
    bool gps = false;
    QByteArray thumbnail;
    bool littleEndian = true;
};

inline QByteArray exifBlock(const ExifContent &content)
{
    QByteArray tiff;
    const auto put16 = [&](int at, quint16 v) {
        if (content.littleEndian)
            qToLittleEndian(v, tiff.data() + at);
        else
            qToBigEndian(v, tiff.data() + at);
    };
    const auto put32 = [&](int at, quint32 v) {
        if (content.littleEndian)
            qToLittleEndian(v, tiff.data() + at);
        else
            qToBigEndian(v, tiff.data() + at);
    };
    struct Entry
    {
        quint16 tag, type;
        quint32 count, value;
    };
    std::vector<Entry> first;
    const QByteArray make("MorvaneCam");
    first.push_back({0x010F, 2, quint32(make.size() + 1), 0}); // its text after the directories
    if (content.orientation)
        first.push_back({0x0112, 3, 1, quint32(content.orientation)});
    if (content.gps)
        first.push_back({0x8825, 4, 1, 0}); // the GPS directory's offset, below
    tiff.resize(8);
    tiff[0] = tiff[1] = content.littleEndian ? 'I' : 'M';
    put16(2, 42);
    put32(4, 8);
    const int firstAt = 8, firstSize = 2 + 12 * int(first.size()) + 4;
    const int makeAt = firstAt + firstSize;
    const int gpsAt = makeAt + int(make.size()) + 1;
    const int gpsSize = 2 + 12 + 4, latitudeAt = gpsAt + gpsSize;
    const int secondAt = content.gps ? latitudeAt + 24 : gpsAt;
    tiff.resize(secondAt);
    put16(firstAt, quint16(first.size()));
    for (size_t i = 0; i < first.size(); ++i) {
        const int at = firstAt + 2 + 12 * int(i);
        Entry entry = first[i];
        if (entry.tag == 0x010F)
            entry.value = quint32(makeAt);
        if (entry.tag == 0x8825)
            entry.value = quint32(gpsAt);
        put16(at, entry.tag);
        put16(at + 2, entry.type);
        put32(at + 4, entry.count);
        if (entry.type == 3)
            put16(at + 8, quint16(entry.value));
        else
            put32(at + 8, entry.value);
    }
    put32(firstAt + firstSize - 4, content.thumbnail.isEmpty() ? 0 : quint32(secondAt));
    tiff.replace(makeAt, make.size(), make);
    if (content.gps) {
        put16(gpsAt, 1);
        put16(gpsAt + 2, 0x0002); // latitude: three rationals
        put16(gpsAt + 4, 5);
        put32(gpsAt + 6, 3);
        put32(gpsAt + 10, quint32(latitudeAt));
        put32(gpsAt + 14, 0);
        for (int i = 0; i < 6; ++i)
            put32(latitudeAt + 4 * i, quint32(i % 2 ? 1 : 47 + i));
    }
    if (!content.thumbnail.isEmpty()) {
        const int entries = 2, thumbnailAt = secondAt + 2 + 12 * entries + 4;
        tiff.resize(thumbnailAt);
        put16(secondAt, entries);
        const int offsetEntry = secondAt + 2, lengthEntry = offsetEntry + 12;
        put16(offsetEntry, 0x0201);
        put16(offsetEntry + 2, 4);
        put32(offsetEntry + 4, 1);
        put32(offsetEntry + 8, quint32(thumbnailAt));
        put16(lengthEntry, 0x0202);
        put16(lengthEntry + 2, 4);
        put32(lengthEntry + 4, 1);
        put32(lengthEntry + 8, quint32(content.thumbnail.size()));
        put32(lengthEntry + 12, 0);
        tiff += content.thumbnail;
    }
    return QByteArray("Exif\0\0", 6) + tiff;
}

// A file's coefficients as libjpeg reads them, block by block.
struct Coefficients
{
    struct Component
    {
        int h = 1, v = 1;
        int across = 0, down = 0; // blocks that hold picture
        std::vector<JCOEF> values;
        const JCOEF *block(int x, int y) const
        {
            return values.data() + (size_t(y) * size_t(across) + size_t(x)) * DCTSIZE2;
        }
    };
    std::vector<Component> components;
    int maxH = 1, maxV = 1;
    bool progressive = false;
    int restartInterval = 0;
    bool ok = false;

    // The pixels of the stored picture a block of a component covers.
    QRect blockArea(int component, int x, int y) const
    {
        const int w = 8 * maxH / components[size_t(component)].h;
        const int h = 8 * maxV / components[size_t(component)].v;
        return QRect(x * w, y * h, w, h);
    }
};

inline Coefficients readCoefficients(const QByteArray &jpeg)
{
    Coefficients read;
    JpegErrors errors;
    jpeg_decompress_struct info;
    info.err = errors.install();
    const bool done = tryJpeg(errors, [&] {
        jpeg_create_decompress(&info);
        readJpegFrom(&info, jpeg);
        jpeg_read_header(&info, TRUE);
        jvirt_barray_ptr *arrays = jpeg_read_coefficients(&info);
        read.maxH = info.max_h_samp_factor;
        read.maxV = info.max_v_samp_factor;
        read.progressive = info.progressive_mode;
        read.restartInterval = int(info.restart_interval);
        read.components.resize(size_t(info.num_components));
        for (int c = 0; c < info.num_components; ++c) {
            Coefficients::Component &component = read.components[size_t(c)];
            const jpeg_component_info &comp = info.comp_info[c];
            component.h = comp.h_samp_factor;
            component.v = comp.v_samp_factor;
            component.across = int(comp.width_in_blocks);
            component.down = int(comp.height_in_blocks);
            component.values.resize(size_t(component.across) * size_t(component.down) * DCTSIZE2);
            for (int y = 0; y < component.down; ++y) {
                JBLOCKARRAY row = (*info.mem->access_virt_barray)(j_common_ptr(&info), arrays[c],
                                                                  JDIMENSION(y), 1, FALSE);
                std::copy(row[0][0], row[0][0] + component.across * DCTSIZE2,
                          component.values.data() +
                              size_t(y) * size_t(component.across) * DCTSIZE2);
            }
        }
        jpeg_finish_decompress(&info);
    });
    jpeg_destroy_decompress(&info);
    read.ok = done && !errors.sawWarning();
    return read;
}

// Peak signal to noise ratio over the three channels of an area; infinity
// for equal pixels.
inline double psnr(const QImage &a, const QImage &b, const QRect &area)
{
    double squares = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            squares += dr * dr + dg * dg + db * db;
        }
    const double mean = squares / (3.0 * area.width() * area.height());
    return mean == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mean);
}

} // namespace jpegfixtures
