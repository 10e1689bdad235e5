#pragma once

#include <QString>

namespace tavo {

// The window shown while a list is loaded or filtered, as the catalogue's
// feedback sees it.
class BusyWindow {
public:
    virtual ~BusyWindow() = default;

    virtual void showBusy(const QString& caption, const QString& action) = 0;
    virtual void setProgress(int percent) = 0; // repaints only when the shown value changes
    virtual void closeBusy() = 0;
};

} // namespace tavo
