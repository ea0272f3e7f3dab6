#pragma once

#include <QObject>

#include <memory>

class Clipboard;
class Messenger;
class QLineEdit;
class QPushButton;
class QWidget;

// The "更多头像在：" row of the window: the read-only address box and its
// copy button. Lives as a child of the window they stand on.
class AddressPanel : public QObject
{
    Q_OBJECT
public:
    AddressPanel(QLineEdit *box, QPushButton *button, QWidget *window);
    ~AddressPanel() override;

    QLineEdit *addressBox() const { return m_box; }
    QPushButton *copyButton() const { return m_button; }

    // Tests script the clipboard and the messages through these.
    void replaceSeams(std::unique_ptr<Clipboard> clipboard, std::unique_ptr<Messenger> messenger);

    void copyAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
    QPushButton *m_button;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<Messenger> m_messenger;
};
