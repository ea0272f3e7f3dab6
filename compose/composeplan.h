#pragma once

#include "compose/composeinputs.h"
#include "compose/composeoptions.h"
#include "picture/picturesaver.h"

#include <QString>

#include <vector>

struct ComposeTask
{
    QString input;  // "-": standard input
    QString output; // "-": standard output
    SaveFormat format = SaveFormat::Png;
    QString refusal; // set when this file must not be written
};

struct ComposePlan
{
    std::vector<ComposeTask> tasks;
    QString error; // the whole call is refused: nothing may be read or written
    bool ok() const { return error.isEmpty(); }
};

// The output for each input, in input order, decided before any picture is
// read. -o may not name one of the inputs (--in-place is the way to write
// over them); with --out-dir an output that would land on any input, or on
// another input's output, is refused for that file alone.
ComposePlan planCompose(const ComposeOptions &options, const std::vector<ComposeInput> &inputs);

// The input's name below its folder, its extension replaced by the one given;
// without one a writable extension is kept and any other becomes .png.
QString outputNameFor(const QString &relative, const QString &extension);
