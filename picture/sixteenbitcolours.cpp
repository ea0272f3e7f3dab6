/*
 * Rebuilds each channel of a decoded 16-bit bitmap through one lookup table per channel, spreading
 * the channel's few levels evenly over 0..255.
 */
#include "picture/sixteenbitcolours.h"

namespace {

using Table = std::array<quint8, 256>;

// Qt stores a channel value v of `levels` possible values as v * (256 / levels).
bool tableFor(quint32 mask, Table &table)
{
    if (mask == 0)
        return false;
    while (!(mask & 1))
        mask >>= 1;
    const quint32 levels = mask + 1;
    // After the shift, mask + 1 shares no bit with mask only when the mask is one run of ones;
    // masks wider than 8 bits are refused.
    if (levels < 2 || levels > 256 || (levels & mask) != 0) // not a contiguous run
        return false;
    const quint32 step = 256 / levels, top = levels - 1;
    for (quint32 stored = 0; stored < 256; ++stored) {
        const quint32 value = qMin(stored / step, top);
        // Example: a 5-bit mask gives 32 levels with step 8; stored 248 is level 31, which becomes
        // (31 × 255 + 15) / 31 = 255.
        table[stored] = quint8((value * 255 + top / 2) / top);
    }
    return true;
}

} // namespace

void widenSixteenBitChannels(QImage &image, const std::array<quint32, 3> &redGreenBlueMasks)
{
    Table red, green, blue;
    for (int i = 0; i < 256; ++i)
        red[i] = green[i] = blue[i] = quint8(i);
    // Bitwise | rather than || so all three tables are built; a channel whose mask is refused
    // keeps its identity table.
    const bool any = tableFor(redGreenBlueMasks[0], red) | tableFor(redGreenBlueMasks[1], green) |
                     tableFor(redGreenBlueMasks[2], blue);
    if (!any || image.depth() != 32)
        return;
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            row[x] = qRgba(red[qRed(c)], green[qGreen(c)], blue[qBlue(c)], qAlpha(c));
        }
    }
}
