#include "app/qtcropasker.h"

#include "app/cropdialog.h"

CropAnswer QtCropAsker::ask(const QImage &photo, bool dontAskAgain)
{
    CropDialog dialog(photo, m_parent);
    dialog.setDontAskAgain(dontAskAgain);
    CropAnswer answer;
    if (dialog.exec() == QDialog::Accepted)
        answer.cutOut = dialog.cutOut();
    answer.dontAskAgain = dialog.dontAskAgain();
    return answer;
}
