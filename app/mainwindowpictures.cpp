#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/canvasclipboard.h"
#include "app/commondialog.h"
#include "app/cropoffer.h"
#include "app/droppedfile.h"
#include "app/filecommands.h"
#include "app/messenger.h"
#include "app/qtclipboard.h"
#include "app/qtcropasker.h"
#include "app/unsavedworkguard.h"
#include "app/windowkeys.h"
#include "caption/captioncut.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

// The window's picture commands: open, save, paste, copy, drop, crop and
// grey, and the question before unsaved work is replaced or closed.

// Ctrl+O and Ctrl+S run the buttons' commands from anywhere in the window.
void MainWindow::bindFileCommands()
{
    connect(m_controls.openButton, &QPushButton::clicked, this, &MainWindow::openWithDialog);
    connect(m_controls.saveButton, &QPushButton::clicked, this, &MainWindow::save);
    new QShortcut(QKeySequence::Open, this, this, &MainWindow::openWithDialog);
    new QShortcut(QKeySequence::Save, this, this, &MainWindow::save);
}

// A picture is read first and the person asked about unsaved work only
// then: a cancelled dialog or an unreadable file replaces nothing.
FileCommands MainWindow::fileCommands()
{
    return FileCommands(*m_dialog, *canvas(), *m_messenger, m_photoSource,
                        [this] { return unsavedWorkGuard().mayReplacePicture(); });
}

UnsavedWorkGuard MainWindow::unsavedWorkGuard()
{
    return UnsavedWorkGuard(
        *m_messenger, [this] { return hasUnsavedChanges(); }, [this] { return save(); });
}

bool MainWindow::openWithDialog()
{
    finishOpening();
    const QString path = fileCommands().chooseFileToOpen();
    return !path.isEmpty() && openChosen(path);
}

void MainWindow::setMessenger(std::unique_ptr<Messenger> messenger)
{
    m_messenger = std::move(messenger);
}

bool MainWindow::openPicture(const QString &path)
{
    finishOpening();
    return openChosen(path);
}

void MainWindow::bindCropKey()
{
    m_cropOffer = std::make_unique<CropOffer>(std::make_unique<QtCropAsker>(this));
    new QShortcut(WindowKeys::crop(), this, [this] { cropPicture(); });
}

void MainWindow::setCropAsker(std::unique_ptr<CropAsker> asker)
{
    m_cropOffer->setAsker(std::move(asker));
}

// A large photo has just become the canvas picture; the whole photo stays
// unless the person cuts an avatar out of it. The cut is a step of its own,
// so undo brings the whole photo back first.
void MainWindow::offerCrop()
{
    if (m_cropOffer->offersFor(canvas()->surface().image().size()))
        cropPicture();
}

// The crop window is shown the picture without the caption; short of memory
// at any step the canvas keeps what it showed.
bool MainWindow::cropPicture()
{
    finishOpening();
    const QImage picture = canvas()->surface().picture();
    if (picture.isNull() && !canvas()->surface().image().isNull()) {
        tellCropShortOfMemory();
        return false;
    }
    return takeCutOut(m_cropOffer->ask(picture));
}

// A caption drawn on the picture is drawn again on the cut-out, at the same
// place relative to the cut and at the cut-out's own size factor, in the
// same step as the cut; a photo just opened, whose caption is not drawn yet,
// is cut as it is.
bool MainWindow::takeCutOut(const CropResult &result)
{
    if (result.outcome == CropResult::Outcome::Kept)
        return false;
    const quint64 photo = pictureShown();
    const bool captioned = canvas()->surface().content().showsText();
    if (result.outcome == CropResult::Outcome::OutOfMemory ||
        !canvas()->setPicture(result.cutOut)) {
        tellCropShortOfMemory();
        return false;
    }
    m_pictureFiles.cutFrom(pictureShown(), photo);
    m_photoSource.cut(photo, pictureShown());
    if (captioned) {
        m_caption.position =
            positionAfterCut(m_caption.position, result.frame, result.cutOut.size());
        redraw();
    }
    recordStep(EditKind::Picture);
    return true;
}

void MainWindow::tellCropShortOfMemory()
{
    m_messenger->tell(Notice::warning(tr("无法裁剪图片"), tr("内存不足，无法裁剪图片")));
}

// The save dialog starts beside the photo the picture came from, or where
// the picture was last saved.
bool MainWindow::save()
{
    finishOpening();
    const QString start = PictureFiles::saveStart(m_pictureFiles.fileOf(pictureShown()),
                                                  m_dialog->folder(FileDialogKind::Save));
    const QString written = fileCommands().save(start);
    if (written.isEmpty())
        return false;
    m_pictureFiles.saved(pictureShown(), written);
    markSaved();
    return true;
}

void MainWindow::markSaved()
{
    m_savedContent = canvas()->surface().content();
    showFileInTitle();
}

bool MainWindow::hasUnsavedChanges() const
{
    return canvas()->surface().content() != m_savedContent;
}

// Closing with a composed picture that was never saved would lose it.
void MainWindow::closeEvent(QCloseEvent *event)
{
    finishOpening();
    if (unsavedWorkGuard().mayClose())
        event->accept();
    else
        event->ignore();
}

// "黑白" greys what the canvas shows, caption included, in place; the picture
// itself keeps its colours, so the next caption redraw brings them back.
void MainWindow::bindGrayCommand()
{
    connect(m_controls.grayButton, &QPushButton::clicked, this, [this] {
        finishOpening();
        if (canvas()->surface().turnGray() == PictureError::OutOfMemory) {
            m_messenger->tell(
                Notice::warning(tr("无法变成黑白"), tr("内存不足，无法把图片变成黑白")));
            return;
        }
        recordStep(EditKind::Gray);
    });
}

void MainWindow::bindClipboardKeys()
{
    m_clipboard = std::make_unique<QtClipboard>();
    // Only while the canvas has the focus: the text boxes keep their own
    // copy and paste.
    auto *copy = new QShortcut(QKeySequence::Copy, canvas(), [this] { copyPicture(); });
    auto *paste = new QShortcut(QKeySequence::Paste, canvas(), [this] { pastePicture(); });
    copy->setContext(Qt::WidgetShortcut);
    paste->setContext(Qt::WidgetShortcut);
    const QString hint = tr("点击或拖动放置文字 · 方向键微调（Shift 每次 10 像素） · Ctrl+C "
                            "复制图片 · Ctrl+V 粘贴图片 · Ctrl+R 裁剪头像 · Ctrl+Z 撤销 · Ctrl+Y "
                            "重做 · Ctrl+滚轮 缩放 · 右键 更多命令");
    canvas()->setToolTip(hint);
    canvas()->setAccessibleDescription(hint);
    setAcceptDrops(true);
}

void MainWindow::setClipboard(std::unique_ptr<Clipboard> clipboard)
{
    m_clipboard = std::move(clipboard);
}

void MainWindow::copyPicture()
{
    finishOpening();
    CanvasClipboard(*canvas(), *m_clipboard, *m_messenger).copy();
}

// A pasted picture is in no file yet: it stays unsaved work. Files copied
// in a file manager arrive as their addresses and are opened as a drop is.
bool MainWindow::pastePicture()
{
    finishOpening();
    const QMimeData *copied = m_clipboard->contents();
    if (!CanvasClipboard::holdsPictureData(copied) && !droppedLocalFiles(copied).isEmpty())
        return openCopiedFiles(droppedLocalFiles(copied), droppedLocalFile(copied));
    return pastePictureData(copied);
}

// Of several files the first picture is opened, and the user is told so.
bool MainWindow::openCopiedFiles(const QStringList &files, const QString &chosen)
{
    if (chosen.isEmpty())
        return false;
    const bool opened = openPicture(chosen);
    if (opened && files.size() > 1)
        m_messenger->tell(Notice::warning(
            tr("只打开了一张图片"), tr("一次只能打开一张图片：打开了 %1，其余 %2 个文件没有打开。")
                                        .arg(QDir::toNativeSeparators(chosen))
                                        .arg(files.size() - 1)));
    return opened;
}

// A picture pasted or dropped as data, with the same checks and words.
bool MainWindow::pastePictureData(const QMimeData *data)
{
    finishOpening();
    if (!CanvasClipboard(*canvas(), *m_clipboard, *m_messenger, [this] {
             return unsavedWorkGuard().mayReplacePicture();
         }).pasteFrom(data))
        return false;
    m_pictureFiles.pasted(pictureShown());
    recordStep(EditKind::Picture);
    offerCrop();
    return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (droppedLocalFiles(data).isEmpty() && !CanvasClipboard::holdsPictureData(data))
        return event->ignore();
    // Never a move: a file manager would delete the file after the drop.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const QStringList files = droppedLocalFiles(data);
    const bool pictureData = files.isEmpty() && CanvasClipboard::holdsPictureData(data);
    if (files.isEmpty() && !pictureData)
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // A message box opened inside the drop would keep the file manager
    // waiting for the drop to finish until the user closes it; the drop's
    // data lives only as long as its event.
    if (pictureData) {
        std::shared_ptr<QMimeData> copied = CanvasClipboard::copyPictureData(*data);
        QTimer::singleShot(0, this, [this, copied] { pastePictureData(copied.get()); });
        return;
    }
    const QString chosen = droppedLocalFile(data);
    QTimer::singleShot(0, this, [this, files, chosen] { openCopiedFiles(files, chosen); });
}
