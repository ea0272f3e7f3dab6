#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// What was read from standard input: the bytes, or why there are none.
struct StandardInput
{
    QByteArray bytes;
    QString error;
};

// A program started with standard input, output or error closed would hand
// those numbers to the next files it opens, and a message or a picture
// meant for the terminal would land in one of them. Each closed one is
// opened on the null device for reading only, so writing to it fails as
// a closed stream should. Does nothing on Windows.
void keepStandardStreamsOpen();

// Reads the stream to its end, in binary, refusing in words more than
// `limit` bytes or more than memory holds.
StandardInput readStandardInput(std::FILE *stream, qint64 limit);

// The most standard input may hold: the largest picture the program opens,
// stored without compression (a 32-bit bitmap), and room for its headers.
qint64 standardInputLimit();

// Writes the bytes, in binary, and flushes them; the reason they did not
// all arrive, or empty when they did.
QString writePicture(std::FILE *stream, const QByteArray &bytes);
