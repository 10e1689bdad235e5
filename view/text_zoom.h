#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace tavo {

// The size of the topics' text by keys and the wheel, within the sizes the
// configuration offers: Ctrl++ (and Ctrl+=, where + needs Shift) larger,
// Ctrl+- smaller, Ctrl+0 the normal size, Ctrl+wheel over a watched
// widget a step each notch. Each step is told as the size chosen, for the
// window to apply and keep as the font size setting.
class TextZoom : public QObject {
    Q_OBJECT
public:
    TextZoom(int smallest, int largest, int normal, QWidget& window);

    QAction* largerAction() const { return m_largerAction; }
    QAction* smallerAction() const { return m_smallerAction; }
    QAction* normalAction() const { return m_normalAction; }

    // The size now shown; a size outside the offered ones counts as the
    // nearest of them for the next step.
    void setCurrent(int points);
    int current() const { return m_current; }

    // Ctrl+wheel over `widget` steps the size instead of scrolling.
    void watchWheel(QWidget& widget);

signals:
    void sizeChosen(int points);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int by);
    void choose(int points);

    int m_smallest;
    int m_largest;
    int m_normal;
    int m_current;
    int m_wheelAngle = 0; // of a notch begun, for fine-grained wheels
    QAction* m_largerAction;
    QAction* m_smallerAction;
    QAction* m_normalAction;
};

} // namespace tavo
