#pragma once

#include <QDialog>

// Shown modally; closing it only hides it.
class TFindForm : public QDialog {
    Q_OBJECT
public:
    explicit TFindForm(QWidget* parent = nullptr);
};
