#pragma once

#include "shell/settings.h"

class QWidget;

namespace tavo {

// A window's bounds and state as the settings read and write them: the
// frame's position and the window's size.
class WindowPlacementAdapter : public WindowPlacement {
public:
    explicit WindowPlacementAdapter(QWidget& window)
        : m_window(window)
    {
    }
    int height() const override;
    int width() const override;
    int left() const override;
    int top() const override;
    int windowState() const override;
    void setHeight(int h) override;
    void setWidth(int w) override;
    void setLeft(int x) override;
    void setTop(int y) override;
    void setWindowState(int state) override;

private:
    QWidget& m_window;
};

} // namespace tavo
