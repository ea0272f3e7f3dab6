#include "caption/fontfaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

#ifndef Q_OS_WIN
namespace {

const QStringList sansFaces = {"Microsoft YaHei", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
                               "Noto Sans SC", "Source Han Sans SC"};
const QStringList serifFaces = {"SimSun", "Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC",
                                "WenQuanYi Micro Hei"};
// Debian's fonts-noto-color-emoji; Qt draws its colour bitmaps.
const QStringList colourEmojiFaces = {"Noto Color Emoji"};

} // namespace
#endif

void installFontSubstitutions()
{
    // Windows has the design's own faces; a substitution there would only
    // stand in their way.
#ifndef Q_OS_WIN
    for (const QString &name : {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")})
        QFont::insertSubstitutions(name, sansFaces);
    for (const QString &name : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
        QFont::insertSubstitutions(name, serifFaces);
#endif
}

QString resolvedFamily(const QString &storedName)
{
    return QFontInfo(QFont(storedName)).family();
}

bool isFontInstalled(const QString &storedName)
{
    if (QFontDatabase::hasFamily(storedName))
        return true;
    const QStringList substitutes = QFont::substitutes(storedName);
    return std::any_of(substitutes.begin(), substitutes.end(),
                       [](const QString &face) { return QFontDatabase::hasFamily(face); });
}

QFont withColourEmoji(const QFont &font)
{
#ifdef Q_OS_WIN
    // Windows' own fallback picks its emoji face.
    return font;
#else
    // Qt takes the first installed family of the list as the face itself, so
    // the list starts with the face the name resolves to: a design name such
    // as 微软雅黑 is installed nowhere here, and the emoji face would become
    // the caption's face. Its substitutes keep their place before the emoji.
    QFont result = font;
    result.setFamilies(QStringList{QFontInfo(font).family()} << QFont::substitutes(font.family())
                                                             << colourEmojiFaces);
    return result;
#endif
}
