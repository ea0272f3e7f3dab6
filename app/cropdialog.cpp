/*
 * Builds the crop window around a CropArea, with a combo box of output sides, the round-preview
 * and don't-ask-again boxes, a hint and the OK and Cancel buttons. The area's frameChanged signal
 * keeps the last combo entry's text on the frame's current pixel size, and the round box drives
 * the area's preview directly. Once the dialog closes, the caller reads choices() and cutOut();
 * cutOut cuts the frame's part out of the kept photo at the size the chosen side gives.
 */
#include "app/cropdialog.h"

#include "app/croparea.h"
#include "picture/picturecut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CropDialog::CropDialog(const QImage &photo, const CropChoices &start, QWidget *parent)
    : QDialog(parent), m_photo(photo), m_area(new CropArea(photo, largestView, this)),
      m_outputBox(new QComboBox(this)), m_roundBox(new QCheckBox(tr("圆形预览"), this)),
      m_dontAskBox(new QCheckBox(tr("不再询问"), this))
{
    setWindowTitle(tr("裁剪头像"));
    m_area->setObjectName(QStringLiteral("cropArea"));
    m_outputBox->setObjectName(QStringLiteral("outputSizeBox"));
    m_roundBox->setObjectName(QStringLiteral("roundPreviewBox"));
    m_dontAskBox->setObjectName(QStringLiteral("dontAskBox"));
    // Filled before showFrameSize runs, because that call writes into the last entry, which must
    // already exist.
    fillOutputSizes(start.outputSide);
    showFrameSize(m_area->frame());
    connect(m_area, &CropArea::frameChanged, this, &CropDialog::showFrameSize);
    m_roundBox->setChecked(start.roundPreview);
    // The box is checked before the connect below, so no toggled signal reaches the area; the area
    // is set by hand to match the box.
    m_area->setRoundPreview(start.roundPreview);
    connect(m_roundBox, &QCheckBox::toggled, m_area, &CropArea::setRoundPreview);
    m_dontAskBox->setChecked(start.dontAskAgain);

    auto *hint = new QLabel(tr("拖动方框选取头像，拖动四角改变大小；"
                               "方向键移动，Ctrl+方向键改变大小，按住 Shift 每步更大。"),
                            this);
    hint->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The label names the box for a screen reader, without its colon.
    auto *outputLabel = new QLabel(tr("输出大小："), this);
    outputLabel->setBuddy(m_outputBox);
    outputLabel->setAccessibleName(tr("输出大小"));
    m_outputBox->setAccessibleName(tr("输出大小"));
    auto *options = new QHBoxLayout;
    options->addWidget(outputLabel);
    options->addWidget(m_outputBox);
    options->addStretch();
    options->addWidget(m_roundBox);
    options->addWidget(m_dontAskBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_area, 0, Qt::AlignHCenter);
    layout->addWidget(hint);
    layout->addLayout(options);
    layout->addWidget(buttons);
    // The dialog is held at its layout's size hint, so the person cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The area gets the keys first, so the arrow keys move the frame as the hint says.
    m_area->setFocus();
}

// Each entry holds its side; the frame's own pixels come last.
void CropDialog::fillOutputSizes(int startSide)
{
    for (const int side : CropSizes::offeredSides())
        m_outputBox->addItem(tr("%1×%1").arg(side), side);
    // This entry's text is written by showFrameSize once the frame is known.
    m_outputBox->addItem(QString(), CropSizes::framePixels);
    const int start = m_outputBox->findData(startSide);
    // A remembered side the box does not list, say 300, finds no entry (-1), so the box falls back
    // to startSide, 400.
    m_outputBox->setCurrentIndex(start >= 0 ? start : m_outputBox->findData(CropSizes::startSide));
}

QRect CropDialog::frame() const
{
    return m_area->frame();
}

QImage CropDialog::cutOut() const
{
    // With side 512, a 900×900 frame is cut to 512×512; with framePixels the size passed is the
    // frame's own, 900×900.
    return ::cutOut(m_photo, frame(), CropSizes::outputSize(choices().outputSide, frame()));
}

CropChoices CropDialog::choices() const
{
    // The brace order follows CropChoices' fields: side, round preview, then don't-ask-again.
    return {m_outputBox->currentData().toInt(), m_roundBox->isChecked(), m_dontAskBox->isChecked()};
}

void CropDialog::showFrameSize(const QRect &frame)
{
    // The frame-pixels entry is the last one, because fillOutputSizes adds it after the listed
    // sides.
    m_outputBox->setItemText(m_outputBox->count() - 1,
                             tr("选框原始像素（%1×%2）").arg(frame.width()).arg(frame.height()));
}
