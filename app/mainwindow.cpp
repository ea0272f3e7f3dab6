#include "app/mainwindow.h"

#include "app/canvas.h"
#include "app/commondialog.h"
#include "app/formbuilder.h"
#include "app/formdesign.h"
#include "app/linepainter.h"
#include "app/qtdialogprovider.h"
#include "app/stylecommands.h"
#include "app/storedcolor.h"
#include "panel/addresspanel.h"

#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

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
    load();
    m_picture1->setFocus();
}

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
