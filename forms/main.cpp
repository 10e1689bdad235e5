#include "forms/main_window.h"
#include "forms/application_windows.h"
#include "forms/program_arguments.h"
#include "ui/dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ProgramArguments program(argc, argv);
    QApplication app(program.qtArgc, argv);
    QApplication::setApplicationName("TAVO Viewer");
    QApplication::setOrganizationName("Merrowin");

    tavo::QtDialogs dialogs;
    ApplicationWindows windows(program.arguments, dialogs);
    windows.MainForm->show();
    return app.exec();
}
