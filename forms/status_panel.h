#pragma once

#include "ui/elided_label.h"

namespace tavo {

// A panel of the main window's status bar. Its text may change and change
// back before the window is next painted (a short topic's "Loading topic..."
// and the hint after it): the label takes a text that is to be painted later
// only once the window's paint is past, and is repainted only when that text
// differs from what it shows. A note too long for it is elided in the
// middle, the whole in its tool tip.
class StatusPanel : public ElidedLabel {
public:
    using ElidedLabel::ElidedLabel;

    // The text the panel stands for, painted or not yet.
    const QString& panelText() const { return m_text; }
    // Painted at once, the panel alone.
    void showNow(const QString& text);
    // Painted with the window's next paint that follows the current events.
    void showLater(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    QString m_text;
    bool m_pending = false;
};

} // namespace tavo
