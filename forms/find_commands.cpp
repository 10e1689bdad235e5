/*
 * Runs the Search menu's commands through one dialog that is made on first need. Find shows it;
 * the two repeat commands search with the values it still holds, without showing it unless its
 * text is empty. Both paths finish in endOfSearch, which sees to the window's activation and
 * clears the hit marker.
 */
#include "forms/find_commands.h"

#include "forms/find_window.h"

#include "view/topics_grid.h"

#include <QAction>
#include <QToolButton>

#include <utility>

namespace tavo {

FindCommands::FindCommands(QWidget& window, const Controls& controls, FindWindow& windowPart, TopicsGrid& grid,
    const TopicViewModel& view, TopicPane& pane, Dialogs& dialogs, const HandlerGuard& guard, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_controls(controls)
    , m_grid(grid)
    , m_host(window, windowPart, grid, view, pane, dialogs)
{
    guard.connect(&controls.find, &QAction::triggered, this, &FindCommands::SearchFindClick);
    guard.connect(&controls.searchAgain, &QAction::triggered, this, &FindCommands::SearchSearchagainClick);
    guard.connect(&controls.searchPrevious, &QAction::triggered, this, &FindCommands::SearchSearchpreviousClick);
    guard.connect(&controls.findButton, &QToolButton::clicked, this, &FindCommands::FindSpeedButtonClick);
}

void FindCommands::makeFormIfDue()
{
    // The maker is emptied before it is called, so it runs once, even if making the dialog leads
    // back here. It has to call setForm, or m_form stays null and the commands show nothing.
    if (m_makeForm)
        std::exchange(m_makeForm, {})();
}

void FindCommands::showFindForm()
{
    makeFormIfDue();
    if (m_form)
        m_form->exec();
}

void FindCommands::endOfSearch()
{
    // Without a window manager nobody hands the activation back from the
    // closed dialogs, and the keys (F3 again) would go nowhere.
    if (!m_window.isActiveWindow())
        m_window.activateWindow();
    // The hit is painted in its colours before the marker goes.
    m_grid.viewport()->repaint();
    if (m_form)
        m_form->clearFindHitMarker();
}

void FindCommands::SearchFindClick()
{
    showFindForm();
    endOfSearch();
}

void FindCommands::SearchSearchagainClick()
{
    searchAgain(FindSearch::Direction::Forward);
}

void FindCommands::SearchSearchpreviousClick()
{
    searchAgain(FindSearch::Direction::Backward);
}

void FindCommands::searchAgain(FindSearch::Direction direction)
{
    makeFormIfDue();
    if (!m_form)
        return;
    // With nothing to look for, the dialog opens instead and the direction is dropped: its Find
    // button searches forward from the start.
    if (m_form->findText().isEmpty())
        showFindForm();
    else
        m_form->RunSearch(direction);
    endOfSearch();
}

void FindCommands::FindSpeedButtonClick()
{
    if (m_controls.find.isEnabled())
        m_controls.find.trigger();
}

} // namespace tavo
