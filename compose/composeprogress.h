#pragma once

#include <QString>

// "3/10 done, 1 failed, 0:04 elapsed, about 0:09 left" for a batch's
// progress line; the estimate appears once a file is done.
QString progressLine(int done, int failed, int total, qint64 elapsedMilliseconds);

// Minutes and seconds ("1:05"), hours when needed ("2:03:07").
QString clockTime(qint64 milliseconds);
