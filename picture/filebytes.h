#pragma once

#include <QByteArray>
#include <QIODevice>

// A file's bytes held in memory, read back as the file itself would be
// read. Qt's JPEG reader hands libjpeg a QBuffer's bytes all at once, and
// libjpeg then decodes by its fast path, which passes over a damaged
// Huffman code without a word; fed a piece at a time, as from a file, it
// reports the damage, and the user hears of it as before.
class FileBytes : public QIODevice
{
public:
    explicit FileBytes(QByteArray bytes);

    const QByteArray &bytes() const { return m_bytes; }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
};
