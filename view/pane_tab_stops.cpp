/*
 * Ties a pane's tab stops to its font through an event filter that lives as long as the pane.
 */
#include "view/pane_tab_stops.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>

namespace tavo {

namespace {

void setEightColumnTabStops(QPlainTextEdit& pane)
{
    // Fractional metrics avoid rounding before the multiplication: a 7.5 pixel blank gives 60, not
    // 64.
    pane.setTabStopDistance(QFontMetricsF(pane.font()).horizontalAdvance(QLatin1Char(' ')) * 8);
}

class TabStopKeeper : public QObject {
public:
    explicit TabStopKeeper(QPlainTextEdit& pane)
        : QObject(&pane)
        , m_pane(pane)
    {
        pane.installEventFilter(this);
        setEightColumnTabStops(pane);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_pane && event->type() == QEvent::FontChange)
            setEightColumnTabStops(m_pane);
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit& m_pane;
};

} // namespace

void keepTabStopsEveryEightColumns(QPlainTextEdit& pane)
{
    // The pane is the parent and deletes the keeper with itself.
    new TabStopKeeper(pane);
}

} // namespace tavo
