#pragma once

#include <QCoreApplication>

#include <functional>

class Messenger;

// Stands before anything that would throw away the composed picture: when
// it holds unsaved work, the person is asked first whether to save it.
// 保存 saves and goes on only when the save went through; 丢弃 goes on;
// 取消 (or closing the question) stops and leaves everything as it was.
class UnsavedWorkGuard
{
    Q_DECLARE_TR_FUNCTIONS(UnsavedWorkGuard)

public:
    using Check = std::function<bool()>;

    UnsavedWorkGuard(Messenger &messenger, Check hasUnsavedWork, Check save);

    // Before a picture is opened, pasted or dropped over the composed one.
    bool mayReplacePicture();
    // Before the window closes.
    bool mayClose();

private:
    bool mayGoOn(const QString &question);

    Messenger &m_messenger;
    Check m_hasUnsavedWork;
    Check m_save;
};
