/*
 * Sets up an empty modal dialog titled "About".
 */
#include "forms/TAVOUnit5.h"

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AboutForm");
    setWindowTitle("About");
    setModal(true);
}
