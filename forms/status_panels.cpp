/*
 * Builds the bar's three labels and passes texts on to them, to be painted at once or later. A
 * hint is stored first and shown only while the window is active or the application has no active
 * window; held back, it can still be read through hint().
 */
#include "forms/status_panels.h"

#include "forms/status_panel.h"

#include <QApplication>
#include <QFrame>
#include <QStatusBar>

namespace tavo {

StatusPanels::StatusPanels(QWidget& window, QStatusBar& bar)
    : QObject(&bar)
    , m_window(window)
{
    const int widths[3] = { 70, 220, 170 };
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new StatusPanel(&bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setTextFormat(Qt::PlainText);
        // At least the designed widths; a long list name or hint is not cut off.
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Stretch 1 gives the hint alone the bar's spare width.
        bar.addWidget(m_panels[i], i == Hint ? 1 : 0);
    }
}

const QString& StatusPanels::text(int index) const
{
    return m_panels[index]->panelText();
}

void StatusPanels::show(int index, const QString& text, Paint paint)
{
    // Compared with the text last asked for, which may still be waiting to be painted.
    if (m_panels[index]->panelText() == text)
        return;
    if (paint == Paint::Now)
        m_panels[index]->showNow(text);
    else
        m_panels[index]->showLater(text);
}

void StatusPanels::setHint(const QString& hint, Paint paint)
{
    m_hint = hint;
    if (m_window.isActiveWindow() || QApplication::activeWindow() == nullptr)
        show(Hint, m_hint, paint);
}

} // namespace tavo
