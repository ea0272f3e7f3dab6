#pragma once

#include "app/formdesign.h"
#include "app/windowcontrols.h"

class QWidget;

// Creates every control of the design on the window, with its place, size,
// text, colours, pictures and accessible name, and sets the tab order.
// Nothing is connected to the controls yet while they take their design
// values, so setting them draws and changes nothing else.
WindowControls buildForm(QWidget *window);

// The control a design row made.
QWidget *controlOf(const WindowControls &controls, const ControlDesign &design);
