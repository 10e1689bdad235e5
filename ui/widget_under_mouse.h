#pragma once

class QWidget;

namespace tavo {

// The program's widget the mouse is over, as the window system's last
// crossing events left it: the topmost visible child, at every level, that
// the mouse has entered and not left. Unlike QApplication::widgetAt of
// QCursor::pos(), it asks the window system nothing (under X, each of those
// waits for the server). Null when the mouse is over none of the windows.
QWidget* widgetUnderMouse();

} // namespace tavo
