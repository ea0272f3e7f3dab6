#include "app/qtmessenger.h"

#include <QPointer>

namespace {

QMessageBox *makeBox(const Notice &notice, QWidget *parent)
{
    auto *box = new QMessageBox(notice.icon, notice.title, notice.text, notice.buttons, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

} // namespace

QMessageBox::StandardButton QtMessenger::tell(const Notice &notice)
{
    // Guarded: the parent may be torn down (and the box with it) while the
    // dialog's own event loop runs.
    QPointer<QMessageBox> box = makeBox(notice, m_parent);
    const int answer = box->exec();
    delete box;
    return QMessageBox::StandardButton(answer);
}
