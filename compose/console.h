#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// On Windows morvane.exe is a window program: started from a command
// prompt it gets no console of its own, so the texts meant for the terminal
// (compose, --help, --version, usage errors) go to the console it was
// started from. Streams redirected to a file or a pipe are kept as they are.
// Does nothing elsewhere.
void useParentConsole();

// The arguments as typed, argv[0] included. On Windows argv holds them in the
// system's ANSI code page, which cannot spell every Chinese file name, so the
// wide command line is read instead.
QStringList programArguments(int argc, char *argv[]);

// Writes text to a standard stream and flushes it: UTF-16 to a Windows
// console, which shows Chinese whatever its code page; UTF-8 to files, pipes
// and terminals.
void writeText(std::FILE *stream, const QString &text);
