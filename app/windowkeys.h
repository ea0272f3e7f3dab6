#pragma once

#include <QKeySequence>

// The keys of the window's commands that the canvas menu also offers: bound
// where each command is, and shown beside its entry. Copy and paste use the
// platform's standard keys; the zoom keys are read by PictureView itself.
namespace WindowKeys {

inline QKeySequence crop()
{
    return QKeySequence(Qt::CTRL | Qt::Key_R);
}
inline QKeySequence undo()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Z);
}
inline QKeySequence redo()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Y);
}
inline QKeySequence redoWithShift()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}
inline QKeySequence fit()
{
    return QKeySequence(Qt::CTRL | Qt::Key_0);
}
inline QKeySequence actualPixels()
{
    return QKeySequence(Qt::CTRL | Qt::Key_1);
}

} // namespace WindowKeys
