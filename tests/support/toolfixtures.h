#pragma once

// Files only a tool of the Linux host makes (ImageMagick's convert writes
// GIF, TIFF, Targa and every kind of bitmap; Qt writes none of these
// variants). On Linux the tool makes each file as the test runs; when
// MORVANE_TOOL_FIXTURES names a folder, the file is also left there, under
// the test program's name and its own. A Windows build of the same test has
// no such tools and takes the files from that folder instead. A test that
// includes this header carries the CTest label "toolfixtures", by which
// scripts/windows runs it on Linux first to fill the folder.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace toolfixtures {

// Where this test's tool-made files are left or found; empty when unset.
inline QString folder()
{
    const QString root = qEnvironmentVariable("MORVANE_TOOL_FIXTURES");
    return root.isEmpty() ? QString() : QDir(root).filePath(QCoreApplication::applicationName());
}

// Why tool-made files cannot be had here, or empty when they can.
inline QString unavailable()
{
#ifdef Q_OS_WIN
    if (folder().isEmpty())
        return QStringLiteral("made by a Linux tool (ImageMagick); set MORVANE_TOOL_FIXTURES to a "
                              "folder the Linux build of this test filled");
#endif
    return {};
}

// Puts at `path` the file `make` writes there with a tool (it returns
// whether the tool succeeded), or on Windows the one of the same name the
// Linux run left. False if the file could not be had.
template <typename Make> bool made(const QString &path, Make make)
{
    const QString name = QFileInfo(path).fileName();
#ifdef Q_OS_WIN
    Q_UNUSED(make);
    QFile::remove(path);
    return !folder().isEmpty() && QFile::copy(QDir(folder()).filePath(name), path);
#else
    if (!make())
        return false;
    if (folder().isEmpty())
        return true;
    const QString kept = QDir(folder()).filePath(name);
    QFile::remove(kept);
    return QDir().mkpath(folder()) && QFile::copy(path, kept);
#endif
}

} // namespace toolfixtures
