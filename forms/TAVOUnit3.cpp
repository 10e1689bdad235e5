/*
 * Sets up an empty modal dialog titled "Configuration".
 */
#include "forms/TAVOUnit3.h"

TConfigForm::TConfigForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("ConfigForm");
    setWindowTitle("Configuration");
    setModal(true);
}
