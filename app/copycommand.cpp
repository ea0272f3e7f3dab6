#include "app/copycommand.h"

#include "app/clipboard.h"
#include "app/messenger.h"

#include <QLineEdit>

void CopyCommand::run()
{
    selectWholeText();
    m_clipboard.clear();
    // Read the box again rather than reuse a copy: this is what the user sees
    // selected at the moment of copying.
    const QString address = m_box->text();
    m_clipboard.setText(address);
    const bool copied = m_clipboard.text() == address;

    if (copied)
        m_messenger.tell({QStringLiteral("OK"), doneText(), QMessageBox::NoIcon, QMessageBox::Ok});
    else
        m_messenger.tell(
            {QStringLiteral("Morvane"), failedText(), QMessageBox::Warning, QMessageBox::Ok});

    // The message took the focus; the user should come back to the address
    // still selected, ready for another Ctrl+C.
    m_box->window()->activateWindow();
    selectWholeText();
}

void CopyCommand::selectWholeText()
{
    m_box->setFocus(Qt::OtherFocusReason);
    m_box->setSelection(0, int(m_box->text().size()));
}
