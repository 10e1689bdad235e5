#include "forms/busy_message_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

TMessageForm::TMessageForm(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("MessageForm");
    setWindowTitle(tr("Busy"));
    // The work goes on while we are shown, but the main window takes no
    // input meanwhile. Blocking it this way leaves its look as it is, where
    // disabling it would grey out and repaint every control.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(274, 74);

    ActionLabel = new QLabel(this);
    ActionLabel->setObjectName("ActionLabel");
    ActionLabel->setTextFormat(Qt::PlainText);
    ActionLabel->setGeometry(16, 12, 241, 17);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setGeometry(16, 32, 241, 15);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->setAccessibleName(tr("Progress"));
    ProgressBar->setAccessibleDescription(tr("How far the list has been scanned"));
}

void TMessageForm::showBusy(const QString& caption, const QString& action)
{
    setWindowTitle(caption);
    ActionLabel->setText(action);
    ProgressBar->setValue(0);
    if (!m_busy) {
        m_mainWasActive = parentWidget() && parentWidget()->isActiveWindow();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busy = true;
        m_busySince = m_clock();
    }
    if (isVisible()) {
        repaint();
        m_sincePaint.start();
        return;
    }
    showWhenDue();
}

qint64 TMessageForm::steadyMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

void TMessageForm::showWhenDue()
{
    // No event loop runs during the work: the window can only appear from
    // one of its calls, and the progress comes often enough for that.
    if (!m_busy || isVisible() || msSinceBusy() < m_showDelayMs)
        return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
    show();
    waitUntilExposed();
    repaint();
    m_sincePaint.start();
}

void TMessageForm::waitUntilExposed()
{
    // A newly shown window is mapped asynchronously; until it is, a repaint
    // paints nothing, and no event loop runs again before the work is done.
    // Only window-system events are let through, never the user's input.
    QWindow* window = windowHandle();
    if (!window)
        return;
    QElapsedTimer waited;
    waited.start();
    while (!(window->isExposed() && testAttribute(Qt::WA_Mapped)) && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
}

void TMessageForm::setProgress(int percent)
{
    // No event loop runs during the work, so the bar is painted here; more
    // often than the screen refreshes would only slow the work down. The
    // value is handed over only when a paint is due: setValue() itself
    // paints at once whenever the bar grows by a chunk.
    if (!isVisible()) {
        if (!m_busy || msSinceBusy() < m_showDelayMs)
            return;
        ProgressBar->setValue(percent);
        showWhenDue();
        return;
    }
    if (ProgressBar->value() == percent || m_sincePaint.elapsed() < kPaintIntervalMs)
        return;
    ProgressBar->setUpdatesEnabled(false);
    ProgressBar->setValue(percent);
    ProgressBar->setUpdatesEnabled(true);
    ProgressBar->repaint();
    m_sincePaint.start();
}

void TMessageForm::closeBusy()
{
    // Hand the activation back to the window that had it.
    const bool wasActive = isActiveWindow() || m_mainWasActive;
    hide();
    if (wasActive && parentWidget() && !parentWidget()->isActiveWindow())
        parentWidget()->activateWindow();
    if (m_busy) {
        QApplication::restoreOverrideCursor();
        m_busy = false;
    }
}
