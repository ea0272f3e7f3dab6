#include "compose/composebatch.h"

#include "compose/memoryadmission.h"
#include "compose/memorybudget.h"
#include "picture/reusedpicturebuffer.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QImageWriter>
#include <QThread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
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
          const QByteArray &standardInput, qint64 budget)
        : m_recipe(recipe), m_tasks(tasks), m_standardInput(standardInput),
          m_outcomes(tasks.size()), m_admission(budget)
    {
    }

    void work(qint64 keptBufferBytes)
    {
        ReusedPictureBuffer kept(keptBufferBytes);
        for (size_t i = m_next++; i < m_tasks.size(); i = m_next++) {
            const qint64 need = composeNeed(m_recipe, m_tasks[i], m_standardInput);
            waitForMemory(i, need);
            m_outcomes[i] = runTask(m_recipe, m_tasks[i], m_standardInput);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_admission.finish(need);
            ++m_done;
            m_failed += m_outcomes[i].written ? 0 : 1;
            m_changed.notify_all();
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
    // Files start in their order, each once the memory it needs is free, so
    // a large file is not passed over for ever by smaller ones.
    void waitForMemory(size_t task, qint64 need)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_nextToStart == task && m_admission.fits(need); });
        m_admission.start(need);
        ++m_nextToStart;
        m_changed.notify_all();
    }

    const ComposeRecipe &m_recipe;
    const std::vector<ComposeTask> &m_tasks;
    const QByteArray &m_standardInput;
    std::vector<ComposeOutcome> m_outcomes;
    std::atomic<size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    MemoryAdmission m_admission;
    size_t m_nextToStart = 0;
    int m_done = 0;
    int m_failed = 0;
};

// Qt makes its list of image plugins and its font list on first use, and
// on Windows it picks the files for them with regular expressions. A
// regular expression leaves per-thread data behind whose clean-up, when a
// worker thread of a MinGW build ends, reads freed memory and crashes the
// program; made here, on the calling thread, the lists are only read by the
// workers.
void prepareSharedQtData(const ComposeRecipe &recipe)
{
    QImageReader::supportedImageFormats();
    QImageWriter::supportedImageFormats();
    if (!recipe.text.isEmpty())
        QFontDatabase::families();
}

// Kept buffers are held between files, outside what the admission counts;
// a photo's worth each, never more than a small part of the budget. A
// 12-megapixel photo's DCT coefficients at full colour resolution, which a
// JPEG kept as it is reads into it, take 72 MB.
qint64 keptBufferBytes(qint64 budget, int workers)
{
    constexpr qint64 largestKept = 80 * 1024 * 1024;
    return std::min(largestKept, budget / (8 * std::max(1, workers)));
}

} // namespace

void reuseFreedMemory()
{
#ifdef __GLIBC__
    // Blocks up to a large photo's come from the heap, and the heap keeps
    // what is freed rather than trimming it back to the system.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

int workerCount(const BatchSettings &settings, size_t tasks)
{
    // One per core: decoding, painting and encoding keep a core busy, and
    // every further worker holds another picture in memory. More than four
    // a core only wait for each other, each on a stack of its own.
    const size_t cores = size_t(std::max(1, QThread::idealThreadCount()));
    const size_t wanted = settings.jobs > 0 ? size_t(settings.jobs) : cores;
    return int(std::min({tasks, wanted, 4 * cores}));
}

std::vector<ComposeOutcome> composeAll(const ComposeRecipe &recipe,
                                       const std::vector<ComposeTask> &tasks,
                                       const BatchSettings &settings,
                                       const QByteArray &standardInput,
                                       const ComposeProgress &progress)
{
    prepareSharedQtData(recipe);
    reuseFreedMemory();
    const int workers = workerCount(settings, tasks.size());
    qint64 budget =
        settings.memoryBudget > 0 ? settings.memoryBudget : pictureBudget(currentMemoryLimits());
    if (budget <= 0)
        budget = std::numeric_limits<qint64>::max() / 2;
    const qint64 kept = keptBufferBytes(budget, workers);
    Batch batch(recipe, tasks, standardInput, budget - kept * workers);
    std::vector<std::thread> threads;
    try {
        for (int i = 0; i < workers; ++i)
            threads.emplace_back([&batch, kept] { batch.work(kept); });
    } catch (const std::system_error &) {
        // The system gives no more threads (their stacks do not fit, say):
        // the ones that started share the files, and with none this one works.
    } catch (const std::bad_alloc &) {
    }
    if (threads.empty())
        batch.work(kept);
    batch.report(progress);
    for (std::thread &thread : threads)
        thread.join();
    return batch.takeOutcomes();
}
