#include "picture/xmpedit.h"

#include <QList>

namespace {

const QByteArray mainNamespace("http://ns.adobe.com/xap/1.0/\0", 29);
const QByteArray extensionNamespace("http://ns.adobe.com/xmp/extension/\0", 35);
// Where the properties live; a writer may bind them to any prefix, and the
// usual one is taken too, since an extension packet may use a prefix that
// the main packet declares.
struct XmpNamespace
{
    const char *uri;
    const char *usualPrefix;
};
constexpr XmpNamespace exifNamespace{"http://ns.adobe.com/exif/1.0/", "exif"};
constexpr XmpNamespace tiffNamespace{"http://ns.adobe.com/tiff/1.0/", "tiff"};

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

qsizetype nameEnd(const QByteArray &text, qsizetype from)
{
    while (from < text.size() && isNameCharacter(text[from]))
        ++from;
    return from;
}

qsizetype prefixEnd(const QByteArray &text, qsizetype from)
{
    while (from < text.size() && isNameCharacter(text[from]) && text[from] != ':')
        ++from;
    return from;
}

qsizetype skipSpaces(const QByteArray &text, qsizetype from)
{
    while (from < text.size() && QByteArray(" \t\r\n").contains(text[from]))
        ++from;
    return from;
}

// The usual prefix and every one the packet binds to the namespace with
// xmlns:prefix="uri".
QList<QByteArray> prefixesOf(const QByteArray &packet, const XmpNamespace &space)
{
    static const QByteArray declaration("xmlns:");
    const QByteArray uri(space.uri);
    QList<QByteArray> prefixes{QByteArray(space.usualPrefix)};
    for (qsizetype at = packet.indexOf(declaration); at >= 0;
         at = packet.indexOf(declaration, at + declaration.size())) {
        const qsizetype nameStart = at + declaration.size();
        const qsizetype nameStop = prefixEnd(packet, nameStart);
        qsizetype value = skipSpaces(packet, nameStop);
        if (nameStop == nameStart || value >= packet.size() || packet[value] != '=')
            continue;
        value = skipSpaces(packet, value + 1);
        if (value >= packet.size() || (packet[value] != '"' && packet[value] != '\''))
            continue;
        const char quote = packet[value];
        if (packet.mid(value + 1, uri.size()) != uri ||
            packet.mid(value + 1 + uri.size(), 1) != QByteArray(1, quote))
            continue;
        const QByteArray prefix = packet.mid(nameStart, nameStop - nameStart);
        if (!prefixes.contains(prefix))
            prefixes << prefix;
        // A real packet binds a namespace once or twice; each prefix costs a
        // pass over the packet, so a hostile one cannot make many.
        constexpr qsizetype mostPrefixes = 8;
        if (prefixes.size() == mostPrefixes)
            break;
    }
    return prefixes;
}

void blank(QByteArray &text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        text[i] = ' ';
}

// An attribute name="value" or name='value' starting at `at`: blanked,
// returning where it ended; -1 when it is not one.
qsizetype blankAttribute(QByteArray &text, qsizetype at)
{
    qsizetype i = nameEnd(text, at);
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i + 1 >= text.size() || text[i] != '=')
        return -1;
    ++i;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
        return -1;
    const qsizetype close = text.indexOf(text[i], i + 1);
    if (close < 0)
        return -1;
    blank(text, at, close + 1);
    return close + 1;
}

// An element <name ...>...</name> or <name .../> whose '<' is at `at`:
// blanked, returning where it ended; -1 when its end is not found.
qsizetype blankElement(QByteArray &text, qsizetype at)
{
    const QByteArray name = text.mid(at + 1, nameEnd(text, at + 1) - at - 1);
    const qsizetype tagEnd = text.indexOf('>', at);
    if (tagEnd < 0)
        return -1;
    qsizetype end = tagEnd + 1;
    if (text[tagEnd - 1] != '/') {
        const qsizetype close = text.indexOf("</" + name + ">", tagEnd);
        if (close < 0)
            return -1;
        end = close + name.size() + 3;
    }
    blank(text, at, end);
    return end;
}

} // namespace

bool isXmpPacket(const QByteArray &segment)
{
    return segment.startsWith(mainNamespace) || segment.startsWith(extensionNamespace);
}

QByteArray uprightXmp(const QByteArray &packet)
{
    QByteArray edited = packet;
    for (const QByteArray &prefix : prefixesOf(packet, tiffNamespace)) {
        const QByteArray property = prefix + ":Orientation";
        for (qsizetype at = edited.indexOf(property); at >= 0;
             at = edited.indexOf(property, at + property.size())) {
            if (at > 0 && isNameCharacter(edited[at - 1]))
                continue; // another prefix that ends the same
            qsizetype value = at + property.size();
            while (value < edited.size() && QByteArray("=\"'> ").contains(edited[value]))
                ++value;
            if (value < edited.size() && edited[value] >= '1' && edited[value] <= '8' &&
                (value + 1 == edited.size() || !isNameCharacter(edited[value + 1])))
                edited[value] = '1';
        }
    }
    return edited;
}

QByteArray xmpWithoutGps(const QByteArray &packet)
{
    QByteArray edited = packet;
    for (const QByteArray &prefix : prefixesOf(packet, exifNamespace)) {
        const QByteArray property = prefix + ":GPS";
        for (qsizetype at = edited.indexOf(property); at > 0; at = edited.indexOf(property, at)) {
            const char before = edited[at - 1];
            qsizetype end = -1;
            if (before == '<')
                end = blankElement(edited, at - 1);
            else if (before == ' ' || before == '\n' || before == '\r' || before == '\t')
                end = blankAttribute(edited, at);
            at = end > at ? end : at + property.size();
        }
    }
    return edited;
}
