/*
 * Asks the person, through the Messenger, whether to save before work is thrown away; both
 * occasions share mayGoOn and differ only in the question.
 */
#include "app/unsavedworkguard.h"

#include "app/formdesign.h"
#include "app/messenger.h"

UnsavedWorkGuard::UnsavedWorkGuard(Messenger &messenger, Check hasUnsavedWork, Check save)
    : m_messenger(messenger), m_hasUnsavedWork(std::move(hasUnsavedWork)), m_save(std::move(save))
{
}

bool UnsavedWorkGuard::mayReplacePicture()
{
    return mayGoOn(tr("图片已修改，要先保存吗？"));
}

bool UnsavedWorkGuard::mayClose()
{
    return mayGoOn(tr("图片已修改，关闭前要保存吗？"));
}

bool UnsavedWorkGuard::mayGoOn(const QString &question)
{
    // With nothing unsaved, no question is shown and the action goes on.
    if (!m_hasUnsavedWork())
        return true;
    const Notice notice{FormDesign::caption(), question, QMessageBox::Question,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel};
    switch (m_messenger.tell(notice)) {
    case QMessageBox::Save:
        return m_save();
    case QMessageBox::Discard:
        return true;
    default:
        // Cancel or any other answer, such as closing the question, stops the action.
        return false;
    }
}
