// What the configuration dialog's "Ok" changes in the main window.

#include "forms/main_window.h"
#include "forms/status_panels.h"

#include "shell/startup_list_directory.h"
#include "view/text_zoom.h"
#include "view/topic_pane.h"
#include "view/topics_grid.h"

#include <algorithm>

using namespace tavo;

void TMainForm::setListDirectory(const std::string& directory)
{
    m_listDirectory = QString::fromStdString(directory);
}

void TMainForm::listFolderNotFound(const std::string& folder)
{
    m_status->setHint(listFolderNotFoundText(QString::fromStdString(folder)));
}

void TMainForm::applyTopicFontSize()
{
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
