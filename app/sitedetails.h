#pragma once

#include <QCoreApplication>
#include <QString>

// The support contact and the two web addresses shown in the window. They are
// placeholders under reserved example domains until real ones are chosen.
namespace SiteDetails {

inline QString supportNumber()
{
    return QStringLiteral("12345678");
}
inline QString avatarSite()
{
    return QStringLiteral("www.example.com");
}
inline QString namesSite()
{
    return QStringLiteral("www.example.org");
}

// The information box: seven lines, the last also ended by a line break.
inline QString informationText()
{
    return QCoreApplication::translate("SiteDetails",
                                       "MorvaneV1.0\n\n技术支持:%1\n\n头像大全：%2\n\n"
                                       "签名和网名大全：%3\n")
        .arg(supportNumber(), avatarSite(), namesSite());
}

} // namespace SiteDetails
