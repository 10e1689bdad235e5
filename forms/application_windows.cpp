#include "forms/application_windows.h"

#include "forms/TAVOUnit1.h"
#include "forms/TAVOUnit2.h"
#include "forms/TAVOUnit3.h"
#include "forms/TAVOUnit5.h"
#include "forms/TAVOUnit6.h"

ApplicationWindows::ApplicationWindows(const QStringList& arguments, tavo::Dialogs& dialogs)
    : MainForm(std::make_unique<TMainForm>(arguments, dialogs))
    , MessageForm(MainForm->messageForm())
{
    // Owned by the main window, so they close and die with it.
    ConfigForm = new TConfigForm(MainForm.get());
    AboutForm = new TAboutForm(MainForm.get());
    FindForm = new TFindForm(MainForm.get());

    TMainForm* main = MainForm.get();
    FindForm->setHost(&main->findHost());
    FindForm->setHelpHook([main] { main->FindFormHelp(); });
    main->setFindForm(FindForm);
}

ApplicationWindows::~ApplicationWindows() = default;
