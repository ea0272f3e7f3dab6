#pragma once

#include "app/messenger.h"

class QWidget;

// Notices as QMessageBox dialogs, modal over the given window.
class QtMessenger : public Messenger
{
public:
    explicit QtMessenger(QWidget *parent) : m_parent(parent) {}

    QMessageBox::StandardButton tell(const Notice &notice) override;

private:
    QWidget *m_parent;
};
