#pragma once

#include <QRect>
#include <QScrollBar>

namespace tavo {

// A scroll bar that is painted again on a change of its value only when
// that moves its handle or enables or disables an arrow. A long grid moved
// by one row moves the handle by a fraction of a pixel, and the bar's paint
// costs more than the rows that changed.
class StillScrollBar : public QScrollBar {
public:
    explicit StillScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    Look m_painted;
    bool m_everPainted = false;
};

} // namespace tavo
