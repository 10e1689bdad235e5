/*
 * Covers another widget with an explanatory text and a button that triggers the given action. The
 * panel is a sibling of the covered widget and watches its events to keep the same place and size.
 */
#include "shell/no_list_panel.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavo {

// Both the action and the covered widget are held or used by reference, and `covered` needs a
// parent widget for the panel to be placed in.
NoListPanel::NoListPanel(QAction& openAction, QWidget& covered)
    : QWidget(covered.parentWidget())
    , m_covered(covered)
{
    setObjectName("NoListPanel");
    setAutoFillBackground(true);
    auto* text = new QLabel(tr("The lists are published freely as ZIP archives of a release; the last, release 61, "
                               "is from 2000, in the archives INTER61A to INTER61D. Open an archive as it is, or a list "
                               "unpacked from one: a whole list such as INTERRUP.LST or MEMORY.LST, or any part such "
                               "as INTERRUP.A, which opens with the other parts of its list as one list."),
        this);
    text->setObjectName("NoListText");
    text->setWordWrap(true);
    // The action's own text, dots and all (a tool button would drop them).
    auto* open = new QPushButton(openAction.text(), this);
    open->setObjectName("NoListOpenButton");
    open->setAutoDefault(false);
    // The click goes through the action, so the button does nothing while the action is disabled.
    connect(open, &QPushButton::clicked, &openAction, &QAction::trigger);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text);
    column->addWidget(open, 0, Qt::AlignLeft);
    column->addStretch(1);
    // The filter reports only later changes, so the present geometry is copied once here.
    setGeometry(covered.geometry());
    covered.installEventFilter(this);
    // Siblings overlap in stacking order; this puts the panel in front.
    raise();
}

bool NoListPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Both widgets share a parent and so a coordinate system, which lets the geometry be copied
    // unchanged. The event is not consumed: the covered widget still handles it.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && watched == &m_covered)
        setGeometry(m_covered.geometry());
    return QWidget::eventFilter(watched, event);
}

} // namespace tavo
