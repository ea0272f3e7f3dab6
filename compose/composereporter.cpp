/*
 * Turns the outcomes of a batch into console lines: warnings per file, failures and, with
 * --verbose, each file written. A summary follows, with the time counted from the reporter's
 * construction. --quiet silences the progress callback and every message except failures. finish
 * expects one outcome per task, in the same order.
 */
#include "compose/composereporter.h"

#include "compose/composeprogress.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString shownInput(const QString &path)
{
    return path == QLatin1String("-") ? QCoreApplication::translate("Compose", "标准输入")
                                      : QDir::toNativeSeparators(path);
}

QString shownOutput(const QString &path)
{
    return path == QLatin1String("-") ? QCoreApplication::translate("Compose", "标准输出")
                                      : QDir::toNativeSeparators(path);
}

// Names the output once the picture was read, as far as it got; standard
// output names itself in the reason.
QString failureLine(const ComposeTask &task, const ComposeOutcome &outcome)
{
    const QString input = shownInput(task.input);
    // When the picture was not read, no output is set, or the output is standard output, the line
    // names the input alone.
    if (!outcome.pictureRead || task.output.isEmpty() || task.output == QLatin1String("-"))
        return QCoreApplication::translate("Compose", "失败：%1：%2\n").arg(input, outcome.error);
    return QCoreApplication::translate("Compose", "失败：%1 → %2：%3\n")
        .arg(input, shownOutput(task.output), outcome.error);
}

} // namespace

ComposeReporter::ComposeReporter(const ComposeConsole &console, const ComposeOptions &options)
    : m_console(console), m_options(options)
{
    m_clock.start();
}

void ComposeReporter::warn(const QString &text) const
{
    if (!m_options.quiet)
        m_console.err(QCoreApplication::translate("Compose", "警告：%1\n").arg(text));
}

ComposeProgress ComposeReporter::progress() const
{
    if (m_options.quiet || !m_console.progress)
        return {};
    // The callback captures this, so it must not outlive the reporter. Once the last file is done
    // it passes an empty string instead of a progress line.
    return [this](int done, int failed, int total) {
        m_console.progress(done == total ? QString()
                                         : progressLine(done, failed, total, m_clock.elapsed()));
    };
}

int ComposeReporter::finish(const std::vector<ComposeTask> &tasks,
                            const std::vector<ComposeOutcome> &outcomes) const
{
    int failed = 0;
    // outcomes is indexed by each task's position, so it must hold at least as many entries as
    // tasks. Each outcome not written counts as a failure.
    for (size_t i = 0; i < tasks.size(); ++i)
        failed += reportFile(tasks[i], outcomes[i]) ? 0 : 1;
    if (!m_options.quiet)
        m_console.err(QCoreApplication::translate("Compose", "已完成 %1 个，失败 %2 个，用时 %3\n")
                          .arg(int(tasks.size()) - failed)
                          .arg(failed)
                          .arg(clockTime(m_clock.elapsed())));
    return failed;
}

bool ComposeReporter::reportFile(const ComposeTask &task, const ComposeOutcome &outcome) const
{
    const QString input = shownInput(task.input);
    // Warnings go through warn, so --quiet drops them, while a failure below is printed even with
    // --quiet.
    for (const QString &warning : outcome.warnings)
        warn(QCoreApplication::translate("Compose", "%1：%2").arg(input, warning));
    if (!outcome.written) {
        m_console.err(failureLine(task, outcome));
        return false;
    }
    // When there is a note, it is shown in brackets after the output.
    if (m_options.verbose && !m_options.quiet && outcome.note.isEmpty())
        m_console.err(QCoreApplication::translate("Compose", "已写出：%1 → %2\n")
                          .arg(input, shownOutput(task.output)));
    else if (m_options.verbose && !m_options.quiet)
        m_console.err(QCoreApplication::translate("Compose", "已写出：%1 → %2（%3）\n")
                          .arg(input, shownOutput(task.output), outcome.note));
    return true;
}
