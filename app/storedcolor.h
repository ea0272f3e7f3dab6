#pragma once

#include <QColor>
#include <QPalette>

// Colours are written as the design stores them: 0x00BBGGRR, red in the
// lowest byte, or 0x800000nn, system colour nn of the user's colour scheme,
// which maps onto the matching role of the application palette.
QColor storedColor(quint32 value, const QPalette &palette);
QColor storedColor(quint32 value);
