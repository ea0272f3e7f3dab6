/*
 * Holds one static table of format rows, built on first use, and derives everything else by
 * walking it in order. Lookups by format or extension return a pointer into it. The extension,
 * MIME type, name and filter lists keep only rows whose readable() or writable() holds, which
 * needs both a codec and the built flag. Dialog text goes through dialogExtensions, which hides
 * aliases, and through patterns and spokenList, so every list keeps the table's order.
 */
#include "picture/pictureformats.h"

#include <QCoreApplication>

namespace {

QByteArray raw(const char *bytes, int size)
{
    // The length is given, so the bytes are taken as counted rather than up to the first zero
    // byte.
    return QByteArray(bytes, size);
}

#ifdef MORVANE_WITH_WEBP
// These fill each row's built field, so a format whose library was left out of the build stays in
// the table yet is neither readable nor writable.
constexpr bool webpBuilt = true;
#else
constexpr bool webpBuilt = false;
#endif
#ifdef MORVANE_WITH_HEIF
constexpr bool heifBuilt = true;
#else
constexpr bool heifBuilt = false;
#endif

// HEIF files name their kind by brands after "ftyp": the major brand first.
QList<FormatSignature> brands(std::initializer_list<const char *> names)
{
    QList<FormatSignature> signatures;
    // Each brand becomes its own signature at offset 4: "heic" gives the bytes "ftypheic" starting
    // at byte 4.
    for (const char *name : names)
        signatures.append({4, QByteArray("ftyp") + name});
    return signatures;
}

} // namespace

const QList<PictureFormatRow> &pictureFormats()
{
    using C = PictureCodec;
    // GIF, HEIC and AVIF have no encoder and are never writable; PNG is decoded by libpng but
    // written by Qt. The const static is built once, so pointers returned by the lookups stay
    // valid for the program's life.
    static const QList<PictureFormatRow> rows = {
        {PictureFormat::Jpeg,
         "JPEG",
         QT_TRANSLATE_NOOP("PictureFormats", "JPEG 图片"),
         {{0, raw("\xFF\xD8\xFF", 3)}},
         {"jpg", "jpeg", "jpe", "jfif"},
         {"image/jpeg"},
         C::Qt,
         C::Qt,
         true},
        {PictureFormat::Bmp,
         "BMP",
         QT_TRANSLATE_NOOP("PictureFormats", "位图文件"),
         {{0, "BM"}},
         {"bmp", "dib"},
         {"image/bmp", "image/x-bmp", "image/x-ms-bmp"},
         C::Qt,
         C::Qt,
         true},
        {PictureFormat::Png,
         "PNG",
         QT_TRANSLATE_NOOP("PictureFormats", "PNG 图片"),
         {{0, raw("\x89PNG\r\n\x1A\n", 8)}},
         {"png"},
         {"image/png"},
         C::Libpng,
         C::Qt,
         true},
        {PictureFormat::Gif,
         "GIF",
         QT_TRANSLATE_NOOP("PictureFormats", "GIF 图片"),
         {{0, "GIF87a"}, {0, "GIF89a"}},
         {"gif"},
         {"image/gif"},
         C::Qt,
         C::None,
         true},
        {PictureFormat::WebP,
         "WebP",
         QT_TRANSLATE_NOOP("PictureFormats", "WebP 图片"),
         {{8, "WEBP"}},
         {"webp"},
         {"image/webp"},
         C::Libwebp,
         C::Libwebp,
         webpBuilt},
        {PictureFormat::Heic,
         "HEIC",
         QT_TRANSLATE_NOOP("PictureFormats", "HEIC 图片"),
         brands({"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"}),
         {"heic", "heif", "hif"},
         {"image/heic", "image/heif"},
         C::Libheif,
         C::None,
         heifBuilt},
        {PictureFormat::Avif,
         "AVIF",
         QT_TRANSLATE_NOOP("PictureFormats", "AVIF 图片"),
         brands({"avif", "avis"}),
         {"avif"},
         {"image/avif"},
         C::Libheif,
         C::None,
         heifBuilt},
    };
    return rows;
}

const PictureFormatRow *formatRow(PictureFormat format)
{
    for (const PictureFormatRow &row : pictureFormats()) {
        if (row.format == format)
            return &row;
    }
    return nullptr;
}

const PictureFormatRow *formatRowForExtension(QString extension)
{
    // Only one leading dot is removed, then case is folded: ".JPG" becomes "jpg" and finds the
    // JPEG row; "..jpg" keeps a dot and finds nothing.
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    extension = extension.toLower();
    for (const PictureFormatRow &row : pictureFormats()) {
        if (row.extensions.contains(extension))
            return &row;
    }
    return nullptr;
}

namespace {

template <typename Wanted> QStringList extensionsWhere(Wanted wanted)
{
    QStringList extensions;
    for (const PictureFormatRow &row : pictureFormats()) {
        if (wanted(row))
            extensions += row.extensions;
    }
    return extensions;
}

// QT_TRANSLATE_NOOP in the table only marks filter names; they are translated here at run time,
// under the same context the table marks them with.
QString translated(const char *text)
{
    return QCoreApplication::translate("PictureFormats", text);
}

// "a、b、c 和 d", with the last joint given.
QString spokenList(const QStringList &items, const QString &lastJoint)
{
    // Fewer than two items gives the one item or an empty string; otherwise all but the last are
    // joined with the list comma: {JPEG, BMP, PNG} with "%1 和 %2" gives "JPEG、BMP 和 PNG".
    if (items.size() < 2)
        return items.value(0);
    return lastJoint.arg(
        items.mid(0, items.size() - 1).join(QCoreApplication::translate("PictureFormats", "、")),
        items.last());
}

QString patterns(const QStringList &extensions)
{
    QStringList globs;
    for (const QString &extension : extensions)
        globs.append(QStringLiteral("*.") + extension);
    // {"jpg", "jpeg"} gives "*.jpg;*.jpeg".
    return globs.join(QLatin1Char(';'));
}

// The extensions a dialog offers: the ones people meet, not every alias.
QStringList dialogExtensions(const PictureFormatRow &row)
{
    QStringList shown = row.extensions;
    // Only the dialog lists lose these; formatRowForExtension and readableExtensions still know
    // them.
    shown.removeAll(QStringLiteral("jpe"));
    shown.removeAll(QStringLiteral("jfif"));
    shown.removeAll(QStringLiteral("dib"));
    shown.removeAll(QStringLiteral("hif"));
    return shown;
}

} // namespace

QStringList readableExtensions()
{
    return extensionsWhere([](const PictureFormatRow &row) { return row.readable(); });
}

QStringList writableExtensions()
{
    return extensionsWhere([](const PictureFormatRow &row) { return row.writable(); });
}

QStringList readableMimeTypes()
{
    QStringList types;
    for (const PictureFormatRow &row : pictureFormats()) {
        if (row.readable())
            types += row.mimeTypes;
    }
    return types;
}

QString readableFormatNames()
{
    QStringList names;
    // Names are the table's own Latin text; only the joining words are translated.
    for (const PictureFormatRow &row : pictureFormats()) {
        if (row.readable())
            names.append(QString::fromLatin1(row.name));
    }
    return spokenList(names, QCoreApplication::translate("PictureFormats", "%1 和 %2"));
}

QString writableExtensionNames()
{
    QStringList extensions;
    for (const PictureFormatRow &row : pictureFormats()) {
        if (!row.writable())
            continue;
        // The dot is added here, and only dialog extensions are listed, not aliases.
        for (const QString &extension : dialogExtensions(row))
            extensions.append(QLatin1Char('.') + extension);
    }
    return spokenList(extensions, QCoreApplication::translate("PictureFormats", "%1 或 %2"));
}

QString openDialogFilter()
{
    QStringList all, filters;
    for (const PictureFormatRow &row : pictureFormats()) {
        if (!row.readable())
            continue;
        all += dialogExtensions(row);
        filters.append(translated(row.filterName) + QLatin1Char('|') +
                       patterns(dialogExtensions(row)));
    }
    // The all-pictures entry goes before the per-format ones and gathers the dialog extensions of
    // every readable row.
    filters.prepend(QCoreApplication::translate("PictureFormats", "所有图片") + QLatin1Char('|') +
                    patterns(all));
    return filters.join(QLatin1Char('|'));
}

QString saveDialogFilter()
{
    QStringList filters;
    for (const PictureFormatRow &row : pictureFormats()) {
        if (row.writable())
            filters.append(translated(row.filterName) + QLatin1Char('|') +
                           patterns(dialogExtensions(row)));
    }
    // Unlike the open filter, there is no all-pictures entry; each writable format appears once.
    return filters.join(QLatin1Char('|'));
}
