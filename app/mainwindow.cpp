#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/canvasclipboard.h"
#include "app/captionhandle.h"
#include "app/commondialog.h"
#include "app/controlpanel.h"
#include "app/cropoffer.h"
#include "app/droppedfile.h"
#include "app/enterclicksbutton.h"
#include "app/filecommands.h"
#include "app/formbuilder.h"
#include "app/formdesign.h"
#include "app/linepainter.h"
#include "app/messenger.h"
#include "app/qtclipboard.h"
#include "app/qtcropasker.h"
#include "app/qtdialogprovider.h"
#include "app/qtmessenger.h"
#include "app/rememberedchoices.h"
#include "app/storedcolor.h"
#include "app/stylecommands.h"
#include "app/unsavedworkguard.h"
#include "app/windowlayout.h"
#include "caption/captionnudge.h"
#include "caption/captionredraw.h"
#include "panel/addresspanel.h"
#include "picture/gray.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent), m_banner(FormDesign::bannerPicture())
{
    setUpFrame();
    m_controls = buildForm(this);
    layOut();
    new AddressPanel(m_controls.addressEdit, m_controls.copyButton, this);
    m_dialog = new CommonDialog(std::make_unique<QtDialogProvider>(this), this);
    m_messenger = std::make_unique<QtMessenger>(this);
    bindCaptionEvents();
    bindCaptionHandle();
    bindStyleCommands();
    bindFileCommands();
    bindGrayCommand();
    bindClipboardKeys();
    bindCropKey();
    EnterClicksButton::installOnButtonsOf(this);
    drawStartUpCaption();
    markSaved();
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
    setMinimumSize(WindowLayout::designSize());
    resize(WindowLayout::designSize());
}

void MainWindow::layOut()
{
    const WindowLayout layout = WindowLayout::forClientSize(size());
    m_controls.panel->setGeometry(layout.panel);
    m_controls.infoBox->setGeometry(layout.infoBox);
    canvas()->place(layout.canvasSpace);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// The slider starts at the smallest size and is moved to the caption's size
// (20 pt unless another was remembered) without counting as a change of
// size: a remembered size outside the slider's range stays as it was.
void MainWindow::drawStartUpCaption()
{
    m_caption.text = m_controls.captionEdit->text();
    const QSignalBlocker quiet(m_controls.sizeSlider);
    m_controls.sizeSlider->setValue(qRound(m_caption.style.font.size));
    redraw();
}

void MainWindow::bindCaptionEvents()
{
    connect(m_controls.captionEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_caption.text = text;
        redraw();
    });
    connect(canvas(), &Canvas::pressed, this,
            [this](float x, float y) { moveCaption(canvas()->surface(), m_caption, x, y); });
    connect(m_controls.sizeSlider, &QScrollBar::valueChanged, this, [this](int points) {
        resizeCaption(canvas()->surface(), m_caption, points);
        if (m_remembered)
            m_remembered->setCaptionStyle(m_caption.style);
    });
}

// Besides a press, a drag with any button held and the arrow keys move the
// caption. Pointer positions become picture pixels through the canvas's
// zoom and scroll, so a drag on a fitted photo moves the caption across the
// whole photo.
void MainWindow::bindCaptionHandle()
{
    auto *handle = new CaptionHandle(
        canvas(), [this] { return canvas()->surface().image().size(); },
        [this](QPointF at) { return canvas()->transform().toPicture(at); });
    // The keys come to the canvas, which has the focus; the mouse to the
    // part of it that shows the picture.
    canvas()->viewport()->installEventFilter(handle);
    connect(handle, &CaptionHandle::dragged, this,
            [this](float x, float y) { moveCaption(canvas()->surface(), m_caption, x, y); });
    connect(handle, &CaptionHandle::nudged, this, &MainWindow::nudgeCaptionBy);
}

void MainWindow::nudgeCaptionBy(QPoint step)
{
    const QSize picture = canvas()->surface().image().size();
    m_caption.position = nudgeCaption(m_caption.position, step, picture);
    redraw();
}

void MainWindow::bindStyleCommands()
{
    using Command = bool (*)(CommonDialog &, CaptionStyle &);
    const auto bind = [this](QPushButton *button, Command command) {
        connect(button, &QPushButton::clicked, this, [this, command] {
            CaptionStyle style = m_caption.style;
            if (command(*m_dialog, style))
                changeStyle(style);
        });
    };
    bind(m_controls.fontButton, chooseCaptionFont);
    bind(m_controls.textColorButton, chooseTextColor);
    bind(m_controls.boxColorButton, chooseBoxColor);
}

void MainWindow::changeStyle(const CaptionStyle &style)
{
    m_caption.style = style;
    redraw();
    if (m_remembered)
        m_remembered->setCaptionStyle(style);
}

void MainWindow::rememberChoices(std::unique_ptr<RememberedChoices> remembered)
{
    m_remembered = std::move(remembered);
    const CaptionStyle style = m_remembered->captionStyle();
    m_dialog->setFolder(m_remembered->folder());
    m_dialog->setFont(style.font);
    m_caption.style = style;
    drawStartUpCaption();
    markSaved();
    connect(m_dialog, &CommonDialog::folderChanged, this,
            [this](const QString &folder) { m_remembered->setFolder(folder); });
}

void MainWindow::redraw()
{
    drawCaption(canvas()->surface(), m_caption);
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_banner);
    paintWindowLines(painter, size());
}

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
    return FileCommands(*m_dialog, *canvas(), *m_messenger,
                        [this] { return unsavedWorkGuard().mayReplacePicture(); });
}

UnsavedWorkGuard MainWindow::unsavedWorkGuard()
{
    return UnsavedWorkGuard(
        *m_messenger, [this] { return hasUnsavedChanges(); }, [this] { return save(); });
}

bool MainWindow::openWithDialog()
{
    if (!fileCommands().open())
        return false;
    markSaved();
    offerCrop();
    return true;
}

void MainWindow::setMessenger(std::unique_ptr<Messenger> messenger)
{
    m_messenger = std::move(messenger);
}

bool MainWindow::openPicture(const QString &path)
{
    if (!fileCommands().openFile(path))
        return false;
    markSaved();
    offerCrop();
    return true;
}

void MainWindow::bindCropKey()
{
    m_cropOffer = std::make_unique<CropOffer>(std::make_unique<QtCropAsker>(this));
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] { cropPicture(); });
}

void MainWindow::setCropAsker(std::unique_ptr<CropAsker> asker)
{
    m_cropOffer->setAsker(std::move(asker));
}

// A large photo has just become the canvas picture; the whole photo stays
// unless the person cuts an avatar out of it.
void MainWindow::offerCrop()
{
    if (CropOffer::offersFor(canvas()->surface().image().size()))
        cropPicture();
}

// The crop window is shown the picture without the caption; short of memory
// at any step the canvas keeps what it showed.
bool MainWindow::cropPicture()
{
    const QImage picture = canvas()->surface().picture();
    if (picture.isNull() && !canvas()->surface().image().isNull()) {
        tellCropShortOfMemory();
        return false;
    }
    const CropResult result = m_cropOffer->ask(picture);
    if (result.outcome == CropResult::Outcome::Kept)
        return false;
    if (result.outcome == CropResult::Outcome::Cut && canvas()->setPicture(result.cutOut))
        return true;
    tellCropShortOfMemory();
    return false;
}

void MainWindow::tellCropShortOfMemory()
{
    m_messenger->tell(Notice::warning(tr("无法裁剪图片"), tr("内存不足，无法裁剪图片")));
}

bool MainWindow::save()
{
    if (!fileCommands().save())
        return false;
    markSaved();
    return true;
}

void MainWindow::markSaved()
{
    m_savedContent = canvas()->surface().content();
}

bool MainWindow::hasUnsavedChanges() const
{
    return canvas()->surface().content() != m_savedContent;
}

// Closing with a composed picture that was never saved would lose it.
void MainWindow::closeEvent(QCloseEvent *event)
{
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
    const QString hint = tr("点击或拖动放置文字 · 方向键微调（Shift 每次 10 像素） · Ctrl+C "
                            "复制图片 · Ctrl+V 粘贴图片 · Ctrl+R 裁剪头像 · Ctrl+滚轮 缩放");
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

// A pasted picture is in no file yet: it stays unsaved work.
bool MainWindow::pastePicture()
{
    if (!CanvasClipboard(*canvas(), *m_clipboard, *m_messenger, [this] {
             return unsavedWorkGuard().mayReplacePicture();
         }).paste())
        return false;
    offerCrop();
    return true;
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
