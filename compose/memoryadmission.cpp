/*
 * Tracks the estimated bytes and the count of files in work. fits() admits any file while nothing
 * runs, so an oversized file runs alone.
 */
#include "compose/memoryadmission.h"

bool MemoryAdmission::fits(qint64 need) const
{
    return m_running == 0 || m_inUse + need <= m_budget;
}

void MemoryAdmission::start(qint64 need)
{
    m_inUse += need;
    ++m_running;
}

void MemoryAdmission::finish(qint64 need)
{
    m_inUse -= need;
    --m_running;
}
