#pragma once

class QApplication;

// What the program sets up before its window is created: its names, the
// font substitutions for the design's Windows faces and Qt's own Chinese
// texts. Shared by main() and the start-up benchmark.
void prepareApplication(QApplication &app);
