#pragma once

#include "find/find_host.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAbstractItemView;

namespace tavo {

class TopicViewModel;

// The topic view's rows as the search reads them. The only place where the
// search meets the view's records.
class TopicViewRows : public TopicRows {
public:
    explicit TopicViewRows(const TopicViewModel& view)
        : m_view(view)
    {
    }
    int rowCount() const override;
    TopicRowText row(int index) const override;

private:
    const TopicViewModel& m_view;
};

// The find dialog's view of the main window: the topics grid and its view,
// the topic pane and the window itself; what only the window knows comes
// through the hooks.
class FindWindowHost : public FindHost {
public:
    struct Hooks {
        std::function<bool()> topicShown;
        // Makes the row current with the effects of a click on the grid.
        std::function<void(int row)> selectRowAsClicked;
        std::function<void(bool on)> findHitMarker;
        // The third panel of the status bar, painted at once.
        std::function<void(const QString& text)> statusHint;
    };

    FindWindowHost(QWidget& window, QAbstractItemView& grid, const TopicViewModel& view, TopicPane& pane,
        Dialogs& dialogs, Hooks hooks);

    const TopicRows& topicViewRows() const override { return m_rows; }
    int currentTopicRow() const override;
    TopicPane* topicPane() const override { return &m_pane; }
    bool topicShown() const override { return m_hooks.topicShown(); }
    Dialogs& dialogs() const override { return m_dialogs; }
    QWidget* messageParent() const override { return &m_window; }

    void focusTopicsGrid() override;
    void selectTopicRow(int row) override { m_hooks.selectRowAsClicked(row); }
    void setFindHitMarker(bool on) override { m_hooks.findHitMarker(on); }
    void setStatusHint(const QString& text) override { m_hooks.statusHint(text); }
    void setSearchBusy(bool busy) override;

private:
    QWidget& m_window;
    QAbstractItemView& m_grid;
    TopicPane& m_pane;
    Dialogs& m_dialogs;
    Hooks m_hooks;
    TopicViewRows m_rows;
    bool m_busy = false;
    // Swallows the user's input to the window while a search is busy.
    std::unique_ptr<QObject> m_inputBlock;
    // What has the focus before the search has it again afterwards.
    QPointer<QWidget> m_focusBeforeBusy;
};

} // namespace tavo
