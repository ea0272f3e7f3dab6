#pragma once

#include "caption/caption.h"
#include "compose/composejob.h"
#include "compose/composeplan.h"

#include <functional>
#include <vector>

// Called on the calling thread while the files are done, with how many are.
using ComposeProgress = std::function<void(int done, int total)>;

// Composes every task on all cores, greying each when asked; a failed file never stops the others.
// Outcomes come back in task order. A refused task is reported, not run.
std::vector<ComposeOutcome> composeAll(const Caption &caption, bool gray,
                                       const std::vector<ComposeTask> &tasks,
                                       const ComposeProgress &progress = {});
