#pragma once

#include "app/canvas.h"
#include "app/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

// The canvas menu as a person reaches it: a right click on the picture, sent
// as X11 sends it (the press, then the request for the menu), or the Menu
// key, whose request goes to the canvas that has the focus. Entries are
// found by their text, in submenus too.
namespace CanvasMenuDriver {

enum class Opening { RightClick, MenuKey };

inline QMenu *open(MainWindow &window, Opening opening, QPoint at = QPoint(60, 80))
{
    Canvas *canvas = window.canvas();
    QWidget *view = canvas->viewport();
    if (opening == Opening::RightClick) {
        QTest::mousePress(view, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &request);
    } else {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(),
                                  canvas->mapToGlobal(QPoint()));
        QApplication::sendEvent(canvas, &request);
    }
    return canvas->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
}

inline QAction *entry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (QAction *inner = action->menu() ? entry(action->menu(), text) : nullptr)
            return inner;
    }
    return nullptr;
}

// Opens the menu with the Menu key and chooses the entry: the menu closes
// first, then the entry does its work, as after a click on it.
inline bool choose(MainWindow &window, const QString &text)
{
    QMenu *menu = open(window, Opening::MenuKey);
    QAction *action = menu ? entry(menu, text) : nullptr;
    if (!action)
        return false;
    menu->hide();
    action->trigger();
    return true;
}

} // namespace CanvasMenuDriver
