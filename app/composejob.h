#pragma once

#include "app/composeoptions.h"
#include "caption/captionredraw.h"
#include "caption/captionstyle.h"

#include <QString>

// The caption as the window would hold it after the same choices: the text
// box, the last press (in twips), the font and colour choices with the
// shadow box on as at start-up, and whether grey was pressed afterwards.
struct ComposeCaption
{
    QString text;
    CaptionPosition position;
    CaptionStyle style;
    bool gray = false;
};

ComposeCaption captionFromOptions(const ComposeOptions &options);

struct ComposeOutcome
{
    bool written = false;
    QString error;   // why nothing was written
    QString warning; // the picture opened but may be damaged
};

// Opens one picture, draws the caption the way the window does and saves
// the result under output, its format chosen by output's extension.
ComposeOutcome composeFile(const ComposeCaption &caption, const QString &input,
                           const QString &output);
