#include "forms/status_panel.h"

#include <QCoreApplication>
#include <QEvent>

namespace tavo {

namespace {
const QEvent::Type kTakeText = QEvent::Type(QEvent::User + 0x30);
}

void StatusPanel::showNow(const QString& text)
{
    m_text = text;
    if (QLabel::text() != text)
        setText(text);
    repaint();
}

void StatusPanel::showLater(const QString& text)
{
    m_text = text;
    if (m_pending)
        return;
    m_pending = true;
    // As low as the window's own paint request and after it: the events
    // before it may still give the panel its old text back.
    QCoreApplication::postEvent(this, new QEvent(kTakeText), Qt::LowEventPriority);
}

bool StatusPanel::event(QEvent* event)
{
    if (event->type() != kTakeText)
        return ElidedLabel::event(event);
    m_pending = false;
    if (QLabel::text() != m_text)
        setText(m_text);
    return true;
}

} // namespace tavo
