#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

// The busy window: shown while a list is loaded or filtered. While it is up
// the main window takes no input and the cursor is the hourglass.
class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* mainWindow);

    void showBusy(const QString& caption, const QString& action);
    void setProgress(int percent); // repaints only when the shown value changes
    void closeBusy();

    QLabel* ActionLabel;
    QProgressBar* ProgressBar;

private:
    void waitUntilExposed();

    static constexpr int kPaintIntervalMs = 15;
    static constexpr int kExposeWaitMs = 200;

    QElapsedTimer m_sincePaint;
    bool m_busy = false;
    bool m_mainWasActive = false;
};
