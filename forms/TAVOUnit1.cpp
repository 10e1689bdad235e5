#include "forms/TAVOUnit1.h"

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("MainForm");
    setWindowTitle("TAVO Viewer");
}
