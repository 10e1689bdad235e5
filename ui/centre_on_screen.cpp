/*
 * Centres a window by its outer frame on the full screen, including any part that panels or
 * taskbars cover.
 */
#include "ui/centre_on_screen.h"

#include <QScreen>
#include <QWidget>

namespace tavo {

void centreOnScreen(QWidget& window)
{
    const QScreen* shown = window.screen();
    if (!shown)
        return;
    const QRect area = shown->geometry();
    const QSize outer = window.frameGeometry().size();
    // The screen's origin counts too: on a 1920 wide screen starting at x 1920, an 800 wide frame
    // goes to 1920 + 960 - 400 = 2480.
    window.move(area.x() + area.width() / 2 - outer.width() / 2, area.y() + area.height() / 2 - outer.height() / 2);
}

} // namespace tavo
