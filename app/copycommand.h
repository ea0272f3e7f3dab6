#pragma once

#include <QCoreApplication>
#include <QString>

class Clipboard;
class Messenger;
class QLineEdit;

// "点击复制": selects the whole address, puts it on the clipboard and says so.
class CopyCommand
{
    Q_DECLARE_TR_FUNCTIONS(CopyCommand)

public:
    CopyCommand(QLineEdit *box, Clipboard &clipboard, Messenger &messenger)
        : m_box(box), m_clipboard(clipboard), m_messenger(messenger)
    {
    }

    void run();

    static QString doneText() { return tr("复制完成"); }
    static QString failedText() { return tr("无法写入剪贴板，请稍后再试。"); }

private:
    void selectWholeText();

    QLineEdit *m_box;
    Clipboard &m_clipboard;
    Messenger &m_messenger;
};
