#pragma once

#include <QFont>
#include <QString>

// The design names its fonts by their Windows faces ("微软雅黑", "宋体").
// Linux has neither, so each stored name is mapped to installed CJK faces
// that carry every Chinese glyph. On Windows, where the real faces are,
// nothing is substituted.
void installFontSubstitutions();

// The face a stored name will actually be drawn with on this machine.
QString resolvedFamily(const QString &storedName);

// Whether the name, or a face it is mapped to, is installed; otherwise Qt
// draws with some other face.
bool isFontInstalled(const QString &storedName);

// The font a caption is drawn with: its own face first, then the colour emoji
// faces, then Qt's usual fallback. Left to that fallback alone, an emoji
// would be drawn from the first installed face that has it, and several
// (DejaVu Sans among them) carry plain black emoji.
QFont withColourEmoji(const QFont &font);
