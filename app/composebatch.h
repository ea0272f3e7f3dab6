#pragma once

#include "app/composejob.h"
#include "app/composeplan.h"

#include <functional>
#include <vector>

// Called on the calling thread while the files are done, with how many are.
using ComposeProgress = std::function<void(int done, int total)>;

// Composes every task on all cores; a failed file never stops the others.
// Outcomes come back in task order. A refused task is reported, not run.
std::vector<ComposeOutcome> composeAll(const ComposeCaption &caption,
                                       const std::vector<ComposeTask> &tasks,
                                       const ComposeProgress &progress = {});
