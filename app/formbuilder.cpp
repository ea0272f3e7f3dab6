/*
 * Builds the window's controls from the table that controlDesigns returns. For each row,
 * std::visit over the row's slot, a pointer to a WindowControls member, picks the make overload by
 * that member's type, creates the control under the window or the panel, and stores it in the
 * slot. Background, geometry and accessible name are applied next. Once every row is built, the
 * rows' tab stops are sorted and chained into the tab order. A QScrollBar slot receives a
 * SizeSlider.
 */
#include "app/formbuilder.h"

#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/controlpanel.h"
#include "app/picturebox.h"
#include "app/sizeslider.h"
#include "app/storedcolor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// One maker per kind of control, picked by the type of the row's slot.

Canvas *make(const ControlDesign &design, QWidget *parent, Canvas *)
{
    auto *canvas = new Canvas(parent);
    // The design text is taken as a file name and loaded into a QImage; a file that fails to load
    // gives a null image.
    canvas->setPicture(QImage(design.text));
    return canvas;
}

PictureBox *make(const ControlDesign &design, QWidget *parent, PictureBox *)
{
    auto *box = new PictureBox(parent);
    box->setPicture(design.text);
    return box;
}

QPlainTextEdit *make(const ControlDesign &design, QWidget *parent, QPlainTextEdit *)
{
    auto *box = new QPlainTextEdit(design.text, parent);
    box->setFrameStyle(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    // A margin of 1 keeps the text close to the edges of the frameless box.
    box->document()->setDocumentMargin(1);
    return box;
}

QScrollBar *make(const ControlDesign &, QWidget *parent, QScrollBar *)
{
    auto *slider = new SizeSlider(parent);
    // The range comes from SizeSlider's own limits, and each arrow or page step moves by exactly
    // one.
    slider->setRange(SizeSlider::smallestSize, SizeSlider::largestSize);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setValue(SizeSlider::smallestSize);
    // The size follows the slider only once its value has changed, not while
    // the thumb is being dragged.
    slider->setTracking(false);
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

QLabel *make(const ControlDesign &design, QWidget *parent, QLabel *)
{
    auto *label = new QLabel(design.text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

ControlPanel *make(const ControlDesign &, QWidget *parent, ControlPanel *)
{
    return new ControlPanel(parent);
}

// The caption box takes a caption of any length and stays quick with it.
CaptionBox *make(const ControlDesign &design, QWidget *parent, CaptionBox *)
{
    return new CaptionBox(design.text, parent);
}

QLineEdit *make(const ControlDesign &design, QWidget *parent, QLineEdit *)
{
    auto *box = new QLineEdit(design.text, parent);
    // Text boxes take any length; Qt's default stops at 32,767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QPushButton *make(const ControlDesign &design, QWidget *parent, QPushButton *)
{
    return new QPushButton(design.text, parent);
}

void applyBackground(QWidget *control, quint32 stored)
{
    // A stored value of 0 means no background of its own, and the inherited palette stays.
    if (!stored)
        return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, storedColor(stored));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void placeControl(QWidget *control, const ControlDesign &design)
{
    const QRect rect = design.pixelRect();
    // Picture boxes take their picture's size; everything else the design's.
    if (qobject_cast<Canvas *>(control) || qobject_cast<PictureBox *>(control))
        control->move(rect.topLeft());
    else
        control->setGeometry(rect);
}

void applyTabOrder(const WindowControls &controls)
{
    QVector<std::pair<int, QWidget *>> stops;
    for (const ControlDesign &design : controlDesigns()) {
        if (design.tabStop >= 0)
            stops.append({design.tabStop, controlOf(controls, design)});
    }
    // Pairs sort by tab stop first; rows with a negative stop were left out above.
    std::sort(stops.begin(), stops.end());
    // Each control is chained after the one before it, so stops 3, 1 and 7 give the order 1, 3, 7
    // whatever their order in the table.
    for (int i = 0; i + 1 < stops.size(); ++i)
        QWidget::setTabOrder(stops[i].second, stops[i + 1].second);
}

} // namespace

QWidget *controlOf(const WindowControls &controls, const ControlDesign &design)
{
    // Reads the row's member out of controls through the member pointer that the variant holds.
    return std::visit([&controls](auto slot) -> QWidget * { return controls.*slot; }, design.slot);
}

WindowControls buildForm(QWidget *window)
{
    WindowControls controls;
    for (const ControlDesign &design : controlDesigns()) {
        // A row placed on the panel relies on an earlier row having made the panel.
        QWidget *parent = design.parent == ControlParent::Window ? window : controls.panel;
        QWidget *control = std::visit(
            [&](auto slot) -> QWidget * {
                // The slot's current value is passed only for its type, so that overload
                // resolution chooses the maker; no maker reads it.
                auto *made = make(design, parent, controls.*slot);
                controls.*slot = made;
                return made;
            },
            design.slot);
        applyBackground(control, design.background);
        placeControl(control, design);
        control->setAccessibleName(design.accessibleName);
    }
    // Runs only after every control exists, because setTabOrder links the controls themselves.
    applyTabOrder(controls);
    return controls;
}
