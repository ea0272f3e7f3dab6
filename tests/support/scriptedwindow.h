#pragma once

#include "app/canvas.h"
#include "app/commondialog.h"
#include "app/controlpanel.h"
#include "app/mainwindow.h"
#include "tests/support/scriptedclipboard.h"
#include "tests/support/scripteddialogprovider.h"
#include "tests/support/scriptedmessenger.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <memory>

// The program's window with its dialogs, messages and clipboard answered by
// the test; the pointers stay owned by the window.
struct ScriptedWindow
{
    // How a new picture arrives.
    enum class Arrival { Open, Paste, Drop };

    // remembered: the choices the window starts with and keeps; none, as
    // in most tests, starts it as designed.
    explicit ScriptedWindow(std::unique_ptr<RememberedChoices> remembered = nullptr)
        : window(std::move(remembered))
    {
        auto scriptedDialogs = std::make_unique<ScriptedDialogProvider>();
        dialogs = scriptedDialogs.get();
        window.dialog()->setProvider(std::move(scriptedDialogs));
        auto scriptedMessages = std::make_unique<ScriptedMessenger>();
        messages = scriptedMessages.get();
        window.setMessenger(std::move(scriptedMessages));
        auto scriptedClipboard = std::make_unique<ScriptedClipboard>();
        clipboard = scriptedClipboard.get();
        window.setClipboard(std::move(scriptedClipboard));
    }

    Canvas *canvas() const { return window.canvas(); }
    const CanvasSurface &surface() const { return window.canvas()->surface(); }

    // Shows the window and makes it the active one, where shortcuts act.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    void click(QPushButton *WindowControls::*button)
    {
        QTest::mouseClick(window.controls().*button, Qt::LeftButton);
    }

    // Ctrl and a key, pressed with target focused.
    void pressCtrl(QWidget *target, Qt::Key key)
    {
        target->setFocus();
        QTest::keyClick(target, key, Qt::ControlModifier);
    }

    // A drag of data entering the window, and its drop there, as a file
    // manager offers them (copy or move, move preferred): whether the window
    // takes the drag, and the action it answers the drop with.
    bool dragEnter(QMimeData *data)
    {
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction | Qt::MoveAction, data,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        return enter.isAccepted();
    }
    Qt::DropAction drop(QMimeData *data)
    {
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(&window, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    // A press and release on the canvas at a point of the view (QTest would
    // take (0, 0) for the widget's centre).
    void click(QPoint at)
    {
        QWidget *canvas = window.canvas()->viewport();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        }
    }

    // Brings the picture of a PNG file in the given way: the open dialog
    // answers with it, the clipboard holds its bytes, or it is dropped on
    // the window (waiting for the drop's deferred open).
    void bring(Arrival arrival, const QString &path)
    {
        switch (arrival) {
        case Arrival::Open:
            dialogs->fileAnswers.push_front(path);
            QTest::mouseClick(window.controls().openButton, Qt::LeftButton);
            break;
        case Arrival::Paste: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            clipboard->held = std::make_unique<QMimeData>();
            clipboard->held->setData(QStringLiteral("image/png"), file.readAll());
            window.pastePicture();
            break;
        }
        case Arrival::Drop: {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            const int before = messages->notices.size();
            const QImage shown = surface().picture();
            QVERIFY(dragEnter(&data));
            QCOMPARE(drop(&data), Qt::CopyAction);
            // The drop opens the file once the drag is over.
            QTRY_VERIFY(messages->notices.size() != before || surface().picture() != shown);
            break;
        }
        }
    }

    MainWindow window;
    ScriptedDialogProvider *dialogs = nullptr;
    ScriptedMessenger *messages = nullptr;
    ScriptedClipboard *clipboard = nullptr;
};
