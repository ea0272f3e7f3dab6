#include "compose/composebatch.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QImageWriter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

ComposeOutcome runTask(const Caption &caption, bool gray, const ComposeTask &task)
{
    if (!task.refusal.isEmpty())
        return ComposeOutcome{false, task.refusal, {}};
    return composeFile(caption, gray, task.input, task.output);
}

// Hands out tasks to the workers and tells the caller how far they got.
class Batch
{
public:
    Batch(const Caption &caption, bool gray, const std::vector<ComposeTask> &tasks)
        : m_caption(caption), m_gray(gray), m_tasks(tasks), m_outcomes(tasks.size())
    {
    }

    void work()
    {
        for (size_t i = m_next++; i < m_tasks.size(); i = m_next++) {
            m_outcomes[i] = runTask(m_caption, m_gray, m_tasks[i]);
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_done;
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
                progress(shown, total);
        }
    }

    std::vector<ComposeOutcome> takeOutcomes() { return std::move(m_outcomes); }

private:
    const Caption &m_caption;
    bool m_gray;
    const std::vector<ComposeTask> &m_tasks;
    std::vector<ComposeOutcome> m_outcomes;
    std::atomic<size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_done = 0;
};

// Qt makes its list of image plugins and its font list on first use, and
// on Windows it picks the files for them with regular expressions. A
// regular expression leaves per-thread data behind whose clean-up, when a
// worker thread of a MinGW build ends, reads freed memory and crashes the
// program; made here, on the calling thread, the lists are only read by the
// workers.
void prepareSharedQtData(const Caption &caption)
{
    QImageReader::supportedImageFormats();
    QImageWriter::supportedImageFormats();
    if (!caption.text.isEmpty())
        QFontDatabase::families();
}

} // namespace

std::vector<ComposeOutcome> composeAll(const Caption &caption, bool gray,
                                       const std::vector<ComposeTask> &tasks,
                                       const ComposeProgress &progress)
{
    prepareSharedQtData(caption);
    Batch batch(caption, gray, tasks);
    // Each save waits for the disk before its rename (that is what makes it
    // atomic), so a few workers per core keep the cores busy meanwhile.
    const size_t workers =
        std::min(tasks.size(), size_t(std::max(1, QThread::idealThreadCount()) * 4));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < workers; ++i)
        threads.emplace_back([&batch] { batch.work(); });
    batch.report(progress);
    for (std::thread &thread : threads)
        thread.join();
    return batch.takeOutcomes();
}
