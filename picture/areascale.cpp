#include "picture/areascale.h"

#include "picture/picturememory.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// Positions are kept in 1/256ths of a picture pixel: fine enough for the
// largest zoom a view offers (16 times, a footprint of 16 steps), coarse
// enough that a column of 8-bit channels weighted by them fits 32 bits.
constexpr int steps = 256;

int overlap(const AreaScale::Span &span, int pixel)
{
    return std::min(span.end, (pixel + 1) * steps) - std::max(span.begin, pixel * steps);
}

// Adds the picture rows of one scaled row, each weighted by how much of it
// the row covers, byte by byte: the loops are plain enough to vectorise.
// Rows covered whole, all but the two at the ends, are first added in 16
// bits, eight bytes to a 128-bit add rather than four: 257 of them fit.
void sumColumns(const QImage &picture, const AreaScale::Span &row, int left, int bytes,
                std::vector<quint32> &columns, std::vector<quint16> &wholeRows)
{
    std::fill(columns.begin(), columns.end(), 0u);
    quint32 *sums = columns.data();
    quint16 *whole = wholeRows.data();
    int wholeCount = 0;
    const auto addWholeRows = [&] {
        for (int i = 0; i < bytes; ++i)
            sums[i] += quint32(whole[i]) << 8;
        std::fill(wholeRows.begin(), wholeRows.end(), quint16(0));
        wholeCount = 0;
    };
    std::fill(wholeRows.begin(), wholeRows.end(), quint16(0));
    for (int y = row.first; y <= row.last; ++y) {
        const int weight = overlap(row, y);
        const uchar *line = picture.constScanLine(y) + size_t(left) * 4;
        if (weight == steps) {
            if (wholeCount == 257)
                addWholeRows();
            for (int i = 0; i < bytes; ++i)
                whole[i] += line[i];
            ++wholeCount;
        } else {
            // Weight and byte both fit 8 bits (a partial weight is below
            // 256), so the product fits 16 and multiplies many at a time.
            const quint16 w = quint16(weight);
            for (int i = 0; i < bytes; ++i)
                sums[i] += quint16(w * line[i]);
        }
    }
    if (wholeCount > 0)
        addWholeRows();
}

// Adds the column sums of one scaled pixel's footprint, the partly covered
// columns at its two ends weighted by their share.
// Inner is quint32 where the row's footprint is short enough for the
// inner columns' sum to fit, which lets the adds run four channels at once.
template <typename Inner>
void sumRow(const AreaScale::Span &column, const quint32 *sums, quint64 *pixel)
{
    const int count = column.last - column.first + 1;
    if (count == 1) {
        for (int channel = 0; channel < 4; ++channel)
            pixel[channel] = quint64(column.end - column.begin) * sums[channel];
        return;
    }
    Inner inner[4] = {0, 0, 0, 0};
    for (int s = 1; s < count - 1; ++s)
        for (int channel = 0; channel < 4; ++channel)
            inner[channel] += sums[s * 4 + channel];
    const quint64 head = quint64(overlap(column, column.first));
    const quint64 tail = quint64(overlap(column, column.last));
    const quint32 *last = sums + (count - 1) * 4;
    for (int channel = 0; channel < 4; ++channel)
        pixel[channel] =
            quint64(inner[channel]) * steps + head * sums[channel] + tail * last[channel];
}

} // namespace

AreaScale::AreaScale(const QSize &pictureSize, const QSize &scaledSize)
    : m_pictureSize(pictureSize), m_scaledSize(scaledSize),
      m_columns(spans(pictureSize.width(), scaledSize.width())),
      m_rows(spans(pictureSize.height(), scaledSize.height()))
{
    for (const Span &column : m_columns)
        m_widestColumn = std::max(m_widestColumn, column.last - column.first + 1);
}

std::vector<AreaScale::Span> AreaScale::spans(int pictureLength, int scaledLength)
{
    std::vector<Span> result(size_t(std::max(scaledLength, 0)));
    if (pictureLength <= 0 || scaledLength <= 0)
        return result;
    auto edge = [&](qint64 i) {
        return int((i * pictureLength * steps + scaledLength / 2) / scaledLength);
    };
    for (int i = 0; i < scaledLength; ++i) {
        Span &span = result[size_t(i)];
        span.begin = edge(i);
        // A footprint never shrinks to nothing, even far beyond 16 times.
        span.end = std::max(edge(i + 1), span.begin + 1);
        span.first = span.begin / steps;
        span.last = std::min((span.end - 1) / steps, pictureLength - 1);
    }
    return result;
}

QRect AreaScale::sourceOf(const QRect &scaledArea) const
{
    const QRect area = scaledArea.intersected(QRect(QPoint(), m_scaledSize));
    if (area.isEmpty())
        return {};
    return QRect(QPoint(m_columns[size_t(area.left())].first, m_rows[size_t(area.top())].first),
                 QPoint(m_columns[size_t(area.right())].last, m_rows[size_t(area.bottom())].last));
}

void AreaScale::scale(const QImage &picture, const QRect &scaledArea, QImage &target,
                      const QPoint &targetAt) const
{
    const QRect area = scaledArea.intersected(QRect(QPoint(), m_scaledSize));
    if (area.isEmpty() || picture.size() != m_pictureSize || picture.depth() != 32)
        return;
    const QRect source = sourceOf(area);
    const int threads = QThread::idealThreadCount();
    if (qint64(source.width()) * source.height() < 1'000'000 || threads < 2) {
        scaleRows(picture, area, target, targetAt);
        return;
    }
    // Large areas are cut into bands of rows that this thread and pool
    // threads take in turn, so a pool thread that starts late (a busy
    // machine) leaves its share to the others instead of holding them up.
    // Every scaled pixel comes out the same whoever computes it.
    struct Shared
    {
        std::atomic<int> next{0};
        QSemaphore finished;
    };
    const auto shared = std::make_shared<Shared>();
    const int bands = std::min(area.height(), threads * 4);
    auto work = [this, shared, bands, &picture, area, &target, targetAt] {
        for (int band = shared->next++; band < bands; band = shared->next++) {
            const int top = area.top() + area.height() * band / bands;
            const int bottom = area.top() + area.height() * (band + 1) / bands - 1;
            scaleRows(picture, QRect(QPoint(area.left(), top), QPoint(area.right(), bottom)),
                      target, targetAt + QPoint(0, top - area.top()));
            shared->finished.release();
        }
    };
    target.bits(); // detach here, not in several threads at once
    for (int helper = 1; helper < threads; ++helper)
        QThreadPool::globalInstance()->start(work);
    work();
    shared->finished.acquire(bands);
}

// Each picture row of a scaled row's footprint is added up from end to end
// before the next: the processor streams a row read straight through. Cut
// into cache-sized bands, every band of every row started cold on a page of
// its own and the scale took more than twice as long.
void AreaScale::scaleRows(const QImage &picture, const QRect &area, QImage &target,
                          const QPoint &targetAt) const
{
    const int left = m_columns[size_t(area.left())].first;
    const int bytes = (m_columns[size_t(area.right())].last - left + 1) * 4;
    std::vector<quint32> columns(static_cast<size_t>(bytes));
    std::vector<quint16> wholeRows(static_cast<size_t>(bytes));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Span &row = m_rows[size_t(y)];
        const bool narrow = quint64(255) * quint64(row.end - row.begin) * quint64(m_widestColumn) <
                            (quint64(1) << 32);
        const double rowShare = 1.0 / double(row.end - row.begin);
        uchar *out = target.scanLine(targetAt.y() + y - area.top()) + size_t(targetAt.x()) * 4;
        sumColumns(picture, row, left, bytes, columns, wholeRows);
        for (int x = area.left(); x <= area.right(); ++x, out += 4) {
            const Span &column = m_columns[size_t(x)];
            quint64 sum[4];
            const quint32 *sums = &columns[size_t(column.first - left) * 4];
            if (narrow)
                sumRow<quint32>(column, sums, sum);
            else
                sumRow<quint64>(column, sums, sum);
            // The same operations for a pixel wherever the scaled area
            // starts, so a partial scale matches the whole one exactly.
            // The sum never exceeds 255 times the footprint: no clamp.
            const double share = rowShare / double(column.end - column.begin);
            for (int channel = 0; channel < 4; ++channel)
                out[channel] = uchar(double(sum[channel]) * share + 0.5);
        }
    }
}

QImage areaScaled(const QImage &picture, const QSize &size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                              ? picture
                              : convertPicture(PictureStep::View, picture, QImage::Format_RGB32);
    if (source.isNull())
        return {};
    QImage scaled = allocatePicture(PictureStep::View, size, source.format());
    if (scaled.isNull())
        return {};
    AreaScale(source.size(), size).scale(source, QRect(QPoint(), size), scaled);
    return scaled;
}
