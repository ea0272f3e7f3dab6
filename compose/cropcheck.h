#pragma once

#include "compose/composeplan.h"

#include <QRect>
#include <QString>

#include <vector>

// Why the crop cannot be cut from one of the tasks' pictures, found from
// their headers before any picture is decoded or written; empty when it
// fits them all. Pictures whose size cannot be told yet (standard input,
// unreadable files) are left to fail on their own.
QString cropOutsideAnyPicture(const QRect &crop, const std::vector<ComposeTask> &tasks);
