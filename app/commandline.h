#pragma once

#include <QString>
#include <QStringList>

class MainWindow;

// What the command line asks for: a window, perhaps with a picture to open,
// or an answer printed at once (help, version, a usage error) without one.
struct CommandLine
{
    enum class Action { OpenWindow, Exit };

    Action action = Action::OpenWindow;
    QString picture;    // empty: the window starts with the sample portrait
    int exitStatus = 0; // for Exit
    QString output;     // for standard output
    QString error;      // for standard error
};

// Needs no application object, so --help and --version work without a
// display. arguments[0] is the program itself.
CommandLine parseCommandLine(const QStringList &arguments);

QStringList commandLineArguments(int argc, char *argv[]);

// Prints an Exit's texts and returns its status.
int finishWithoutWindow(const CommandLine &commandLine);

// Opens the picture once the event loop runs, so that any message about it
// is shown over the visible window.
void openPictureWhenShown(MainWindow &window, const QString &picture);
