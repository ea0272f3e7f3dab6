#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/rememberedchoices.h"
#include "app/startup.h"
#include "compose/composecommand.h"
#include "language/translations.h"
#include "picture/imageiomessages.h"

#include <QApplication>

namespace {

// Read before QApplication exists: help, version and usage errors need no
// display. Their texts are in the user's language all the same, so a
// display-less application carries the catalogue meanwhile.
CommandLine readCommandLine(int argc, char *argv[], Language language)
{
    const QStringList arguments = commandLineArguments(argc, argv);
    int textsArgc = 1;
    QCoreApplication texts(textsArgc, argv);
    const Translations translations(language);
    return parseCommandLine(arguments);
}

} // namespace

int main(int argc, char *argv[])
{
    if (isComposeCommand(argc, argv))
        return runCompose(argc, argv);
    quietQtMessages(takeVerboseFlag(argc, argv));

    const Language language = languageForThisRun();
    const CommandLine commandLine = readCommandLine(argc, argv, language);
    if (commandLine.action == CommandLine::Action::Exit)
        return finishWithoutWindow(commandLine);

    QApplication app(argc, argv);
    prepareApplication(app, language);

    MainWindow window(std::make_unique<RememberedChoices>());
    window.show();
    openPictureWhenShown(window, commandLine.picture);
    return app.exec();
}
