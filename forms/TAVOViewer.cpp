#include "forms/TAVOUnit1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("TAVO Viewer");
    TMainForm mainForm;
    mainForm.show();
    return app.exec();
}
