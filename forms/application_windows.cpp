#include "forms/application_windows.h"

#include "forms/about_window.h"
#include "forms/busy_message_window.h"
#include "forms/configuration_window.h"
#include "forms/find_commands.h"
#include "forms/find_window.h"
#include "forms/help_and_dialogs.h"
#include "forms/main_window.h"
#include "help/help_system.h"

ApplicationWindows::ApplicationWindows(const QStringList& arguments, tavo::Dialogs& dialogs, DialogsMade made)
    : ApplicationWindows(arguments, dialogs, tavo::HelpSystem::defaultHelpFilePath(), made)
{
}

ApplicationWindows::ApplicationWindows(const QStringList& arguments, tavo::Dialogs& dialogs, const QString& helpFilePath,
    DialogsMade made)
    : MainForm(std::make_unique<TMainForm>(arguments, dialogs, helpFilePath))
    , MessageForm(MainForm->messageForm())
{
    if (made == DialogsMade::AtOnce)
        makeDialogs(dialogs);
    else {
        const auto make = [this, &dialogs] { makeDialogs(dialogs); };
        MainForm->helpAndDialogs().setDialogsMaker(make);
        MainForm->find().setFormMaker(make);
    }
}

void ApplicationWindows::makeDialogs(tavo::Dialogs& dialogs)
{
    if (ConfigForm)
        return; // the main window or the find asked first
    // Owned by the main window, so they close and die with it.
    ConfigForm = new TConfigForm(MainForm.get());
    AboutForm = new TAboutForm(MainForm.get());
    FindForm = new TFindForm(MainForm.get());

    tavo::HelpAndDialogs& windowDialogs = MainForm->helpAndDialogs();
    tavo::HelpSystem& help = windowDialogs.help();
    ConfigForm->attach(windowDialogs.configHost(), dialogs, &help);
    windowDialogs.setConfigForm(ConfigForm);
    windowDialogs.setAboutForm(AboutForm);
    // The find dialog's controls have no help of their own: F1 there asks
    // only for what the focused control or its container offers.
    QObject::connect(FindForm, &TFindForm::helpRequested, FindForm, [&help, find = FindForm] {
        if (!help.FormHelp())
            return;
        if (const int context = tavo::HelpSystem::helpContext(find->focusWidget()))
            help.showTopic(context);
    });
    FindForm->setHost(&MainForm->find().host());
    MainForm->find().setForm(FindForm);
}

ApplicationWindows::~ApplicationWindows() = default;
