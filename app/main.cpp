#include "app/composecommand.h"
#include "app/mainwindow.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (isComposeCommand(argc, argv))
        return runCompose(argc, argv);
    QApplication app(argc, argv);
    prepareApplication(app);

    MainWindow window;
    window.show();
    return app.exec();
}
