#pragma once

#include <QStringList>

#include <memory>

class TMainForm;
class TMessageForm;
class TConfigForm;
class TAboutForm;
class TFindForm;

namespace tavo {
class Dialogs;
}

// The program's five windows, created in their fixed order and kept for the
// whole run. The program entry and the window tests both start from here.
struct ApplicationWindows {
    ApplicationWindows(const QStringList& arguments, tavo::Dialogs& dialogs);
    // With the help file at `helpFilePath` instead of the one beside the program.
    ApplicationWindows(const QStringList& arguments, tavo::Dialogs& dialogs, const QString& helpFilePath);
    ~ApplicationWindows();

    std::unique_ptr<TMainForm> MainForm;
    TMessageForm* MessageForm = nullptr; // created by the main window, which needs it from the start
    TConfigForm* ConfigForm = nullptr;
    TAboutForm* AboutForm = nullptr;
    TFindForm* FindForm = nullptr;
};
