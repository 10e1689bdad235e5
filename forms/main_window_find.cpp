#include "forms/main_window.h"

#include "forms/find_window.h"

#include "find/find_window_host.h"
#include "view/topic_pane.h"
#include "view/topics_grid.h"
#include "view/topics_grid_delegate.h"

using namespace tavo;

// ---- the find ----

FindHost& TMainForm::findHost()
{
    if (!m_findHost) {
        FindWindow& part = *this;
        m_findHost = std::make_unique<FindWindowHost>(*this, part, *TopicsStringGrid, *m_topicView, *CurrentTopic, m_dialogs);
    }
    return *m_findHost;
}

void TMainForm::selectTopicRowAsClicked(int row)
{
    // Setting the row fires no click here, so the click's effect follows.
    TopicsStringGrid->setCurrentRow(row);
    if (findHitMarker())
        TopicsStringGrid->topicsDelegate()->setFindHitRow(row);
    TopicsStringGridClick();
}

void TMainForm::setStatusHint(const QString& text)
{
    setPanel(2, text);
}

void TMainForm::showFindForm()
{
    if (m_findForm)
        m_findForm->exec();
}

void TMainForm::endOfSearch()
{
    // Without a window manager nobody hands the activation back from the
    // closed dialogs, and the keys (F3 again) would go nowhere.
    if (!isActiveWindow())
        activateWindow();
    // The hit is painted in its colours before the marker goes.
    TopicsStringGrid->viewport()->repaint();
    if (m_findForm)
        m_findForm->clearFindHitMarker();
}

void TMainForm::SearchFindClick()
{
    showFindForm();
    endOfSearch();
}

void TMainForm::SearchSearchagainClick()
{
    searchAgain(FindSearch::Direction::Forward);
}

void TMainForm::SearchSearchpreviousClick()
{
    searchAgain(FindSearch::Direction::Backward);
}

void TMainForm::searchAgain(FindSearch::Direction direction)
{
    if (!m_findForm)
        return;
    if (m_findForm->findText().isEmpty())
        showFindForm();
    else
        m_findForm->RunSearch(direction);
    endOfSearch();
}

void TMainForm::FindSpeedButtonClick()
{
    if (SearchFind->isEnabled())
        SearchFind->trigger();
}
