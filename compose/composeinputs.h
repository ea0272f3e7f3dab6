#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One picture to compose, as found from what was given on the command line.
struct ComposeInput
{
    QString path;     // "-" for standard input
    QString relative; // its name below the folder it was found in, for --out-dir
};

// Files stay as given; a folder yields the pictures it holds by their
// extension (its subfolders too when recursive), sorted by name; a pattern
// the shell left unexpanded ("photos/*.jpg") yields what it matches, sorted.
// A pattern that matches nothing stays as given, to fail as a missing file.
std::vector<ComposeInput> expandInputs(const QStringList &given, bool recursive);
