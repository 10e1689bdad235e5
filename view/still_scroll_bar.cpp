#include "view/still_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace tavo {

StillScrollBar::StillScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

StillScrollBar::Look StillScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return { style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this), value() == minimum(),
        value() == maximum() };
}

void StillScrollBar::sliderChange(SliderChange change)
{
    // A dragged handle, a new range or step always shows; a value only when it is seen.
    if (change == SliderValueChange && m_everPainted && !isSliderDown() && look() == m_painted)
        return;
    QScrollBar::sliderChange(change);
}

void StillScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    m_painted = look();
    m_everPainted = true;
}

} // namespace tavo
