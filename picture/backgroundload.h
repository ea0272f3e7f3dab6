#pragma once

#include "picture/pictureloader.h"

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

// Loads a picture on a thread of its own, as loadPicture() does on the
// calling one, so a window can go on (show a preview, take keystrokes) while
// a large photo is decoded. The result is the loader's, untouched.
class BackgroundLoad
{
public:
    using Loader = std::function<LoadedPicture(const QString &path)>;
    // Called on the loading thread once the loader has returned.
    using Finished = std::function<void()>;

    explicit BackgroundLoad(const QString &path, Finished finished = {},
                            Loader loader = loadPicture);
    // Waits for the loading thread, which may still be calling `finished`.
    ~BackgroundLoad();
    BackgroundLoad(const BackgroundLoad &) = delete;
    BackgroundLoad &operator=(const BackgroundLoad &) = delete;

    const QString &path() const { return m_path; }
    bool isFinished() const { return m_finished.load(); }
    // The loaded picture, once, waiting for it if need be.
    LoadedPicture take();

private:
    void load();

    const QString m_path;
    const Finished m_whenFinished;
    const Loader m_loader;
    LoadedPicture m_result;
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};
