#pragma once

#include <QDir>
#include <QString>

// Makes a scratch folder the current one while it lives, so relative names
// in a test row are taken from there, and goes back afterwards.
class InFolder
{
public:
    explicit InFolder(const QString &path) : m_before(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~InFolder() { QDir::setCurrent(m_before); }
    InFolder(const InFolder &) = delete;
    InFolder &operator=(const InFolder &) = delete;

private:
    QString m_before;
};
