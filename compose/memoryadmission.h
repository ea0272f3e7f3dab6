#pragma once

#include <QtGlobal>

// Decides when a batch may start its next file: the files in work together
// stay within the budget, counted by what each was estimated to need. A file
// that needs more than the whole budget still runs, but only alone; the
// batch never stalls.
class MemoryAdmission
{
public:
    explicit MemoryAdmission(qint64 budget) : m_budget(budget) {}

    bool fits(qint64 need) const;
    void start(qint64 need);
    void finish(qint64 need);

    qint64 inUse() const { return m_inUse; }
    int running() const { return m_running; }

private:
    qint64 m_budget;
    qint64 m_inUse = 0;
    int m_running = 0;
};
