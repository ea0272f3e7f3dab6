#pragma once

#include "compose/composecommand.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the compose command in this process and keeps what it said and the
// picture it wrote to standard output; standardInput stands for what a pipe
// would give.
struct ComposeRun
{
    int status = -1;
    QString out;
    QString err;
    QByteArray picture;
};

inline ComposeRun runComposeCommand(const QStringList &arguments,
                                    const QByteArray &standardInput = {})
{
    ComposeRun run;
    ComposeConsole console;
    console.out = [&run](const QString &text) { run.out += text; };
    console.err = [&run](const QString &text) { run.err += text; };
    console.picture = [&run](const QByteArray &bytes) {
        run.picture += bytes;
        return QString();
    };
    console.readInput = [standardInput] { return StandardInput{standardInput, {}}; };
    run.status = composeCommand(arguments, console);
    return run;
}
