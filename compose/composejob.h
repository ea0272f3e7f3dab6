#pragma once

#include <QString>

struct Caption;

struct ComposeOutcome
{
    bool written = false;
    QString error;   // why nothing was written
    QString warning; // the picture opened but may be damaged
};

// Opens one picture, draws the caption the way the window does, greys the
// result when asked (as the grey button after the caption would) and saves
// it under output, its format chosen by output's extension.
ComposeOutcome composeFile(const Caption &caption, bool gray, const QString &input,
                           const QString &output);
