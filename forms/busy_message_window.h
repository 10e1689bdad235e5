#pragma once

#include "catalogue/busy_window.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// The busy window: shown while a list is loaded or filtered, once the work
// has run for the show delay; work done sooner would only flash it. The
// cursor is the hourglass from the start. While the window is up the main
// window takes no input.
class TMessageForm : public QDialog, public tavo::BusyWindow {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* mainWindow);

    void showBusy(const QString& caption, const QString& action) override;
    void setProgress(int percent) override; // repaints only when the shown value changes
    void closeBusy() override;

    // 150 ms unless set; 0 shows the window at once.
    void setShowDelay(int ms) { m_showDelayMs = ms; }
    // What the delay is measured by, in milliseconds: a steady clock unless a
    // test gives its own.
    using Clock = qint64 (*)();
    void setClock(Clock clock) { m_clock = clock; }

    QLabel* ActionLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;

private:
    void waitUntilExposed();
    void showWhenDue();

    static constexpr int kPaintIntervalMs = 15;
    static constexpr int kExposeWaitMs = 200;

    static qint64 steadyMs();
    qint64 msSinceBusy() const { return m_clock() - m_busySince; }

    int m_showDelayMs = 150;
    Clock m_clock = &steadyMs;
    qint64 m_busySince = 0;
    QElapsedTimer m_sincePaint;
    bool m_busy = false;
    bool m_mainWasActive = false;
};
