#pragma once

#include "find/find_host.h"

#include <QObject>
#include <QPointer>
#include <QString>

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

// What only the main window knows of the find.
class FindWindow {
public:
    virtual bool topicIsShown() const = 0;
    // Makes the row current with the effects of a click on the grid.
    virtual void selectTopicRowAsClicked(int row) = 0;
    virtual void setFindHitMarker(bool on) = 0;
    // The third panel of the status bar, painted at once.
    virtual void setStatusHint(const QString& text) = 0;

protected:
    ~FindWindow() = default;
};

// The find dialog's view of the main window: the topics grid and its view,
// the topic pane and the window itself (`window`, and what only it knows as `windowPart`).
class FindWindowHost : public FindHost {
public:
    FindWindowHost(QWidget& window, FindWindow& windowPart, QAbstractItemView& grid, const TopicViewModel& view, TopicPane& pane,
        Dialogs& dialogs);

    const TopicRows& topicViewRows() const override { return m_rows; }
    int currentTopicRow() const override;
    TopicPane* topicPane() const override { return &m_pane; }
    bool topicShown() const override { return m_windowPart.topicIsShown(); }
    Dialogs& dialogs() const override { return m_dialogs; }
    QWidget* messageParent() const override { return &m_window; }

    void focusTopicsGrid() override;
    void selectTopicRow(int row) override { m_windowPart.selectTopicRowAsClicked(row); }
    void setFindHitMarker(bool on) override { m_windowPart.setFindHitMarker(on); }
    void setStatusHint(const QString& text) override { m_windowPart.setStatusHint(text); }
    void setSearchBusy(bool busy) override;

private:
    QWidget& m_window;
    FindWindow& m_windowPart;
    QAbstractItemView& m_grid;
    TopicPane& m_pane;
    Dialogs& m_dialogs;
    TopicViewRows m_rows;
    bool m_busy = false;
    // Swallows the user's input to the window while a search is busy.
    std::unique_ptr<QObject> m_inputBlock;
    // What has the focus before the search has it again afterwards.
    QPointer<QWidget> m_focusBeforeBusy;
};

} // namespace tavo
