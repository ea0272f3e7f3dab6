#pragma once

#include "app/cropasker.h"

class QWidget;

// The crop window itself, modal over the given window.
class QtCropAsker : public CropAsker
{
public:
    explicit QtCropAsker(QWidget *parent) : m_parent(parent) {}

    CropAnswer ask(const QImage &photo, const CropChoices &start) override;

private:
    QWidget *m_parent;
};
