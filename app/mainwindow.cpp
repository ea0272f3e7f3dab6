#include "app/mainwindow.h"

#include "app/addresspanel.h"
#include "app/canvas.h"
#include "app/canvasmenu.h"
#include "app/captionbox.h"
#include "app/captionhandle.h"
#include "app/commondialog.h"
#include "app/controlpanel.h"
#include "app/cropoffer.h"
#include "app/enterclicksbutton.h"
#include "app/formbuilder.h"
#include "app/formdesign.h"
#include "app/linepainter.h"
#include "app/messenger.h"
#include "app/pictureopening.h"
#include "app/qtclipboard.h"
#include "app/qtdialogprovider.h"
#include "app/qtmessenger.h"
#include "app/rememberedchoices.h"
#include "app/sizeslider.h"
#include "app/storedcolor.h"
#include "app/stylecommands.h"
#include "app/windowlayout.h"
#include "caption/captionnudge.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

MainWindow::MainWindow(std::unique_ptr<RememberedChoices> remembered, QWidget *parent)
    : QWidget(parent), m_banner(FormDesign::bannerPicture())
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
    bindHistory();
    bindCanvasMenu();
    EnterClicksButton::installOnButtonsOf(this);
    if (remembered)
        takeRememberedChoices(std::move(remembered));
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
// size: a remembered size outside the slider's range stays as it was. Undo
// stops at what the window starts with.
void MainWindow::drawStartUpCaption()
{
    m_caption.text = m_controls.captionEdit->text();
    const QSignalBlocker quiet(m_controls.sizeSlider);
    m_controls.sizeSlider->setValue(qRound(m_caption.style.font.size));
    redraw();
    m_history.reset(shownState());
}

void MainWindow::bindCaptionEvents()
{
    // The caption box shows emoji in colour, as the canvas draws them.
    CaptionBox *captionEdit = m_controls.captionEdit;
    captionEdit->setFont(withColourEmoji(captionEdit->font()));
    connect(captionEdit, &CaptionBox::textChanged, this, [this](const QString &text) {
        m_caption.text = text;
        redraw();
        recordStep(EditKind::Typing);
    });
    // Leaving the box ends a run of keystrokes that undo takes back at once.
    connect(captionEdit, &CaptionBox::editingFinished, this, [this] { endMerge(); });
    connect(m_controls.sizeSlider, &QScrollBar::valueChanged, this, [this](int points) {
        CaptionStyle style = m_caption.style;
        style.font.size = float(points);
        changeStyle(style, EditKind::Size);
    });
}

// A press of the left or middle button places the caption or grabs it, a
// drag carries it, and the arrow keys nudge it. The canvas reports the
// pointer in pixels of the picture, whatever its zoom and scroll, so a drag
// on a fitted photo moves the caption across the whole photo. A press waits
// for a photo on its way, and the press with the drag that follows it is one
// step.
void MainWindow::bindCaptionHandle()
{
    auto *handle = m_captionHandle =
        new CaptionHandle(canvas(), [this] { return drawnCaptionBox(canvas()->surface()); });
    connect(handle, &CaptionHandle::grabbed, this, [this] {
        endMerge();
        finishOpeningUnderPointer();
    });
    connect(handle, &CaptionHandle::placed, this, [this](float x, float y) {
        moveCaption(canvas()->surface(), m_caption, x, y);
        recordStep(EditKind::Place);
    });
    connect(handle, &CaptionHandle::dragged, this, [this](float x, float y) {
        if (finishOpeningUnderPointer())
            moveCaption(canvas()->surface(), m_caption, x, y);
    });
    connect(handle, &CaptionHandle::released, this, [this] { recordStep(EditKind::Drag); });
    connect(handle, &CaptionHandle::nudged, this, &MainWindow::nudgeCaptionBy);
}

void MainWindow::nudgeCaptionBy(QPoint step)
{
    finishOpening();
    const QSize picture = canvas()->surface().size();
    m_caption.position = nudgeCaption(m_caption.position, step, picture);
    redraw();
    recordStep(EditKind::Nudge);
}

void MainWindow::bindStyleCommands()
{
    using Command = bool (*)(CommonDialog &, CaptionStyle &);
    const auto bind = [this](QPushButton *button, Command command) {
        connect(button, &QPushButton::clicked, this, [this, command] { chooseStyle(command); });
    };
    bind(m_controls.fontButton, chooseCaptionFont);
    bind(m_controls.textColorButton, chooseTextColor);
    bind(m_controls.boxColorButton, chooseBoxColor);
}

void MainWindow::chooseStyle(bool (*command)(CommonDialog &, CaptionStyle &))
{
    // A photo on its way lands before the dialog, not inside it.
    finishOpening();
    CaptionStyle style = m_caption.style;
    if (!command(*m_dialog, style))
        return;
    showSizeOnSlider(style.font.size);
    changeStyle(style, EditKind::Style);
}

// A size the font dialog chose moves the slider when the slider offers it;
// one beyond its range is used for the caption while the slider stays.
void MainWindow::showSizeOnSlider(float points)
{
    if (points < SizeSlider::smallestSize || points > SizeSlider::largestSize)
        return;
    const QSignalBlocker quiet(m_controls.sizeSlider);
    m_controls.sizeSlider->setValue(qRound(points));
}

void MainWindow::changeStyle(const CaptionStyle &style, EditKind kind)
{
    m_caption.style = style;
    redraw();
    if (m_remembered)
        m_remembered->setCaptionStyle(style);
    recordStep(kind);
}

void MainWindow::takeRememberedChoices(std::unique_ptr<RememberedChoices> remembered)
{
    m_remembered = std::move(remembered);
    const CaptionStyle style = m_remembered->captionStyle();
    m_dialog->setFolder(FileDialogKind::Open, m_remembered->openFolder());
    m_dialog->setFolder(FileDialogKind::Save, m_remembered->saveFolder());
    m_dialog->setFont(style.font);
    m_caption.style = style;
    m_cropOffer->rememberIn(m_remembered.get());
    canvas()->setRoundOverlay(m_remembered->roundOverlay());
    m_canvasMenu->setRoundOverlayTicked(m_remembered->roundOverlay());
    connect(m_dialog, &CommonDialog::folderChanged, this,
            [this](FileDialogKind kind, const QString &folder) {
                if (kind == FileDialogKind::Open)
                    m_remembered->setOpenFolder(folder);
                else
                    m_remembered->setSaveFolder(folder);
            });
}

// Typing, the slider and the style never wait for a photo on its way: the
// caption is drawn on it once it is the canvas picture.
void MainWindow::redraw()
{
    if (!m_opening)
        drawCaption(canvas()->surface(), m_caption);
}

quint64 MainWindow::pictureShown() const
{
    return canvas()->surface().content().picture;
}

// The picture the window starts with has no file: the title stays the
// design's until another comes. The name is Qt's window file path, and
// "[*]" stands where Qt shows the mark of unsaved work.
void MainWindow::showFileInTitle()
{
    const PictureFiles::File *file = m_pictureFiles.fileOf(pictureShown());
    if (!file) {
        setWindowFilePath(QString());
        setWindowTitle(FormDesign::caption());
        return;
    }
    const QString path = PictureFiles::titlePath(*file);
    setWindowFilePath(path);
    setWindowTitle(
        QStringLiteral("%1[*] \u2014 %2").arg(QFileInfo(path).fileName(), FormDesign::caption()));
    setWindowModified(hasUnsavedChanges());
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), m_banner.size()), m_banner.forRatio(devicePixelRatioF()));
    paintWindowLines(painter, size());
}
