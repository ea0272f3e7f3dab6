#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/canvasclipboard.h"
#include "app/commondialog.h"
#include "app/droppedfile.h"
#include "app/filecommands.h"
#include "app/formbuilder.h"
#include "app/formdesign.h"
#include "app/linepainter.h"
#include "app/qtdialogprovider.h"
#include "app/qtpictureclipboard.h"
#include "app/storedcolor.h"
#include "app/stylecommands.h"
#include "panel/addresspanel.h"
#include "panel/qtmessenger.h"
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
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(FormDesign::caption());
    setWindowIcon(QIcon(FormDesign::iconFile()));
    QFont formFont(FormDesign::fontName());
    formFont.setPointSizeF(FormDesign::fontPoints);
    setFont(formFont);
    QPalette formPalette = palette();
    formPalette.setColor(QPalette::Window, storedColor(FormDesign::formBackColor));
    setPalette(formPalette);
    setAutoFillBackground(true);
    resize(FormDesign::clientWidth, FormDesign::clientHeight);

    buildForm(this);
    new AddressPanel(this);
    m_picture1 = findChild<Canvas *>(QStringLiteral("Picture1"));
    m_text1 = findChild<QLineEdit *>(QStringLiteral("Text1"));
    m_hScroll1 = findChild<QScrollBar *>(QStringLiteral("HScroll1"));
    m_commonDialog1 = new CommonDialog(std::make_unique<QtDialogProvider>(this), this);
    bindCaptionEvents();
    bindStyleCommands();
    m_messenger = std::make_unique<QtMessenger>(this);
    bindFileCommands();
    bindGrayCommand();
    bindClipboardKeys();
    load();
    m_savedChangeCount = m_picture1->surface().changeCount();
    m_picture1->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::load()
{
    // The canvas always keeps what is drawn in its persistent image (what the
    // design calls AutoRedraw), so the load handler starts with AutoSize.
    m_picture1->setAutoSize(true);
    m_picture1->surface().style().fontTransparent = false;
    m_picture1->surface().style().fontSize = 20.0f;
    // From the design's 10 this is a change: the slider's handler draws the
    // first caption before the window is shown.
    m_hScroll1->setValue(20);
}

void MainWindow::bindCaptionEvents()
{
    connect(m_text1, &QLineEdit::textChanged, this, &MainWindow::redraw);
    connect(m_picture1, &Canvas::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
                pressOnCanvas(m_picture1->surface(), m_text1->text(), x, y, m_caption);
            });
    connect(m_hScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        changeCaptionSize(m_picture1->surface(), value, m_text1->text(), m_caption);
    });
}

void MainWindow::bindStyleCommands()
{
    using Command = bool (*)(CommonDialog &, CanvasSurface &, const QString &, CaptionPosition);
    const auto bind = [this](const char *name, Command command) {
        connect(button(name), &QPushButton::clicked, this, [this, command] {
            command(*m_commonDialog1, m_picture1->surface(), m_text1->text(), m_caption);
        });
    };
    bind("Command4", chooseCaptionFont);
    bind("Command3", chooseCaptionColor);
    bind("Command5", chooseShadowColor);
}

void MainWindow::redraw()
{
    redrawCaption(m_picture1->surface(), m_text1->text(), m_caption);
}

QPushButton *MainWindow::button(const char *name) const
{
    return findChild<QPushButton *>(QLatin1String(name));
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_banner);
    paintDesignLines(painter, objectName());
}

void MainWindow::bindFileCommands()
{
    connect(button("Command1"), &QPushButton::clicked, this,
            [this] { FileCommands(*m_commonDialog1, *m_picture1, *m_messenger).open(); });
    connect(button("Command2"), &QPushButton::clicked, this, &MainWindow::save);
}

void MainWindow::setMessenger(std::unique_ptr<Messenger> messenger)
{
    m_messenger = std::move(messenger);
}

bool MainWindow::openPicture(const QString &path)
{
    return FileCommands(*m_commonDialog1, *m_picture1, *m_messenger).openFile(path);
}

bool MainWindow::save()
{
    if (!FileCommands(*m_commonDialog1, *m_picture1, *m_messenger).save())
        return false;
    m_savedChangeCount = m_picture1->surface().changeCount();
    return true;
}

bool MainWindow::hasUnsavedChanges() const
{
    return m_picture1->surface().changeCount() != m_savedChangeCount;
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
    const Notice question{FormDesign::caption(), QStringLiteral("图片已修改，关闭前要保存吗？"),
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
    connect(button("cmdGray"), &QPushButton::clicked, this, [this] {
        grayImage(m_picture1->surface().imageForPixelWork());
        m_picture1->surface().refresh();
    });
}

void MainWindow::bindClipboardKeys()
{
    m_pictureClipboard = std::make_unique<QtPictureClipboard>();
    // Only while the canvas has the focus: the text boxes keep their own
    // copy and paste.
    auto *copy = new QShortcut(QKeySequence::Copy, m_picture1, [this] { copyPicture(); });
    auto *paste = new QShortcut(QKeySequence::Paste, m_picture1, [this] { pastePicture(); });
    copy->setContext(Qt::WidgetShortcut);
    paste->setContext(Qt::WidgetShortcut);
    const QString hint = QStringLiteral("点击放置文字 · Ctrl+C 复制图片 · Ctrl+V 粘贴图片");
    m_picture1->setToolTip(hint);
    m_picture1->setAccessibleDescription(hint);
    setAcceptDrops(true);
}

void MainWindow::setPictureClipboard(std::unique_ptr<PictureClipboard> clipboard)
{
    m_pictureClipboard = std::move(clipboard);
}

void MainWindow::copyPicture()
{
    CanvasClipboard(*m_picture1, *m_pictureClipboard, *m_messenger).copy();
}

bool MainWindow::pastePicture()
{
    return CanvasClipboard(*m_picture1, *m_pictureClipboard, *m_messenger).paste();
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
