#pragma once

#include "shell/version_info.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The about box: the program's name and icon, and its version, legal notice
// and comment from the version resource. Shown modally; closing it only hides it.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // The resource the box reads; the program's own unless a test gives another.
    void setVersionResource(const tavo::VersionResource& resource) { m_resource = &resource; }

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* Title;
    QFrame* Bevel2;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OkButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ReadVersionInfo();
    void OkButtonClick();

    const tavo::VersionResource* m_resource;
};
