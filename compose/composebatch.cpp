#include "compose/composebatch.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

ComposeOutcome runTask(const ComposeRecipe &recipe, const ComposeTask &task,
                       const QByteArray &standardInput)
{
    if (!task.refusal.isEmpty()) {
        ComposeOutcome refused;
        refused.error = task.refusal;
        return refused;
    }
    return composeFile(recipe, task, standardInput);
}

// Hands out tasks to the workers and tells the caller how far they got.
class Batch
{
public:
    Batch(const ComposeRecipe &recipe, const std::vector<ComposeTask> &tasks,
          const QByteArray &standardInput)
        : m_recipe(recipe), m_tasks(tasks), m_standardInput(standardInput), m_outcomes(tasks.size())
    {
    }

    void work()
    {
        for (size_t i = m_next++; i < m_tasks.size(); i = m_next++) {
            m_outcomes[i] = runTask(m_recipe, m_tasks[i], m_standardInput);
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_done;
            m_failed += m_outcomes[i].written ? 0 : 1;
            m_changed.notify_one();
        }
    }

    void report(const ComposeProgress &progress)
    {
        const int total = int(m_tasks.size());
        std::unique_lock<std::mutex> lock(m_mutex);
        for (int shown = -1; shown < total;) {
            m_changed.wait(lock, [&] { return m_done != shown; });
            shown = m_done;
            if (progress)
                progress(shown, m_failed, total);
        }
    }

    std::vector<ComposeOutcome> takeOutcomes() { return std::move(m_outcomes); }

private:
    const ComposeRecipe &m_recipe;
    const std::vector<ComposeTask> &m_tasks;
    const QByteArray &m_standardInput;
    std::vector<ComposeOutcome> m_outcomes;
    std::atomic<size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_done = 0;
    int m_failed = 0;
};

} // namespace

int workerCount(const BatchSettings &settings, size_t tasks)
{
    // Each save waits for the disk before its rename (that is what makes it
    // atomic), so a few workers per core keep the cores busy meanwhile.
    const size_t automatic = size_t(std::max(1, QThread::idealThreadCount()) * 4);
    const size_t wanted = settings.jobs > 0 ? size_t(settings.jobs) : automatic;
    return int(std::min(tasks, wanted));
}

std::vector<ComposeOutcome> composeAll(const ComposeRecipe &recipe,
                                       const std::vector<ComposeTask> &tasks,
                                       const BatchSettings &settings,
                                       const QByteArray &standardInput,
                                       const ComposeProgress &progress)
{
    Batch batch(recipe, tasks, standardInput);
    const int workers = workerCount(settings, tasks.size());
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i)
        threads.emplace_back([&batch] { batch.work(); });
    batch.report(progress);
    for (std::thread &thread : threads)
        thread.join();
    return batch.takeOutcomes();
}
