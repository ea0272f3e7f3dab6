#pragma once

#include "compose/composeoptions.h"

#include <QString>

// Whether the inputs and the destination options fit together: one of -o,
// --out-dir and --in-place, -o for a single picture with a name compose can
// write, standard input only into -o. Needs no file; empty when they fit.
QString checkDestination(const ComposeOptions &options);
