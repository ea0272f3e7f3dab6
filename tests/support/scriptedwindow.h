#pragma once

#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "tests/support/scriptedclipboard.h"
#include "tests/support/scripteddialogprovider.h"
#include "tests/support/scriptedmessenger.h"

#include <memory>

// The program's window with its dialogs, messages and clipboard answered by
// the test; the pointers stay owned by the window.
struct ScriptedWindow
{
    ScriptedWindow()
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

    MainWindow window;
    ScriptedDialogProvider *dialogs = nullptr;
    ScriptedMessenger *messages = nullptr;
    ScriptedClipboard *clipboard = nullptr;
};
