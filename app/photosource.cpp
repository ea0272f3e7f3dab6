#include "app/photosource.h"

void PhotoSource::opened(quint64 picture, QByteArray jpegFile)
{
    m_jpegFile = std::move(jpegFile);
    m_photo = m_jpegFile.isEmpty() ? 0 : picture;
    m_cuts.clear();
}

void PhotoSource::cut(quint64 from, quint64 to)
{
    if (m_photo != 0 && (from == m_photo || m_cuts.contains(from)))
        m_cuts.insert(to);
}

QByteArray PhotoSource::jpegFor(quint64 picture) const
{
    const bool fromIt = m_photo != 0 && (picture == m_photo || m_cuts.contains(picture));
    return fromIt ? m_jpegFile : QByteArray();
}

bool PhotoSource::isThePhoto(quint64 picture) const
{
    return m_photo != 0 && picture == m_photo;
}
