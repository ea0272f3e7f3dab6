/*
 * Formats the elapsed and remaining time shown on a batch's progress line.
 */
#include "compose/composeprogress.h"

#include <QCoreApplication>

#include <algorithm>

QString clockTime(qint64 milliseconds)
{
    // Rounds to the nearest second and treats negative time as zero: 1499 ms is 0:01, 1500 ms is
    // 0:02 and 3725000 ms is 1:02:05.
    const qint64 seconds = (std::max<qint64>(0, milliseconds) + 500) / 1000;
    const auto two = [](qint64 number) {
        return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    };
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(two(seconds / 60 % 60), two(seconds % 60));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(two(seconds % 60));
}

QString progressLine(int done, int failed, int total, qint64 elapsedMilliseconds)
{
    if (done == 0)
        return QCoreApplication::translate("Compose", "%1/%2，失败 %3，用时 %4")
            .arg(done)
            .arg(total)
            .arg(failed)
            .arg(clockTime(elapsedMilliseconds));
    // Assumes the files left take as long as those done: 4000 ms for 2 of 10 gives 16000 ms more.
    // The done == 0 case above keeps this from dividing by zero.
    const qint64 left = elapsedMilliseconds * (total - done) / done;
    return QCoreApplication::translate("Compose", "%1/%2，失败 %3，用时 %4，预计还需 %5")
        .arg(done)
        .arg(total)
        .arg(failed)
        .arg(clockTime(elapsedMilliseconds), clockTime(left));
}
