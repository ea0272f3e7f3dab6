/*
 * Runs CropDialog modally over m_parent and packs its result into a CropAnswer.
 */
#include "app/qtcropasker.h"

#include "app/cropdialog.h"

CropAnswer QtCropAsker::ask(const QImage &photo, const CropChoices &start)
{
    CropDialog dialog(photo, start, m_parent);
    CropAnswer answer;
    if (dialog.exec() == QDialog::Accepted) {
        answer.cutOut = dialog.cutOut();
        answer.frame = dialog.frame();
    }
    // Taken even on cancel, so changes to the window's choices outlive a dismissed crop.
    answer.choices = dialog.choices();
    return answer;
}
