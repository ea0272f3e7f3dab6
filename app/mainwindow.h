#pragma once

#include "caption/captionredraw.h"

#include <QImage>
#include <QWidget>

#include <memory>

class Canvas;
class CommonDialog;
class Messenger;
class PictureClipboard;
class QLineEdit;
class QPushButton;
class QScrollBar;

// The one window, Form1: builds its controls from the design, runs the load
// handler and binds each control's event to its command.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    Canvas *canvas() const { return m_picture1; }
    const CaptionPosition &captionPosition() const { return m_caption; }
    CommonDialog *commonDialog1() const { return m_commonDialog1; }
    void setMessenger(std::unique_ptr<Messenger> messenger);
    // Whether the composed image changed since start-up or the last save.
    bool hasUnsavedChanges() const;

    bool openPicture(const QString &path);

    void setPictureClipboard(std::unique_ptr<PictureClipboard> clipboard);
    void copyPicture();
    bool pastePicture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void load();
    void bindCaptionEvents();
    void bindStyleCommands();
    void bindFileCommands();
    void bindGrayCommand();
    void bindClipboardKeys();
    bool save();
    bool askToSaveBeforeClosing();
    void redraw();
    QPushButton *button(const char *name) const;

    QImage m_banner;
    Canvas *m_picture1 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QScrollBar *m_hScroll1 = nullptr;
    CaptionPosition m_caption;
    CommonDialog *m_commonDialog1 = nullptr;
    std::unique_ptr<Messenger> m_messenger;
    std::unique_ptr<PictureClipboard> m_pictureClipboard;
    quint64 m_savedChangeCount = 0;
};
