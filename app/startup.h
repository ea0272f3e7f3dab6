#pragma once

#include "language/language.h"

class QApplication;

// What the program sets up before its window is created: its names, the
// font substitutions for the design's Windows faces, and its own and Qt's
// texts in the language for this run (or the one given). Shared by main(),
// the start-up benchmark and the window's tests.
void prepareApplication(QApplication &app);
void prepareApplication(QApplication &app, Language language);
