#pragma once

// Shared by the window tests of the topics grid and the panes: a list of
// numbered topics, and a count of the topic loads an action causes.

#include "support/main_window_fixture.h"
#include "view/topics_grid.h"

#include <QSignalSpy>
#include <QSplitter>

namespace forms {

// The list's header becomes row 0, "[List Info]"; topic r (1 to count) has
// the identifier "T" + r in three digits and the title "Title r".
inline QByteArray numberedList(int count)
{
    QByteArrayList lines { "Header of the numbered list" };
    for (int r = 1; r <= count; ++r) {
        const QByteArray number = QByteArray::number(r).rightJustified(3, '0');
        lines << separator('B', "T" + number) << "Title " + QByteArray::number(r) << "Text of topic " + number;
    }
    return joinLines(lines);
}

inline QString numberedId(int row)
{
    return row == 0 ? QString("[List Info]") : "T" + QString::number(row).rightJustified(3, '0');
}

inline tavo::TopicsGrid* topicsGrid(TMainForm& form)
{
    return control<tavo::TopicsGrid>(form, "TopicsStringGrid");
}

// Counts topic loads by the changes a load makes to the topic pane; one
// load of the current row measures how many changes a load makes.
class LoadCounter {
public:
    explicit LoadCounter(TMainForm& form)
        : m_spy(pane(form), &tavo::TopicPane::topicReplaced)
    {
        form.LoadTopic();
        m_perLoad = int(m_spy.count());
        m_spy.clear();
    }

    bool calibrated() const { return m_perLoad > 0; }
    // -1 when the changes are not a whole number of loads.
    int loads()
    {
        const int changes = int(m_spy.count());
        m_spy.clear();
        return changes % m_perLoad == 0 ? changes / m_perLoad : -1;
    }

private:
    QSignalSpy m_spy;
    int m_perLoad = 0;
};

// A double click as the platform delivers it: press, release, press,
// double click, release.
inline void doubleClickRow(TMainForm& form, int row)
{
    QTableView* view = grid(form);
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QWidget* viewport = view->viewport();
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QMouseEvent dblClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(viewport, &dblClick);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// Whether the zoomed state is on, and the panes show it.
inline bool zoomed(TMainForm& form)
{
    return form.ZoomSpeedButton->isChecked();
}

} // namespace forms
