/*
 * Loads a picture once at 1x, then on request swaps in the file drawn for a higher pixel ratio,
 * caching the last ratio asked.
 */
#include "app/screenasset.h"

ScreenAsset::ScreenAsset(const QString &name) : m_name(name)
{
    m_image = QImage(name);
    m_size = m_image.size();
    // The plain picture is what a 1x screen needs, so a first ask at 1 loads nothing more.
    m_ratio = 1.0;
}

const QImage &ScreenAsset::forRatio(qreal ratio)
{
    // With no name there is only the null image to give.
    if (ratio == m_ratio || m_name.isEmpty())
        return m_image;
    const qreal scale = scaleFor(ratio);
    // Example: ratio 1.25 picks scale 1.5, loading the "@1.5x" file and marking it at ratio 1.5.
    QImage drawn(nameAt(m_name, scale));
    // A picture missing at that scale is drawn enlarged from the plain one.
    if (drawn.isNull())
        drawn = QImage(m_name);
    else
        drawn.setDevicePixelRatio(scale);
    m_image = drawn;
    m_ratio = ratio;
    return m_image;
}

qreal ScreenAsset::scaleFor(qreal ratio)
{
    for (const qreal scale : scales()) {
        // Scales run from smallest up; ratio 3 finds none at least as large and takes 2.
        if (scale >= ratio)
            return scale;
    }
    return scales().constLast();
}

QString ScreenAsset::nameAt(const QString &name, qreal scale)
{
    if (scale == 1.0)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString scaled = QStringLiteral("@%1x").arg(scale);
    // A name without a dot gets the suffix at its end: "icon" at 2 becomes "icon@2x".
    return dot < 0 ? name + scaled : name.left(dot) + scaled + name.mid(dot);
}
