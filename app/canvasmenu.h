#pragma once

#include "caption/captionstyle.h"

#include <QList>
#include <QObject>

#include <functional>

class QAbstractScrollArea;
class QAction;
class QMenu;

// The canvas's context menu, opened by the right button at the pointer or by
// the Menu key over the middle of the canvas. It holds what the window at
// its design size has no control for, the caption's box and outline, and
// the picture commands otherwise reached only by their keys, each entry
// showing its key, and the round preview of the canvas. A style entry
// reports the style it makes of the caption's present one; the others only
// report that they were chosen.
class CanvasMenu : public QObject
{
    Q_OBJECT
public:
    using CurrentStyle = std::function<CaptionStyle()>;

    CanvasMenu(QAbstractScrollArea *canvas, CurrentStyle currentStyle);

    // What "描边宽度" offers, in pixels.
    static QList<qreal> strokeWidths() { return {1.0, 2.0, 3.0, 4.0, 6.0}; }

    // Ticks "圆形预览" without reporting it.
    void setRoundOverlayTicked(bool ticked);
    // "撤销" and "重做" are offered only when they would do something; the
    // menu asks each time it opens.
    void setUndoAvailability(std::function<bool()> canUndo, std::function<bool()> canRedo);

Q_SIGNALS:
    void styleChosen(const CaptionStyle &style);
    void boxColorChosen();
    void strokeColorChosen();
    void cropChosen();
    void undoChosen();
    void redoChosen();
    void copyChosen();
    void pasteChosen();
    void fitChosen();
    void actualPixelsChosen();
    void roundOverlayChosen(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addStyleEntries();
    void addCommandEntries();
    void showCurrentState();
    void chooseStyle(const std::function<void(CaptionStyle &)> &change);

    QAbstractScrollArea *m_canvas;
    CurrentStyle m_currentStyle;
    QMenu *m_menu;
    QAction *m_boxShown = nullptr;
    QAction *m_noOutline = nullptr;
    QAction *m_roundOverlay = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    std::function<bool()> m_canUndo;
    std::function<bool()> m_canRedo;
    QList<QAction *> m_widths; // in the order of strokeWidths()
};
