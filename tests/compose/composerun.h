#pragma once

#include "compose/composecommand.h"

#include <QString>
#include <QStringList>

// Runs the compose command in this process and keeps what it said.
struct ComposeRun
{
    int status = -1;
    QString out;
    QString err;
};

inline ComposeRun runComposeCommand(const QStringList &arguments)
{
    ComposeRun run;
    ComposeConsole console;
    console.out = [&run](const QString &text) { run.out += text; };
    console.err = [&run](const QString &text) { run.err += text; };
    run.status = composeCommand(arguments, console);
    return run;
}
