#pragma once

#include <QObject>

#include <memory>

class ClipboardAccess;
class Messenger;
class QLineEdit;
class QPushButton;
class QWidget;

// The "更多头像在：" row of the window: the read-only address box (Text2) and
// its copy button (Command6). Lives as a child of the window it binds.
class AddressPanel : public QObject
{
    Q_OBJECT
public:
    explicit AddressPanel(QWidget *form);
    ~AddressPanel() override;

    QLineEdit *addressBox() const { return m_box; }
    QPushButton *copyButton() const { return m_button; }

    // Tests script the clipboard and the messages through these.
    void replaceSeams(std::unique_ptr<ClipboardAccess> clipboard,
                      std::unique_ptr<Messenger> messenger);

    void copyAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
    QPushButton *m_button;
    std::unique_ptr<ClipboardAccess> m_clipboard;
    std::unique_ptr<Messenger> m_messenger;
};
