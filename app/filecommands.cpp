#include "app/filecommands.h"

#include "app/canvas.h"
#include "app/commondialog.h"
#include "app/messenger.h"
#include "picture/pictureloader.h"
#include "picture/picturesaver.h"

#include <QDir>

FileCommands::FileCommands(CommonDialog &dialog, Canvas &canvas, Messenger &messenger)
    : m_dialog(dialog), m_canvas(canvas), m_messenger(messenger)
{
}

QString FileCommands::openFilter()
{
    return tr("JPEG 图片|*.jpg;*.jpeg|位图文件|*.bmp|PNG 图片|*.png|GIF 图片|*.gif");
}

QString FileCommands::saveFilter()
{
    return tr("JPEG 图片|*.jpg;*.jpeg|位图文件|*.bmp|PNG 图片|*.png");
}

bool FileCommands::open()
{
    m_dialog.setFilter(openFilter());
    if (!m_dialog.showOpen() || m_dialog.fileName().isEmpty())
        return false;
    return openFile(m_dialog.fileName());
}

bool FileCommands::openFile(const QString &path)
{
    LoadedPicture loaded = loadPicture(path);
    if (!loaded.ok()) {
        m_messenger.tell(Notice::warning(
            tr("无法打开图片"),
            tr("无法打开 %1：\n%2").arg(QDir::toNativeSeparators(path), loaded.error)));
        return false;
    }
    // Only a fully decoded picture reaches the canvas, handed over rather
    // than shared so the canvas holds the one copy.
    if (!m_canvas.setPicture(std::move(loaded.image))) {
        m_messenger.tell(
            Notice::warning(tr("无法打开图片"), tr("无法打开 %1：\n%2")
                                                    .arg(QDir::toNativeSeparators(path),
                                                         tr("内存不足，无法打开这么大的图片"))));
        return false;
    }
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
    const QString path = m_dialog.fileName();
    const SaveResult result = savePicture(m_canvas.surface().image(), path);
    if (!result.ok) {
        m_messenger.tell(Notice::warning(
            tr("无法保存图片"),
            tr("无法保存 %1：\n%2").arg(QDir::toNativeSeparators(path), result.error)));
        return false;
    }
    return true;
}
