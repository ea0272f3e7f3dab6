#pragma once

#include <QCoreApplication>
#include <QString>

#include <map>

// Which file each picture the window has shown belongs to, by the number
// the canvas gives every picture (SurfaceContent::picture), so undo brings
// a picture back with its name. The title names it and the save dialog
// starts from it.
class PictureFiles
{
    Q_DECLARE_TR_FUNCTIONS(PictureFiles)

public:
    struct File
    {
        QString path;       // empty for a pasted picture, which is in no file
        bool saved = false; // the composed picture was written there
    };

    void opened(quint64 picture, const QString &path) { m_files[picture] = {path, false}; }
    void pasted(quint64 picture) { m_files[picture] = {}; }
    // A cut-out goes by the name of the photo it was cut from.
    void cutFrom(quint64 cutOut, quint64 photo);
    void saved(quint64 picture, const QString &path) { m_files[picture] = {path, true}; }

    // Null for a picture the window started with, which has no file yet.
    const File *fileOf(quint64 picture) const;

    // What the title calls a picture's file: its path, or "未命名".
    static QString titlePath(const File &file);
    // Where the save dialog starts: the file the picture was last saved as;
    // beside the photo it came from as "<name>-头像.<ext>"; or, for a
    // picture from no file, in saveFolder with no name.
    static QString saveStart(const File *file, const QString &saveFolder);
    // "<folder>/<name>-头像.<ext>" for a photo: its extension when the
    // program can write it, PNG otherwise.
    static QString avatarNameFor(const QString &photoPath);

private:
    std::map<quint64, File> m_files;
};
