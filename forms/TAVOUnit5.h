#pragma once

#include <QDialog>

// Shown modally; closing it only hides it.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
};
