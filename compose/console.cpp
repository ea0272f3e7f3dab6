/*
 * Lets compose reach the terminal on every platform: it attaches to the parent console, reads the
 * arguments as typed and writes text in an encoding the stream can show. On Windows these use the
 * Win32 console and command-line calls. Elsewhere the arguments come from argv in the local 8-bit
 * encoding and text is written as UTF-8.
 */
#include "compose/console.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <io.h>
#include <shellapi.h>
#endif

#ifdef Q_OS_WIN

namespace {

bool hasStream(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

void useParentConsole()
{
    const bool hasOut = hasStream(STD_OUTPUT_HANDLE);
    const bool hasErr = hasStream(STD_ERROR_HANDLE);
    // Nothing is done when both streams already exist, as when both are redirected, or when there
    // is no parent console to attach to.
    if ((hasOut && hasErr) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // Only the missing streams are reopened on the console, so a redirected stream keeps its file
    // or pipe.
    if (!hasOut)
        std::freopen("CONOUT$", "w", stdout);
    if (!hasErr)
        std::freopen("CONOUT$", "w", stderr);
}

QStringList programArguments(int argc, char *argv[])
{
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    // If the wide command line cannot be split, argv is used in the local code page instead.
    if (wide == nullptr) {
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return arguments;
    }
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    LocalFree(wide);
    return arguments;
}

void writeText(std::FILE *stream, const QString &text)
{
    // A window program started without a console or redirection has no
    // streams at all.
    const int descriptor = _fileno(stream);
    if (descriptor < 0)
        return;
    // Anything buffered in the C stream is flushed first, so earlier text written through it is
    // not overtaken by WriteConsoleW.
    std::fflush(stream);
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console, so files and pipes fall through to UTF-8.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()),
                      &written, nullptr);
        return;
    }
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

#else

void useParentConsole() {}

QStringList programArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void writeText(std::FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

#endif
