#pragma once

#include <QString>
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
    // When the configuration, about and find dialogs are made: at once, or
    // when the main window first asks for one of them (the program's start,
    // whose first paint shows none of them).
    enum class DialogsMade { AtOnce, WhenFirstAsked };

    ApplicationWindows(const QStringList& arguments, tavo::Dialogs& dialogs, DialogsMade made = DialogsMade::AtOnce);
    // With the help file at `helpFilePath` instead of the one beside the program.
    ApplicationWindows(const QStringList& arguments, tavo::Dialogs& dialogs, const QString& helpFilePath,
        DialogsMade made = DialogsMade::AtOnce);
    ~ApplicationWindows();

    std::unique_ptr<TMainForm> MainForm;
    TMessageForm* MessageForm = nullptr; // created by the main window, which needs it from the start
    // Null until made.
    TConfigForm* ConfigForm = nullptr;
    TAboutForm* AboutForm = nullptr;
    TFindForm* FindForm = nullptr;

private:
    void makeDialogs(tavo::Dialogs& dialogs);
};
