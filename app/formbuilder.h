#pragma once

class QWidget;

// Creates every control of the design on the window, with its name, place,
// size, text, colours and pictures, and sets the tab order. Giving controls
// their design values happens before any handler is connected, so it raises
// no handled event.
void buildForm(QWidget *form);
