#include "app/formbuilder.h"

#include "app/accessiblenames.h"
#include "app/canvas.h"
#include "app/controlpanel.h"
#include "app/formdesign.h"
#include "app/picturebox.h"
#include "app/storedcolor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

QWidget *makeCanvas(const ControlDesign &design, QWidget *parent)
{
    auto *canvas = new Canvas(parent);
    CaptionStyle &style = canvas->surface().style();
    style.fontName = FormDesign::fontName();
    style.fontSize = float(FormDesign::fontPoints);
    style.foreColor = storedColor(FormDesign::canvasForeColor);
    style.backColor = storedColor(FormDesign::canvasBackColor);
    canvas->setAutoSize(true);
    canvas->setPicture(QImage(design.text));
    return canvas;
}

QWidget *makePictureBox(const ControlDesign &design, QWidget *parent)
{
    auto *box = new PictureBox(parent);
    box->setPicture(QImage(design.text));
    return box;
}

QWidget *makeInfoBox(const ControlDesign &design, QWidget *parent)
{
    auto *box = new QPlainTextEdit(design.text, parent);
    box->setFrameStyle(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    box->document()->setDocumentMargin(1);
    return box;
}

QWidget *makeScrollBar(QWidget *parent)
{
    auto *slider = new QScrollBar(Qt::Horizontal, parent);
    slider->setRange(10, 40);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setValue(10);
    // The size follows the slider only once its value has changed, not while
    // the thumb is being dragged.
    slider->setTracking(false);
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

QWidget *makeLabel(const ControlDesign &design, QWidget *parent)
{
    auto *label = new QLabel(design.text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget *makeControl(const ControlDesign &design, QWidget *parent)
{
    switch (design.kind) {
    case ControlKind::Canvas:
        return makeCanvas(design, parent);
    case ControlKind::PictureBox:
        return makePictureBox(design, parent);
    case ControlKind::TextBox:
        return new QLineEdit(design.text, parent);
    case ControlKind::InfoBox:
        return makeInfoBox(design, parent);
    case ControlKind::Frame:
        return new ControlPanel(parent);
    case ControlKind::Label:
        return makeLabel(design, parent);
    case ControlKind::Button:
        return new QPushButton(design.text, parent);
    case ControlKind::ScrollBar:
        return makeScrollBar(parent);
    }
    return nullptr;
}

void applyBackColor(QWidget *control, quint32 stored)
{
    if (!stored)
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, storedColor(stored));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void placeControl(QWidget *control, const ControlDesign &design)
{
    const QRect rect = pixelRect(design);
    // Picture boxes take their picture's size; everything else the design's.
    if (design.kind == ControlKind::Canvas || design.kind == ControlKind::PictureBox)
        control->move(rect.topLeft());
    else
        control->setGeometry(rect);
}

void applyTabOrder(QWidget *form)
{
    const QStringList &order = tabOrder();
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(form->findChild<QWidget *>(order[i]),
                             form->findChild<QWidget *>(order[i + 1]));
}

} // namespace

void buildForm(QWidget *form)
{
    for (const ControlDesign &design : controlDesigns()) {
        QWidget *parent = design.parent == QLatin1String("Form1")
                              ? form
                              : form->findChild<QWidget *>(design.parent);
        QWidget *control = makeControl(design, parent);
        control->setObjectName(design.name);
        applyBackColor(control, design.backColor);
        placeControl(control, design);
    }
    applyTabOrder(form);
    applyAccessibleNames(form);
}
