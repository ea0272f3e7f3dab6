#include "picture/xmpedit.h"

namespace {

const QByteArray mainNamespace("http://ns.adobe.com/xap/1.0/\0", 29);
const QByteArray extensionNamespace("http://ns.adobe.com/xmp/extension/\0", 35);
const QByteArray gpsProperty("exif:GPS");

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
    static const QByteArray property("tiff:Orientation");
    QByteArray edited = packet;
    for (qsizetype at = edited.indexOf(property); at >= 0;
         at = edited.indexOf(property, at + property.size())) {
        qsizetype value = at + property.size();
        while (value < edited.size() && QByteArray("=\"'> ").contains(edited[value]))
            ++value;
        if (value < edited.size() && edited[value] >= '1' && edited[value] <= '8' &&
            (value + 1 == edited.size() || !isNameCharacter(edited[value + 1])))
            edited[value] = '1';
    }
    return edited;
}

QByteArray xmpWithoutGps(const QByteArray &packet)
{
    QByteArray edited = packet;
    for (qsizetype at = edited.indexOf(gpsProperty); at > 0; at = edited.indexOf(gpsProperty, at)) {
        const char before = edited[at - 1];
        qsizetype end = -1;
        if (before == '<')
            end = blankElement(edited, at - 1);
        else if (before == ' ' || before == '\n' || before == '\r' || before == '\t')
            end = blankAttribute(edited, at);
        at = end > at ? end : at + gpsProperty.size();
    }
    return edited;
}
