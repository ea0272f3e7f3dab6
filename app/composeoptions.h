#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// What `morvane compose` was asked to do, in the window's own terms: the
// caption's text, where a press would have put it, the font dialog's and
// colour buttons' choices, the grey button, and where the pictures go.
struct ComposeOptions
{
    QString text;
    int x = 0; // pixels of the picture
    int y = 0;
    float size = 20.0f; // points, as the font dialog gives them
    QString font = QStringLiteral("微软雅黑");
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    QColor color = Qt::white;
    QColor shadow = Qt::blue;
    bool gray = false;
    QString output;    // -o: the one output file
    QString outDir;    // --out-dir: a folder for many
    QString extension; // --format, without the dot; empty keeps the input's
    QStringList inputs;
};

struct ParsedCompose
{
    ComposeOptions options;
    bool help = false;
    bool textGiven = false;
    QString error; // empty when the arguments make sense
    bool ok() const { return error.isEmpty(); }
};

// Reads the arguments that follow the word "compose". Checks everything that
// can be checked without touching a file, so a bad call changes nothing.
ParsedCompose parseComposeArguments(const QStringList &arguments);

QString composeUsage();
