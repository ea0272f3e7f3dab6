#include "app/addresspanel.h"

#include "app/copycommand.h"
#include "app/qtclipboard.h"
#include "app/qtmessenger.h"

#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

AddressPanel::AddressPanel(QLineEdit *box, QPushButton *button, QWidget *window)
    : QObject(window), m_box(box), m_button(button), m_clipboard(std::make_unique<QtClipboard>()),
      m_messenger(std::make_unique<QtMessenger>(window))
{
    // The address is for copying only: no key, paste or cut may change it.
    // A read-only QLineEdit keeps its white box, selection and Ctrl+C.
    m_box->setReadOnly(true);
    m_box->installEventFilter(this);
    connect(m_button, &QPushButton::clicked, this, &AddressPanel::copyAddress);
}

AddressPanel::~AddressPanel() = default;

void AddressPanel::replaceSeams(std::unique_ptr<Clipboard> clipboard,
                                std::unique_ptr<Messenger> messenger)
{
    m_clipboard = std::move(clipboard);
    m_messenger = std::move(messenger);
}

void AddressPanel::copyAddress()
{
    CopyCommand(m_box, *m_clipboard, *m_messenger).run();
}

// Qt 6.4's QLineEdit still tells input methods it is enabled when read-only,
// and inserts what they commit: a Chinese phrase from the IME would land in
// the address. Answer "not enabled" and drop anything they send regardless.
bool AddressPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::InputMethod)
        return true;
    if (event->type() == QEvent::InputMethodQuery) {
        auto *query = static_cast<QInputMethodQueryEvent *>(event);
        static_cast<QObject *>(m_box)->event(query);
        if (query->queries() & Qt::ImEnabled)
            query->setValue(Qt::ImEnabled, false);
        return true;
    }
    return false;
}
