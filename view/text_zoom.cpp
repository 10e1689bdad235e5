/*
 * Keeps one text size within fixed limits and lets three actions and the Ctrl+wheel change it.
 * Keys and wheel meet in one function that stores the size, updates the actions and emits the
 * signal if the size is a new one. The text itself is not touched here: whoever receives the
 * signal applies the size.
 */
#include "view/text_zoom.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace tavo {

// The window owns this object and the actions. The normal size is clamped before the current one
// is copied from it, which relies on the order in which the class declares the two members.
TextZoom::TextZoom(int smallest, int largest, int normal, QWidget& window)
    : QObject(&window)
    , m_smallest(smallest)
    , m_largest(largest)
    , m_normal(std::clamp(normal, smallest, largest))
    , m_current(m_normal)
    , m_largerAction(new QAction(QCoreApplication::translate("tavo::TextZoom", "&Larger text"), &window))
    , m_smallerAction(new QAction(QCoreApplication::translate("tavo::TextZoom", "S&maller text"), &window))
    , m_normalAction(new QAction(QCoreApplication::translate("tavo::TextZoom", "&Normal text size"), &window))
{
    m_largerAction->setObjectName("OptionsLargertext");
    m_smallerAction->setObjectName("OptionsSmallertext");
    m_normalAction->setObjectName("OptionsNormaltextsize");
    // Ctrl+= as well: on many keyboards + is Shift+=.
    m_largerAction->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal) });
    m_smallerAction->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_Minus) });
    m_normalAction->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_0) });
    m_largerAction->setStatusTip(QCoreApplication::translate("tavo::TextZoom", "Show the topics' text one size larger"));
    m_smallerAction->setStatusTip(QCoreApplication::translate("tavo::TextZoom", "Show the topics' text one size smaller"));
    m_normalAction->setStatusTip(QCoreApplication::translate("tavo::TextZoom", "Show the topics' text at its normal size"));
    connect(m_largerAction, &QAction::triggered, this, [this] { step(1); });
    connect(m_smallerAction, &QAction::triggered, this, [this] { step(-1); });
    connect(m_normalAction, &QAction::triggered, this, [this] { choose(m_normal); });
    // Nothing is emitted here; the call only gives the larger and smaller actions their first
    // enabled state.
    setCurrent(m_current);
}

// Emits no signal, so the window can report a size it has set itself without being told of it
// again.
void TextZoom::setCurrent(int points)
{
    m_current = std::clamp(points, m_smallest, m_largest);
    m_largerAction->setEnabled(m_current < m_largest);
    m_smallerAction->setEnabled(m_current > m_smallest);
}

void TextZoom::watchWheel(QWidget& widget)
{
    widget.installEventFilter(this);
}

void TextZoom::step(int by)
{
    choose(std::clamp(m_current + by, m_smallest, m_largest));
}

// Takes a size already within the limits. The size is stored before the signal goes out, so a
// receiver that asks for the current size gets the new one. A step at a limit changes nothing and
// stays silent.
void TextZoom::choose(int points)
{
    const bool changed = points != m_current;
    setCurrent(points);
    if (changed)
        emit sizeChosen(m_current);
}

bool TextZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return QObject::eventFilter(watched, event);
    // A notch is 120; a touchpad sends it in smaller pieces.
    m_wheelAngle += wheel->angleDelta().y();
    // What is left over waits for the next event: three pieces of 50 make 150, which is one step
    // with 30 kept. Turning back uses up that 30 first.
    while (m_wheelAngle >= 120) {
        m_wheelAngle -= 120;
        step(1);
    }
    while (m_wheelAngle <= -120) {
        m_wheelAngle += 120;
        step(-1);
    }
    // Returning true keeps the event from the watched widget, which would scroll; accepting it
    // keeps it from going on to the parent.
    wheel->accept();
    return true;
}

} // namespace tavo
