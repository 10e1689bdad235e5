#pragma once

#include "shell/settings.h"

#include <QRect>
#include <QSize>

#include <cstdint>

class QWidget;

namespace tavo {

// Where a window of `width` x `height` at (`left`, `top`) goes on a screen
// whose free area is `available`: where it asked, moved inside the area when
// it sticks out; a window larger than the area gets the `designed` size,
// centred. 64-bit, so that any stored number is safe.
QRect fittedPlacement(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, const QRect& available,
    const QSize& designed);

// A window's bounds and state as the settings read and write them: the
// frame's position and the window's size. The bounds it is given are fitted
// to the window's screen as a whole (fittedPlacement), each time one of them
// is set, so that the window never takes a size or place it cannot have.
class WindowPlacementAdapter : public WindowPlacement {
public:
    explicit WindowPlacementAdapter(QWidget& window);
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
    void place();

    QWidget& m_window;
    QSize m_designed;
    std::int64_t m_left = 0;
    std::int64_t m_top = 0;
    std::int64_t m_width = 0;
    std::int64_t m_height = 0;
};

} // namespace tavo
