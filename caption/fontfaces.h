#pragma once

#include <QString>

// The design names its fonts by their Windows faces ("微软雅黑", "宋体").
// Linux has neither, so each stored name is mapped to installed CJK faces
// that carry every Chinese glyph; on Windows the real faces win.
void installFontSubstitutions();

// The face a stored name will actually be drawn with on this machine.
QString resolvedFamily(const QString &storedName);

// Whether the name, or a face it is mapped to, is installed; otherwise Qt
// draws with some other face.
bool isFontInstalled(const QString &storedName);
