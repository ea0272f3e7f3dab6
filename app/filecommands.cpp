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

QString FileCommands::chooseFileToOpen()
{
    m_dialog.setFilter(openFilter());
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
    if (m_mayReplace && !m_mayReplace())
        return false;
    // Only a fully decoded picture reaches the canvas, handed over rather
    // than shared so the canvas holds the one copy.
    QByteArray jpegFile = std::move(loaded.jpegFile);
    if (!m_canvas.setPicture(std::move(loaded.image))) {
        m_messenger.tell(
            Notice::warning(tr("无法打开图片"), tr("无法打开 %1：\n%2")
                                                    .arg(QDir::toNativeSeparators(path),
                                                         tr("内存不足，无法打开这么大的图片"))));
        return false;
    }
    m_source.opened(m_canvas.surface().content().picture, std::move(jpegFile));
    if (!loaded.warning.isEmpty())
        m_messenger.tell(
            Notice::warning(tr("图片可能不完整"),
                            tr("%1：\n%2").arg(QDir::toNativeSeparators(path), loaded.warning)));
    return true;
}

bool FileCommands::save()
{
    m_dialog.setFileName(QString());
    m_dialog.setFilter(saveFilter());
    if (!m_dialog.showSave() || m_dialog.fileName().isEmpty())
        return false;
    const QString path = nameToSave();
    // The next file dialog starts from the name really written.
    m_dialog.setFileName(path);
    if (refuseUnwritableFormat(path))
        return false;
    const SaveResult result = saveCanvasPicture(m_canvas.surface(), m_source, path);
    if (!result.ok) {
        m_messenger.tell(Notice::warning(
            tr("无法保存图片"),
            tr("无法保存 %1：\n%2").arg(QDir::toNativeSeparators(path), result.error)));
        return false;
    }
    return true;
}

// A name typed without an extension gets the selected filter's first one,
// so the file's name says what format it holds.
QString FileCommands::nameToSave() const
{
    const QString chosen = m_dialog.fileName();
    if (!QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    const QStringList patterns = CommonDialog::filterPatterns(saveFilter(), m_dialog.filterIndex());
    if (patterns.isEmpty() || !patterns.first().startsWith(QLatin1String("*.")))
        return chosen;
    const QString extension = patterns.first().mid(1); // ".jpg"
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
