#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "compose/standardstreams.h"

// `morvane compose ...` (or `morvane --verbose compose ...`): the window's
// caption engine run from a script, without a display.
bool isComposeCommand(int argc, char **argv);

// Starts a display-less application and runs the command; returns the exit
// status: 0 every file written, 1 some failed, 2 bad arguments. Qt's
// diagnostics reach the terminal only with --verbose, read as compose reads
// every option.
int runCompose(int argc, char **argv);

// Where the command talks to: ordinary output, messages, an optional
// progress line that replaces itself (only worth drawing on a terminal), the
// picture for standard output (answering why it could not be written, or
// nothing) and the bytes of standard input.
struct ComposeConsole
{
    std::function<void(const QString &)> out;
    std::function<void(const QString &)> err;
    std::function<void(const QString &line)> progress;
    std::function<QString(const QByteArray &)> picture;
    std::function<StandardInput()> readInput;
};

// The command itself, given the arguments after "compose" and a running
// application with the font substitutions installed.
int composeCommand(const QStringList &arguments, const ComposeConsole &console);
