#pragma once

#include "picture/pictureloader.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class Canvas;
class CommonDialog;
class Messenger;
class PhotoSource;

// "导入本地图片" and "保存图片": file names come through the shared dialog, and
// every failure is told to the person in their language, naming the file; the
// canvas and any existing file stay as they were.
class FileCommands
{
    Q_DECLARE_TR_FUNCTIONS(FileCommands)

public:
    // Asked once a new picture has been read, before it replaces the
    // composed one; false keeps everything as it was.
    using MayReplace = std::function<bool()>;

    // The photo source learns which JPEG file each picture opened comes
    // from, and saves keep what they should of it.
    FileCommands(CommonDialog &dialog, Canvas &canvas, Messenger &messenger, PhotoSource &source,
                 MayReplace mayReplace = {});

    // The open dialog alone, in the folder pictures were last opened from:
    // the chosen file, or empty when cancelled.
    QString chooseFileToOpen();
    // Makes a picture read from path the canvas picture, or tells why it
    // cannot be.
    bool takePicture(const QString &path, LoadedPicture loaded);
    // Shows the save dialog, starting on startName (a file name, or a
    // folder) with the filter of its extension selected, and writes the
    // composed image in the format the name's extension asks for; a name
    // without one gets the selected filter's. The name written, or empty.
    QString save(const QString &startName);

    static QString openFilter();
    static QString saveFilter();
    // The save filter that lists a name's extension, from 0; -1 when none does.
    static int saveFilterFor(const QString &path);

private:
    QString nameToSave() const;
    bool refuseUnwritableFormat(const QString &path);

    CommonDialog &m_dialog;
    Canvas &m_canvas;
    Messenger &m_messenger;
    PhotoSource &m_source;
    MayReplace m_mayReplace;
};
