#pragma once

#include "picture/cropframe.h"

#include <QDialog>
#include <QImage>

class CropArea;
class QCheckBox;
class QComboBox;

// "裁剪头像": offered for a large photo, it cuts a square avatar out of it.
// 确定 gives the cut-out, scaled smoothly to the chosen size; 取消 keeps
// the whole photo. "不再询问" is only reported: the caller remembers it.
class CropDialog : public QDialog
{
    Q_OBJECT
public:
    // The largest size the photo is shown at in the window.
    static constexpr QSize largestView{640, 480};

    explicit CropDialog(const QImage &photo, QWidget *parent = nullptr);

    QRect frame() const;
    CropOutput output() const;
    QImage cutOut() const;

    bool dontAskAgain() const;
    void setDontAskAgain(bool on);

private:
    void showFrameSize(const QRect &frame);

    QImage m_photo;
    CropArea *m_area;
    QComboBox *m_outputBox;
    QCheckBox *m_dontAskBox;
};
