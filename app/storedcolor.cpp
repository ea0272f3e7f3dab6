/*
 * Turns a stored 32-bit colour into a QColor: values with the top bit set look up a palette role
 * in the active group, all others unpack red, green and blue from the low three bytes.
 */
#include "app/storedcolor.h"

#include <QGuiApplication>

namespace {

constexpr quint32 systemColorFlag = 0x80000000u;

QPalette::ColorRole roleForSystemColor(quint32 index)
{
    switch (index) {
    case 0x05:
        return QPalette::Base; // window background
    case 0x08:
        return QPalette::WindowText; // window text
    case 0x0D:
        return QPalette::Highlight; // selected items
    case 0x0E:
        return QPalette::HighlightedText; // text of selected items
    case 0x0F:
        return QPalette::Button; // button face
    case 0x12:
        return QPalette::ButtonText; // button text
    case 0x11:
        return QPalette::PlaceholderText; // grey text
    // Any index not listed falls back to the Window role instead of failing.
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor storedColor(quint32 value, const QPalette &palette)
{
    if (value & systemColorFlag)
        return palette.color(QPalette::Active, roleForSystemColor(value & 0xFFu));
    // Example: 0x00336699 gives red 0x99, green 0x66, blue 0x33; the top byte is ignored and the
    // colour stays opaque.
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

QColor storedColor(quint32 value)
{
    return storedColor(value, QGuiApplication::palette());
}
