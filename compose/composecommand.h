#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// `morvane compose ...`: the window's caption engine run from a script,
// without a display.
bool isComposeCommand(int argc, char **argv);

// Starts a display-less application and runs the command; returns the exit
// status: 0 every file written, 1 some failed, 2 bad arguments.
int runCompose(int argc, char **argv);

// Where the command talks to: ordinary output, messages, and an optional
// progress line that replaces itself (only worth drawing on a terminal).
struct ComposeConsole
{
    std::function<void(const QString &)> out;
    std::function<void(const QString &)> err;
    std::function<void(int done, int total)> progress;
};

// The command itself, given the arguments after "compose" and a running
// application with the font substitutions installed.
int composeCommand(const QStringList &arguments, const ComposeConsole &console);
