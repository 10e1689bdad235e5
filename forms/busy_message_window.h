#pragma once

#include "catalogue/busy_window.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// The busy window: shown while a list is loaded or filtered. While it is up
// the main window takes no input and the cursor is the hourglass.
class TMessageForm : public QDialog, public tavo::BusyWindow {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* mainWindow);

    void showBusy(const QString& caption, const QString& action) override;
    void setProgress(int percent) override; // repaints only when the shown value changes
    void closeBusy() override;

    QLabel* ActionLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;

private:
    void waitUntilExposed();

    static constexpr int kPaintIntervalMs = 15;
    static constexpr int kExposeWaitMs = 200;

    QElapsedTimer m_sincePaint;
    bool m_busy = false;
    bool m_mainWasActive = false;
};
