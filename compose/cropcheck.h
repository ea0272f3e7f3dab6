#pragma once

#include "compose/composegeometry.h"
#include "compose/composeplan.h"

#include <QRect>
#include <QString>

#include <vector>

// Why an area crop (WxH+X+Y) cannot be cut from one of the tasks' pictures, found from
// their headers before any picture is decoded or written; empty when it
// fits them all. Pictures whose size cannot be told yet (standard input,
// unreadable files) are left to fail on their own.
QString cropOutsideAnyPicture(const CropGeometry &crop, const std::vector<ComposeTask> &tasks);
