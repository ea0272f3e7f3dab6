#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/canvasclipboard.h"
#include "app/commondialog.h"
#include "app/droppedfile.h"
#include "app/filecommands.h"
#include "app/formbuilder.h"
#include "app/formdesign.h"
#include "app/linepainter.h"
#include "app/messenger.h"
#include "app/qtclipboard.h"
#include "app/qtdialogprovider.h"
#include "app/qtmessenger.h"
#include "app/storedcolor.h"
#include "app/stylecommands.h"
#include "caption/captionredraw.h"
#include "panel/addresspanel.h"
#include "picture/gray.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent), m_banner(FormDesign::bannerPicture())
{
    setUpFrame();
    m_controls = buildForm(this);
    new AddressPanel(m_controls.addressEdit, m_controls.copyButton, this);
    m_dialog = new CommonDialog(std::make_unique<QtDialogProvider>(this), this);
    m_messenger = std::make_unique<QtMessenger>(this);
    bindCaptionEvents();
    bindStyleCommands();
    bindFileCommands();
    bindGrayCommand();
    bindClipboardKeys();
    drawStartUpCaption();
    m_savedChangeCount = canvas()->surface().changeCount();
    canvas()->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::setUpFrame()
{
    setWindowTitle(FormDesign::caption());
    setWindowIcon(QIcon(FormDesign::iconFile()));
    QFont formFont(FormDesign::fontName());
    formFont.setPointSizeF(FormDesign::fontPoints);
    setFont(formFont);
    QPalette formPalette = palette();
    formPalette.setColor(QPalette::Window, storedColor(FormDesign::formBackground));
    setPalette(formPalette);
    setAutoFillBackground(true);
    resize(FormDesign::clientWidth, FormDesign::clientHeight);
}

// The slider starts at the smallest size; moving it to the caption's 20 pt
// draws the first caption before the window is shown, as any later move does.
void MainWindow::drawStartUpCaption()
{
    m_caption.text = m_controls.captionEdit->text();
    m_controls.sizeSlider->setValue(int(m_caption.style.font.size));
}

void MainWindow::bindCaptionEvents()
{
    connect(m_controls.captionEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_caption.text = text;
        redraw();
    });
    connect(canvas(), &Canvas::pressed, this,
            [this](float x, float y) { moveCaption(canvas()->surface(), m_caption, x, y); });
    connect(m_controls.sizeSlider, &QScrollBar::valueChanged, this,
            [this](int points) { resizeCaption(canvas()->surface(), m_caption, points); });
}

void MainWindow::bindStyleCommands()
{
    using Command = bool (*)(CommonDialog &, CaptionStyle &);
    const auto bind = [this](QPushButton *button, Command command) {
        connect(button, &QPushButton::clicked, this, [this, command] {
            if (command(*m_dialog, m_caption.style))
                redraw();
        });
    };
    bind(m_controls.fontButton, chooseCaptionFont);
    bind(m_controls.textColorButton, chooseTextColor);
    bind(m_controls.boxColorButton, chooseBoxColor);
}

void MainWindow::redraw()
{
    drawCaption(canvas()->surface(), m_caption);
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_banner);
    paintDesignLines(painter, ControlParent::Window);
}

void MainWindow::bindFileCommands()
{
    connect(m_controls.openButton, &QPushButton::clicked, this,
            [this] { FileCommands(*m_dialog, *canvas(), *m_messenger).open(); });
    connect(m_controls.saveButton, &QPushButton::clicked, this, &MainWindow::save);
}

void MainWindow::setMessenger(std::unique_ptr<Messenger> messenger)
{
    m_messenger = std::move(messenger);
}

bool MainWindow::openPicture(const QString &path)
{
    return FileCommands(*m_dialog, *canvas(), *m_messenger).openFile(path);
}

bool MainWindow::save()
{
    if (!FileCommands(*m_dialog, *canvas(), *m_messenger).save())
        return false;
    m_savedChangeCount = canvas()->surface().changeCount();
    return true;
}

bool MainWindow::hasUnsavedChanges() const
{
    return canvas()->surface().changeCount() != m_savedChangeCount;
}

// Closing with a composed picture that was never saved would lose it.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (hasUnsavedChanges() && !askToSaveBeforeClosing())
        event->ignore();
    else
        event->accept();
}

bool MainWindow::askToSaveBeforeClosing()
{
    const Notice question{FormDesign::caption(), tr("图片已修改，关闭前要保存吗？"),
                          QMessageBox::Question,
                          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel};
    switch (m_messenger->tell(question)) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

// "黑白" greys what the canvas shows, caption included, in place; the picture
// itself keeps its colours, so the next caption redraw brings them back.
void MainWindow::bindGrayCommand()
{
    connect(m_controls.grayButton, &QPushButton::clicked, this, [this] {
        if (grayImage(canvas()->surface().imageForPixelWork()) == PictureError::OutOfMemory) {
            m_messenger->tell(
                Notice::warning(tr("无法变成黑白"), tr("内存不足，无法把图片变成黑白")));
            return;
        }
        canvas()->surface().refresh();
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
    const QString hint = tr("点击放置文字 · Ctrl+C 复制图片 · Ctrl+V 粘贴图片");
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
    CanvasClipboard(*canvas(), *m_clipboard, *m_messenger).copy();
}

bool MainWindow::pastePicture()
{
    return CanvasClipboard(*canvas(), *m_clipboard, *m_messenger).paste();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedLocalFile(event->mimeData()).isEmpty())
        return event->ignore();
    // Never a move: a file manager would delete the file after the drop.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedLocalFile(event->mimeData());
    if (path.isEmpty())
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // A message box opened inside the drop would keep the file manager
    // waiting for the drop to finish until the user closes it.
    QTimer::singleShot(0, this, [this, path] { openPicture(path); });
}
