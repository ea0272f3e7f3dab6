#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "compose/composecommand.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (isComposeCommand(argc, argv))
        return runCompose(argc, argv);

    // Read before QApplication exists: help, version and usage errors need
    // no display.
    const CommandLine commandLine = parseCommandLine(commandLineArguments(argc, argv));
    if (commandLine.action == CommandLine::Action::Exit)
        return finishWithoutWindow(commandLine);

    QApplication app(argc, argv);
    prepareApplication(app);

    MainWindow window;
    window.show();
    openPictureWhenShown(window, commandLine.picture);
    return app.exec();
}
