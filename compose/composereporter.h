#pragma once

#include "compose/composebatch.h"
#include "compose/composecommand.h"
#include "compose/composeoptions.h"

#include <QElapsedTimer>

#include <vector>

// Talks to the console as the options ask: warnings, the progress line, one
// line per file with --verbose, failures and the summary; --quiet keeps only
// the failures.
class ComposeReporter
{
public:
    ComposeReporter(const ComposeConsole &console, const ComposeOptions &options);

    void warn(const QString &text) const;
    // Empty when no progress line is to be drawn.
    ComposeProgress progress() const;
    // Reports every file and the summary; returns how many failed.
    int finish(const std::vector<ComposeTask> &tasks,
               const std::vector<ComposeOutcome> &outcomes) const;

private:
    bool reportFile(const ComposeTask &task, const ComposeOutcome &outcome) const;

    const ComposeConsole &m_console;
    const ComposeOptions &m_options;
    QElapsedTimer m_clock;
};
