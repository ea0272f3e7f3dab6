#pragma once

#include <QString>
#include <QVector>

class QWidget;

// What a screen reader announces for each control of the window, in the
// window's language. Picture boxes and the canvas carry no text of their own,
// so without a name here they would be read out as nameless graphics.
struct AccessibleName
{
    QString control; // object name from the design
    QString name;
};

const QVector<AccessibleName> &accessibleNames();

// Gives every control found on the form its name from the table above.
void applyAccessibleNames(QWidget *form);
