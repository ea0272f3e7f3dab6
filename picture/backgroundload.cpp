/*
 * Runs a loader on a thread of its own, or on the calling thread when no thread can start. take()
 * and the destructor join the thread before the result is read or the object goes.
 */
#include "picture/backgroundload.h"

#include <system_error>

BackgroundLoad::BackgroundLoad(const QString &path, Finished finished, Loader loader)
    : m_path(path), m_whenFinished(std::move(finished)), m_loader(std::move(loader))
{
    try {
        m_thread = std::thread([this] { load(); });
    } catch (const std::system_error &) {
        // No thread to be had (a process at its limit): load here instead.
        load();
    }
}

BackgroundLoad::~BackgroundLoad()
{
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundLoad::load()
{
    m_result = m_loader(m_path);
    // Set before the callback, so a callback that asks isFinished() sees true.
    m_finished = true;
    if (m_whenFinished)
        m_whenFinished();
}

LoadedPicture BackgroundLoad::take()
{
    if (m_thread.joinable())
        m_thread.join();
    return std::move(m_result);
}
