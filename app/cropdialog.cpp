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

CropDialog::CropDialog(const QImage &photo, QWidget *parent)
    : QDialog(parent), m_photo(photo), m_area(new CropArea(photo, largestView, this)),
      m_outputBox(new QComboBox(this)), m_dontAskBox(new QCheckBox(tr("不再询问"), this))
{
    setWindowTitle(tr("裁剪头像"));
    m_area->setObjectName(QStringLiteral("cropArea"));
    m_outputBox->setObjectName(QStringLiteral("outputSizeBox"));
    m_dontAskBox->setObjectName(QStringLiteral("dontAskBox"));
    // In the order of CropOutput.
    m_outputBox->addItems({tr("200×200"), tr("400×400"), tr("640×640"), QString()});
    m_outputBox->setCurrentIndex(int(CropOutput::Side400));
    showFrameSize(m_area->frame());
    connect(m_area, &CropArea::frameChanged, this, &CropDialog::showFrameSize);

    auto *hint = new QLabel(tr("拖动方框选取头像，拖动四角改变大小；"
                               "方向键移动，Ctrl+方向键改变大小，按住 Shift 每步更大。"),
                            this);
    hint->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *options = new QHBoxLayout;
    options->addWidget(new QLabel(tr("输出大小："), this));
    options->addWidget(m_outputBox);
    options->addStretch();
    options->addWidget(m_dontAskBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_area, 0, Qt::AlignHCenter);
    layout->addWidget(hint);
    layout->addLayout(options);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_area->setFocus();
}

QRect CropDialog::frame() const
{
    return m_area->frame();
}

CropOutput CropDialog::output() const
{
    return CropOutput(m_outputBox->currentIndex());
}

QImage CropDialog::cutOut() const
{
    return ::cutOut(m_photo, frame(), cropOutputSize(output(), frame()));
}

bool CropDialog::dontAskAgain() const
{
    return m_dontAskBox->isChecked();
}

void CropDialog::setDontAskAgain(bool on)
{
    m_dontAskBox->setChecked(on);
}

void CropDialog::showFrameSize(const QRect &frame)
{
    m_outputBox->setItemText(int(CropOutput::FramePixels),
                             tr("选框原始像素（%1×%2）").arg(frame.width()).arg(frame.height()));
}
