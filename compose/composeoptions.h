#pragma once

#include "caption/caption.h"

#include <QString>
#include <QStringList>

// What `morvane compose` was asked to do, in the window's own terms: the
// caption as the caption box, a press, the font dialog and the colour buttons
// would have left it, the grey button, and where the pictures go.
struct ComposeOptions
{
    Caption caption;
    bool gray = false;
    QString output;    // -o: the one output file
    QString outDir;    // --out-dir: a folder for many
    QString extension; // --format, without the dot; empty keeps the input's
    QStringList inputs;
};

struct ParsedCompose
{
    ComposeOptions options;
    bool help = false;
    bool textGiven = false;
    QString error; // empty when the arguments make sense
    bool ok() const { return error.isEmpty(); }
};

// Reads the arguments that follow the word "compose". Checks everything that
// can be checked without touching a file, so a bad call changes nothing.
ParsedCompose parseComposeArguments(const QStringList &arguments);

QString composeUsage();
