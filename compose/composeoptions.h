#pragma once

#include "compose/composerecipe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// What `morvane compose` was asked to do: the recipe for every picture,
// where the pictures come from and go, and how the batch runs.
struct ComposeOptions
{
    ComposeRecipe recipe;
    QString output;    // -o: the one output file, "-" for standard output
    QString outDir;    // --out-dir: a folder for many
    QString extension; // --format, without the dot; empty keeps the input's
    bool inPlace = false;
    bool recursive = false;
    bool quiet = false;
    bool verbose = false;
    int jobs = 0;                    // workers; 0: as many as the cores and the memory budget allow
    qint64 memoryBudget = 0;         // bytes of pictures in memory at once; 0: chosen automatically
    QStringList inputs;              // as given: files, folders, patterns, "-" for standard input
    QString filesFrom;               // --files-from: a list of more inputs, "-" for standard input
    bool listSeparatedByNul = false; // -0: that list's names end in NUL, not a line break
};

struct ParsedCompose
{
    ComposeOptions options;
    bool help = false;
    bool version = false;
    QString error;        // empty when the arguments make sense
    QStringList warnings; // the arguments make sense but probably not what was meant
    bool ok() const { return error.isEmpty(); }
};

// The bytes of the --files-from list, or why they could not be read.
struct InputList
{
    QByteArray bytes;
    QString error;
};
using InputListReader = std::function<InputList(const QString &path)>;

// Reads the arguments that follow the word "compose", and the --files-from
// list through readList. Checks everything that can be checked without
// opening a picture, so a bad call changes nothing.
ParsedCompose parseComposeArguments(const QStringList &arguments,
                                    const InputListReader &readList = {});

// Whether the arguments ask for --verbose, known before anything else is
// set up; "--text --verbose" writes the word, it does not ask for it.
bool composeAsksForVerbose(const QStringList &arguments);

// The extensions compose writes, in lower case without the dot.
bool isWritableExtension(const QString &extension);
