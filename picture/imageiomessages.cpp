/*
 * Every Qt log line passes through one handler, installed once, that gives each non-fatal line to
 * the calling thread's innermost ImageIoMessages, then drops it when quiet or hands it to the
 * handler it replaced. Collectors nest per thread: a constructor pushes itself and its destructor
 * puts back the one it hid, so they must end in reverse order of construction, on the thread that
 * made them. The two saw checks search the gathered lines for fixed phrases.
 */
#include "picture/imageiomessages.h"

#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Per thread, so a decode on one thread never collects the lines of a decode on another.
thread_local ImageIoMessages *innermostCollector = nullptr;
std::atomic<QtMessageHandler> previousHandler{nullptr};
std::atomic<bool> quiet{false};

void route(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (innermostCollector && type != QtFatalMsg)
        innermostCollector->collect(text);
    if (quiet && type != QtFatalMsg)
        return;
    const QtMessageHandler previous = previousHandler.load();
    if (previous) {
        previous(type, context, text);
    } else { // a line logged on another thread while this handler was being installed
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

void installRouting()
{
    static std::once_flag installed;
    // Once only: a second install would return route itself as the previous handler, and route
    // would then call itself for every line.
    std::call_once(installed, [] { previousHandler = qInstallMessageHandler(route); });
}

// libjpeg's and libpng's warnings that pixel data is missing or wrong. Their
// other warnings (an unknown JFIF revision, an odd progression of scans, a
// known sRGB profile) leave the picture whole.
const char *const damageMarks[] = {
    "Corrupt JPEG data",         "Premature end of JPEG file", "CRC error",
    "Too much image data",       "Not enough image data",      "Extra compressed data",
    "Truncated compressed data",
};

} // namespace

ImageIoMessages::ImageIoMessages() : outer_(innermostCollector)
{
    installRouting();
    innermostCollector = this;
}

ImageIoMessages::~ImageIoMessages()
{
    innermostCollector = outer_;
}

bool ImageIoMessages::sawDamage() const
{
    for (const QString &line : lines_) {
        for (const char *mark : damageMarks) {
            if (line.contains(QLatin1String(mark)))
                return true;
        }
    }
    return false;
}

bool ImageIoMessages::sawMemoryShortage() const
{
    for (const QString &line : lines_) {
        if (line.contains(QLatin1String("out of memory")) ||
            line.contains(QLatin1String("exceeds the current allocation limit")))
            return true;
    }
    return false;
}

void quietQtMessages(bool verbose)
{
    installRouting();
    // When QT_LOGGING_RULES is set, the messages are shown even without verbose.
    quiet = !verbose && qEnvironmentVariableIsEmpty("QT_LOGGING_RULES");
}

bool takeVerboseFlag(int &argc, char **argv)
{
    bool found = false;
    int kept = 1;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        // After "--", nothing is taken, not even a later "--verbose"; the "--" itself is kept.
        optionsEnded = optionsEnded || std::strcmp(argv[i], "--") == 0;
        if (!optionsEnded && std::strcmp(argv[i], "--verbose") == 0) {
            found = true;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    // Keeps argv ending in a null: "prog --verbose a" leaves argc 2 and argv holding prog, a,
    // null.
    argv[argc] = nullptr;
    return found;
}
