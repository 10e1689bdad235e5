#pragma once

#include "find/find_search.h"
#include "find/find_window_host.h"
#include "ui/guarded_handler.h"

#include <QObject>

#include <functional>

class QAction;
class QToolButton;
class TFindForm;

namespace tavo {

class TopicPane;
class TopicViewModel;
class TopicsGrid;

// The find: the Search menu's Find, Search again and Search previous, the
// tool bar's button, and the find dialog's view of the window, which the
// dialog searches through.
class FindCommands : public QObject {
public:
    struct Controls {
        QAction& find;
        QAction& searchAgain;
        QAction& searchPrevious;
        QToolButton& findButton;
    };
    // `windowPart` is what only the window knows of the find.
    FindCommands(QWidget& window, const Controls& controls, FindWindow& windowPart, TopicsGrid& grid, const TopicViewModel& view,
        TopicPane& pane, Dialogs& dialogs, const HandlerGuard& guard, QObject* parent);

    FindHost& host() { return m_host; }
    // The dialog, which the commands show.
    void setForm(TFindForm* form) { m_form = form; }
    // What makes the dialog (setForm) when the commands first need it.
    void setFormMaker(std::function<void()> make) { m_makeForm = std::move(make); }

private:
    void SearchFindClick();
    void SearchSearchagainClick();
    void SearchSearchpreviousClick();
    void FindSpeedButtonClick();
    void searchAgain(FindSearch::Direction direction);
    void showFindForm();
    void endOfSearch();
    void makeFormIfDue();

    QWidget& m_window;
    Controls m_controls;
    TopicsGrid& m_grid;
    FindWindowHost m_host;
    TFindForm* m_form = nullptr;
    std::function<void()> m_makeForm;
};

} // namespace tavo
