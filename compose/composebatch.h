#pragma once

#include "compose/composejob.h"
#include "compose/composeplan.h"
#include "compose/composerecipe.h"

#include <QByteArray>

#include <functional>
#include <vector>

// How a batch may use the machine.
struct BatchSettings
{
    int jobs = 0;            // workers at most; 0: chosen from the cores
    qint64 memoryBudget = 0; // bytes of pictures held at once; 0: chosen automatically
};

// Called on the calling thread while the files are done: how many are done,
// how many of those failed, and how many there are.
using ComposeProgress = std::function<void(int done, int failed, int total)>;

// Composes every task, greying each when asked; a failed file never stops
// the others. Outcomes come back in task order. A refused task is reported,
// not run. standardInput holds the bytes read for an input named "-".
std::vector<ComposeOutcome> composeAll(const ComposeRecipe &recipe,
                                       const std::vector<ComposeTask> &tasks,
                                       const BatchSettings &settings,
                                       const QByteArray &standardInput = {},
                                       const ComposeProgress &progress = {});

// A batch allocates and frees buffers of the same few sizes file after file
// (a file read whole, the file written, a JPEG's blocks, the encoder's
// rows). Left to glibc's defaults, each large one is handed back to the
// system when freed and the next file takes fresh pages, zeroed by the
// kernel and faulted in one by one, as long as the work itself on a virtual
// machine. Kept by malloc instead, they are reused. Called by composeAll;
// once a process is enough.
void reuseFreedMemory();

// The number of workers for this many tasks.
int workerCount(const BatchSettings &settings, size_t tasks);
