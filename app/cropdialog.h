#pragma once

#include "app/cropchoices.h"

#include <QDialog>
#include <QImage>

class CropArea;
class QCheckBox;
class QComboBox;

// "裁剪头像": offered for a large photo, it cuts a square avatar out of it.
// 确定 gives the cut-out, scaled smoothly to the chosen size; 取消 keeps
// the whole photo. It opens on the choices it is given and reports those
// the person leaves in it ("不再询问" included); the caller keeps them.
class CropDialog : public QDialog
{
    Q_OBJECT
public:
    // The largest size the photo is shown at in the window.
    static constexpr QSize largestView{640, 480};

    explicit CropDialog(const QImage &photo, const CropChoices &start = {},
                        QWidget *parent = nullptr);

    QRect frame() const;
    QImage cutOut() const;
    CropChoices choices() const;

private:
    void fillOutputSizes(int startSide);
    void showFrameSize(const QRect &frame);

    QImage m_photo;
    CropArea *m_area;
    QComboBox *m_outputBox;
    QCheckBox *m_roundBox;
    QCheckBox *m_dontAskBox;
};
