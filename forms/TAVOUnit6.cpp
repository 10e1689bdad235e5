/*
 * Sets up an empty modal dialog titled "Find".
 */
#include "forms/TAVOUnit6.h"

TFindForm::TFindForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("FindForm");
    setWindowTitle("Find");
    setModal(true);
}
