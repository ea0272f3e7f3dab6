/*
 * Carries the open and save commands between the shared CommonDialog, the Canvas, the PhotoSource
 * and the Messenger. Opening is split in two: chooseFileToOpen asks only for a name, and
 * takePicture, given what was read from it, checks it, asks MayReplace, hands the image to the
 * canvas and tells the photo source. Saving sets up the dialog, completes a name that lacks an
 * extension, refuses formats the program cannot write, then writes through saveCanvasPicture. Each
 * failure becomes a warning that names the file with native separators.
 */
#include "app/filecommands.h"

#include "app/canvas.h"
#include "app/canvassave.h"
#include "app/commondialog.h"
#include "app/messenger.h"
#include "app/photosource.h"
#include "picture/pictureformats.h"
#include "picture/picturesaver.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

FileCommands::FileCommands(CommonDialog &dialog, Canvas &canvas, Messenger &messenger,
                           PhotoSource &source, MayReplace mayReplace)
    : m_dialog(dialog), m_canvas(canvas), m_messenger(messenger), m_source(source),
      m_mayReplace(std::move(mayReplace))
{
}

// The first filter is the one the dialog starts with: every picture the
// program reads.
QString FileCommands::openFilter()
{
    return openDialogFilter();
}

QString FileCommands::saveFilter()
{
    return saveDialogFilter();
}

int FileCommands::saveFilterFor(const QString &path)
{
    const QString pattern = QStringLiteral("*.") + QFileInfo(path).suffix().toLower();
    // Filters are tried from 0 until filterPatterns returns none for an index; for "photo.JPG" the
    // pattern sought is "*.jpg".
    for (int index = 0;; ++index) {
        const QStringList patterns = CommonDialog::filterPatterns(saveFilter(), index);
        if (patterns.isEmpty())
            return -1;
        if (patterns.contains(pattern))
            return index;
    }
}

QString FileCommands::chooseFileToOpen()
{
    // The name from an earlier save is cleared, so the open dialog starts with no file chosen, and
    // index 0 selects the every-picture filter.
    m_dialog.setFileName(QString());
    m_dialog.setFilter(openFilter());
    m_dialog.setFilterIndex(0);
    if (!m_dialog.showOpen())
        return {};
    return m_dialog.fileName();
}

bool FileCommands::takePicture(const QString &path, LoadedPicture loaded)
{
    if (!loaded.ok()) {
        m_messenger.tell(Notice::warning(
            tr("无法打开图片"),
            tr("无法打开 %1：\n%2").arg(QDir::toNativeSeparators(path), loaded.error)));
        return false;
    }
    // Declining here comes after a successful read but before the canvas is touched, so nothing
    // changes and no warning is shown.
    if (m_mayReplace && !m_mayReplace())
        return false;
    // Only a fully decoded picture reaches the canvas, handed over rather
    // than shared so the canvas holds the one copy.
    QByteArray jpegFile = std::move(loaded.jpegFile);
    // A false here is reported as too little memory, and the photo source is not told of this
    // file.
    if (!m_canvas.setPicture(std::move(loaded.image))) {
        m_messenger.tell(
            Notice::warning(tr("无法打开图片"), tr("无法打开 %1：\n%2")
                                                    .arg(QDir::toNativeSeparators(path),
                                                         tr("内存不足，无法打开这么大的图片"))));
        return false;
    }
    // The source is given the picture as the canvas now holds it, together with the JPEG bytes
    // moved out before the hand-over.
    m_source.opened(m_canvas.surface().content().picture, std::move(jpegFile));
    // A picture read only in part is still shown, and the warning follows it.
    if (!loaded.warning.isEmpty())
        m_messenger.tell(
            Notice::warning(tr("图片可能不完整"),
                            tr("%1：\n%2").arg(QDir::toNativeSeparators(path), loaded.warning)));
    return true;
}

// A start name that is a folder is no file name: the dialog starts there
// with an empty name.
QString FileCommands::save(const QString &startName)
{
    const bool isFolder = !startName.isEmpty() && QFileInfo(startName).isDir();
    if (isFolder)
        m_dialog.setFolder(FileDialogKind::Save, startName);
    m_dialog.setFileName(isFolder ? QString() : startName);
    m_dialog.setFilter(saveFilter());
    // A start name whose extension no filter lists gives -1, which is clamped to the first filter.
    m_dialog.setFilterIndex(std::max(0, saveFilterFor(startName)));
    // A cancel and an accepted empty name both end the save with nothing written.
    if (!m_dialog.showSave() || m_dialog.fileName().isEmpty())
        return {};
    const QString path = nameToSave();
    // Written back before the format check, so the completed name stays in the dialog even when it
    // is refused.
    m_dialog.setFileName(path);
    // A refused format is reported before anything is written, so an existing file stays as it
    // was.
    if (refuseUnwritableFormat(path))
        return {};
    const SaveResult result = saveCanvasPicture(m_canvas.surface(), m_source, path);
    if (!result.ok) {
        m_messenger.tell(Notice::warning(
            tr("无法保存图片"),
            tr("无法保存 %1：\n%2").arg(QDir::toNativeSeparators(path), result.error)));
        return {};
    }
    return path;
}

// A name typed without an extension gets the selected filter's first one,
// so the file's name says what format it holds.
QString FileCommands::nameToSave() const
{
    const QString chosen = m_dialog.fileName();
    if (!QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    const QStringList patterns = CommonDialog::filterPatterns(saveFilter(), m_dialog.filterIndex());
    // A filter whose first pattern is not of the form *.ext adds no extension, and the name is
    // kept as typed.
    if (patterns.isEmpty() || !patterns.first().startsWith(QLatin1String("*.")))
        return chosen;
    const QString extension = patterns.first().mid(1); // ".jpg"
    // With *.jpg selected, "cat" becomes "cat.jpg", and "cat." also becomes "cat.jpg" rather than
    // "cat..jpg".
    return chosen.endsWith(QLatin1Char('.')) ? chosen + extension.mid(1) : chosen + extension;
}

bool FileCommands::refuseUnwritableFormat(const QString &path)
{
    const QString format = unwritableFormatName(path);
    if (format.isEmpty())
        return false;
    m_messenger.tell(Notice::warning(
        tr("无法保存图片"),
        tr("无法保存 %1：\n本程序不能写入 %2 图片，只能保存为 %3。"
           "请换一个扩展名再保存。")
            .arg(QDir::toNativeSeparators(path), format, writableExtensionNames())));
    return true;
}
