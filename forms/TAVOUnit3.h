#pragma once

#include <QDialog>

// Shown modally; closing it only hides it.
class TConfigForm : public QDialog {
    Q_OBJECT
public:
    explicit TConfigForm(QWidget* parent = nullptr);
};
