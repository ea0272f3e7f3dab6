#pragma once

#include "compose/composeoptions.h"

#include <QString>

#include <vector>

struct ComposeTask
{
    QString input;
    QString output;
    QString refusal; // set when this file must not be written
};

// The output for each input, in input order. With --out-dir an output that
// would land on any input, or on another input's output, is refused rather
// than written: only -o may name a picture as its own output.
std::vector<ComposeTask> planCompose(const ComposeOptions &options);

// The input's file name, its extension replaced when one is given.
QString outputNameFor(const QString &input, const QString &extension);
