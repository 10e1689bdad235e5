/*
 * Starts the Qt application, builds the windows from the command-line arguments and runs the event
 * loop, whose result becomes the exit code.
 */
#include "forms/TAVOUnit1.h"
#include "forms/application_windows.h"
#include "shell/dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("TAVO Viewer");
    QApplication::setOrganizationName("Merrowin");

    // Declared before the windows, which keep references to it, so it is destroyed after them.
    tavo::QtDialogs dialogs;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    ApplicationWindows windows(arguments, dialogs);
    windows.MainForm->show();
    return app.exec();
}
