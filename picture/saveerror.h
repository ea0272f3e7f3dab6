#pragma once

#include <QFileDevice>
#include <QString>

// The reason a failed write gives the user. errno is the most precise
// account and must be taken right after the failing call; Qt's error code
// is the fallback where errno was not kept.
QString saveErrorText(int savedErrno, QFileDevice::FileError qtError);
