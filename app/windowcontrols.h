#pragma once

class Canvas;
class CaptionBox;
class ControlPanel;
class PictureBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

// Every control of the window, as the form builder made them from the design
// table. The window owns them through Qt's parent chain.
struct WindowControls
{
    Canvas *canvas = nullptr;
    ControlPanel *panel = nullptr;
    QPlainTextEdit *infoBox = nullptr;
    QLabel *captionLabel = nullptr;
    QLabel *sizeLabel = nullptr;
    QLabel *addressLabel = nullptr;
    PictureBox *openStepBadge = nullptr;
    QPushButton *openButton = nullptr;
    CaptionBox *captionEdit = nullptr;
    PictureBox *placeStepBadge = nullptr;
    PictureBox *placeHint = nullptr;
    PictureBox *styleStepBadge = nullptr;
    QPushButton *fontButton = nullptr;
    QPushButton *textColorButton = nullptr;
    QPushButton *boxColorButton = nullptr;
    QScrollBar *sizeSlider = nullptr;
    QPushButton *grayButton = nullptr;
    PictureBox *saveStepBadge = nullptr;
    QPushButton *saveButton = nullptr;
    QLineEdit *addressEdit = nullptr;
    QPushButton *copyButton = nullptr;
};
