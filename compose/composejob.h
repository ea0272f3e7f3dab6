#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ComposeRecipe;
struct ComposeTask;

struct ComposeOutcome
{
    bool written = false;
    QString error;            // why nothing was written
    bool pictureRead = false; // it got as far as the output: the picture was read
    QStringList warnings;     // written, but perhaps not as meant
    QByteArray encoded;       // the picture for standard output
    QString note;             // how a JPEG was written, for --verbose
    bool photoKept = false;   // written from the photo's own coefficients
};

// Opens one picture (from standardInput when the task's input is "-"),
// crops and resizes it, draws the caption the way the window does, greys the
// result when asked (as the grey button after the caption would) and saves
// it, or encodes it for standard output when the task's output is "-".
ComposeOutcome composeFile(const ComposeRecipe &recipe, const ComposeTask &task,
                           const QByteArray &standardInput = {});

// The memory composing this task will take, estimated from the picture's
// header before anything is decoded; 0 for a task that opens nothing.
qint64 composeNeed(const ComposeRecipe &recipe, const ComposeTask &task,
                   const QByteArray &standardInput = {});
