#pragma once

#include <QObject>
#include <QString>

class QStatusBar;
class QWidget;

namespace tavo {

class StatusPanel;

// The status bar's three panels (the list, the number of topics, the hint)
// and the application's hint: what the control under the mouse does, or
// what the window is doing. The hint is kept while another window is
// active and is painted only while this one is, or none is.
class StatusPanels : public QObject {
public:
    enum class Paint { Now, Later };
    enum { List = 0, Topics = 1, Hint = 2 };

    // Made into `bar`, which is their parent and this one's.
    StatusPanels(QWidget& window, QStatusBar& bar);

    StatusPanel* panel(int index) const { return m_panels[index]; }
    const QString& text(int index) const;
    // A panel is painted only when its text changes, and then alone.
    void show(int index, const QString& text, Paint paint = Paint::Now);

    const QString& hint() const { return m_hint; }
    void setHint(const QString& hint, Paint paint = Paint::Now);

private:
    QWidget& m_window;
    StatusPanel* m_panels[3] = {};
    QString m_hint;
};

} // namespace tavo
