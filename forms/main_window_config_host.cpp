// What the configuration dialog's "Ok" changes in the main window.

#include "forms/main_window.h"

#include "shell/startup_list_directory.h"

#include <QCoreApplication>

using namespace tavo;

Settings& TMainForm::ConfigAdapter::settings()
{
    return m_form.m_settings;
}

bool TMainForm::ConfigAdapter::helpAvailable() const
{
    return m_form.helpAvailable();
}

std::string TMainForm::ConfigAdapter::programDirectory() const
{
    return QCoreApplication::applicationDirPath().toStdString();
}

void TMainForm::ConfigAdapter::setListDirectory(const std::string& directory)
{
    // Stored as given, so `directory` must already end in '/', as ShellState requires. The List
    // menu is not rebuilt here; that takes a call of BuildListMenu.
    m_form.m_shell.listDirectory = QString::fromStdString(directory);
}

void TMainForm::ConfigAdapter::BuildListMenu()
{
    m_form.BuildListMenu();
}

void TMainForm::ConfigAdapter::LoadTopic()
{
    m_form.LoadTopic();
}

void TMainForm::ConfigAdapter::setTopicFontSize(int points)
{
    // The setting is changed first, because applyTopicFontSize takes the size from there and not
    // from an argument.
    m_form.m_settings.topicfontsize = points;
    m_form.applyTopicFontSize();
}

void TMainForm::ConfigAdapter::listFolderNotFound(const std::string& folder)
{
    // The text becomes a hint, so no box interrupts.
    m_form.setApplicationHint(listFolderNotFoundText(QString::fromStdString(folder)));
}
