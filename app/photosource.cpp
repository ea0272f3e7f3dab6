/*
 * Keeps the JPEG bytes of opened pictures and maps each cut-out to the photo it came from, so a
 * cut-out's lookup resolves to that photo's bytes; keepOnly prunes cuts first, then drops any
 * photo that neither `needed` nor a remaining cut refers to.
 */
#include "app/photosource.h"

void PhotoSource::opened(quint64 picture, QByteArray jpegFile)
{
    if (!jpegFile.isEmpty())
        m_photos[picture] = std::move(jpegFile);
}

void PhotoSource::cut(quint64 from, quint64 to)
{
    // A cut of a cut records the original photo, so every entry of m_cuts points straight at a key
    // of m_photos.
    const auto cutFrom = m_cuts.find(from);
    const quint64 photo = cutFrom != m_cuts.end() ? cutFrom->second : from;
    if (m_photos.count(photo))
        m_cuts[to] = photo;
}

void PhotoSource::keepOnly(const std::function<bool(quint64)> &needed)
{
    // Cuts go first, so a dropped cut-out no longer keeps its photo below.
    for (auto cut = m_cuts.begin(); cut != m_cuts.end();)
        cut = needed(cut->first) ? std::next(cut) : m_cuts.erase(cut);
    for (auto photo = m_photos.begin(); photo != m_photos.end();) {
        const quint64 number = photo->first;
        bool used = needed(number);
        for (const auto &cut : m_cuts)
            used = used || cut.second == number;
        photo = used ? std::next(photo) : m_photos.erase(photo);
    }
}

QByteArray PhotoSource::jpegFor(quint64 picture) const
{
    const auto cut = m_cuts.find(picture);
    const auto photo = m_photos.find(cut != m_cuts.end() ? cut->second : picture);
    return photo != m_photos.end() ? photo->second : QByteArray();
}

bool PhotoSource::isThePhoto(quint64 picture) const
{
    return m_photos.count(picture) != 0;
}
