#include "forms/application_windows.h"

#include "forms/TAVOUnit1.h"
#include "forms/TAVOUnit2.h"
#include "forms/TAVOUnit3.h"
#include "forms/TAVOUnit5.h"
#include "forms/TAVOUnit6.h"
#include "shell/help_system.h"

ApplicationWindows::ApplicationWindows(const QStringList& arguments, tavo::Dialogs& dialogs)
    : ApplicationWindows(arguments, dialogs, tavo::HelpSystem::defaultHelpFilePath())
{
}

ApplicationWindows::ApplicationWindows(const QStringList& arguments, tavo::Dialogs& dialogs, const QString& helpFilePath)
    : MainForm(std::make_unique<TMainForm>(arguments, dialogs, helpFilePath))
    , MessageForm(MainForm->messageForm())
{
    // Owned by the main window, so they close and die with it.
    ConfigForm = new TConfigForm(MainForm.get());
    AboutForm = new TAboutForm(MainForm.get());
    FindForm = new TFindForm(MainForm.get());

    tavo::HelpSystem& help = MainForm->help();
    ConfigForm->attach(MainForm->configHost(), dialogs, &help);
    MainForm->setConfigForm(ConfigForm);
    MainForm->setAboutForm(AboutForm);
    // The find dialog's controls have no help of their own: F1 there asks
    // only for what the focused control or its container offers.
    FindForm->setHelpHook([&help, find = FindForm] {
        if (!help.FormHelp())
            return;
        if (const int context = tavo::HelpSystem::helpContext(find->focusWidget()))
            help.showTopic(context);
    });
    FindForm->setHost(&MainForm->findHost());
    MainForm->setFindForm(FindForm);
}

ApplicationWindows::~ApplicationWindows() = default;
