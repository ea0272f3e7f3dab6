#pragma once

// What a screen reader is told about the program's own controls beyond
// what Qt tells of the kinds they are made from: the size slider is a
// slider with the size as its value, not a scroll bar, and the crop area is
// a control that moves, whose value is the frame's place and size; the
// caption box is an editable text, as Qt's line edit is. Safe to call more
// than once.
void installAccessibleInterfaces();
