/*
 * Opens the configuration, help and about windows and applies the topic font size. findHelpFile
 * must run before the help handlers, which use m_help directly; only helpAvailable copes with its
 * absence.
 */
#include "forms/main_window.h"

#include "forms/about_window.h"
#include "forms/configuration_window.h"
#include "help/help_system.h"
#include "view/text_zoom.h"
#include "view/topic_pane.h"
#include "view/topics_grid.h"

#include <utility>

using namespace tavo;

// ---- configuration and help ----

void TMainForm::findHelpFile(const QString& helpFilePath)
{
    m_help = new HelpSystem(helpFilePath, this);
}

bool TMainForm::helpAvailable() const
{
    return m_help && m_help->available();
}

bool TMainForm::FormHelp() const
{
    return m_help->FormHelp();
}

void TMainForm::applyTopicFontSize()
{
    // QFont needs a point size above zero, so a setting of 0 becomes 1 here.
    const int points = std::max(1, m_settings.topicfontsize);
    for (QWidget* shown : { static_cast<QWidget*>(CurrentTopic), static_cast<QWidget*>(TopicsStringGrid) }) {
        QFont font = shown->font();
        font.setPointSize(points);
        shown->setFont(font);
    }
    // The grid's cells are drawn at this size, and its rows are as high as it asks.
    TopicsStringGrid->setTopicFontSize(m_settings.topicfontsize);
    if (m_textZoom)
        m_textZoom->setCurrent(m_settings.topicfontsize);
}

void TMainForm::makeDialogsIfDue()
{
    // The exchange empties m_makeDialogs before the call, so the dialogs are made once, and a
    // nested call meanwhile finds nothing to do.
    if (m_makeDialogs)
        std::exchange(m_makeDialogs, {})();
}

void TMainForm::OptionsConfigurationClick()
{
    // Has to come before the null test, as the pending maker may be what sets m_configForm.
    makeDialogsIfDue();
    if (m_configForm)
        m_configForm->exec();
}

void TMainForm::HelpMenuClick()
{
    m_help->updateHelpMenu(HelpHelpindex, HelpMenuSeparator1);
}

void TMainForm::HelpHelpindexClick()
{
    if (FormHelp())
        m_help->showContents();
}

void TMainForm::HelpAboutClick()
{
    makeDialogsIfDue();
    if (m_aboutForm)
        m_aboutForm->exec();
}
