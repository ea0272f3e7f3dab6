#include "caption/fontfaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

namespace {

const QStringList sansFaces = {"Microsoft YaHei", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
                               "Noto Sans SC", "Source Han Sans SC"};
const QStringList serifFaces = {"SimSun", "Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC",
                                "WenQuanYi Micro Hei"};

} // namespace

void installFontSubstitutions()
{
    for (const QString &name : {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")})
        QFont::insertSubstitutions(name, sansFaces);
    for (const QString &name : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
        QFont::insertSubstitutions(name, serifFaces);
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
