/*
 * Answers the configuration, help and about commands and gives the configuration dialog its way
 * into the window. The two dialogs come from one maker, run by whichever is asked for first, while
 * the help system is made in the constructor. For the font size and the code page, ConfigAdapter
 * writes the setting and then has the window apply it.
 */
#include "forms/help_and_dialogs.h"

#include "forms/about_window.h"
#include "forms/configuration_window.h"
#include "help/help_system.h"
#include "text/code_page.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <utility>

namespace tavo {

HelpAndDialogs::HelpAndDialogs(const QString& helpFilePath, const Controls& controls, Settings& settings, ConfigWindow& window,
    const HandlerGuard& guard, QObject* parent)
    : QObject(parent)
    , m_controls(controls)
    , m_help(new HelpSystem(helpFilePath, this))
    , m_configHost(*this, settings, window)
{
    guard.connect(&controls.configuration, &QAction::triggered, this, &HelpAndDialogs::OptionsConfigurationClick);
    guard.connect(&controls.helpMenu, &QMenu::aboutToShow, this, &HelpAndDialogs::HelpMenuClick);
    guard.connect(&controls.helpIndex, &QAction::triggered, this, &HelpAndDialogs::HelpHelpindexClick);
    guard.connect(&controls.about, &QAction::triggered, this, &HelpAndDialogs::HelpAboutClick);
}

bool HelpAndDialogs::helpAvailable() const
{
    return m_help->available();
}

void HelpAndDialogs::makeDialogsIfDue()
{
    // The maker is taken out before it is called, so neither a later command nor one arriving
    // while it runs makes the dialogs again. A dialog it does not set stays null, and its command
    // shows nothing.
    if (m_makeDialogs)
        std::exchange(m_makeDialogs, {})();
}

void HelpAndDialogs::OptionsConfigurationClick()
{
    makeDialogsIfDue();
    if (m_configForm)
        m_configForm->exec();
}

void HelpAndDialogs::HelpMenuClick()
{
    m_help->updateHelpMenu(&m_controls.helpIndex, &m_controls.helpSeparator);
}

void HelpAndDialogs::HelpHelpindexClick()
{
    if (m_help->FormHelp())
        m_help->showContents();
}

void HelpAndDialogs::HelpAboutClick()
{
    makeDialogsIfDue();
    if (m_aboutForm)
        m_aboutForm->exec();
}

std::string HelpAndDialogs::ConfigAdapter::programDirectory() const
{
    return QCoreApplication::applicationDirPath().toStdString();
}

void HelpAndDialogs::ConfigAdapter::setTopicFontSize(int points)
{
    // Stored first, because applyTopicFontSize takes no argument and works from this setting.
    m_settings.topicfontsize = points;
    m_window.applyTopicFontSize();
}

void HelpAndDialogs::ConfigAdapter::setListCodePage(CodePage page)
{
    m_settings.listcodepage = codePageNumber(page);
    m_window.applyListCodePage();
}

} // namespace tavo
