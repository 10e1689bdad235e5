/*
 * Shows a small progress window while the main window is disabled and the wait cursor is set. A
 * run of work opens with showBusy, moves the bar with setProgress and ends with closeBusy. The
 * m_busy flag pairs the blocking with its undoing, so repeated calls on either side stay balanced.
 */
#include "forms/TAVOUnit2.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

TMessageForm::TMessageForm(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_mainWindow(mainWindow)
{
    setObjectName("MessageForm");
    setWindowTitle("Busy");
    setModal(false);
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
}

void TMessageForm::showBusy(const QString& caption, const QString& action)
{
    setWindowTitle(caption);
    ActionLabel->setText(action);
    ProgressBar->setValue(0);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        // Centres the window: on a 1920 by 1080 screen, 960 - 137 gives x 823 and 540 - 37 gives y
        // 503.
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
    // Override cursors form a stack, so a second showBusy must not push another: closeBusy pops
    // just one.
    if (!m_busy) {
        if (m_mainWindow)
            m_mainWindow->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busy = true;
    }
    show();
    // A disabled parent would disable us too; the busy window stays readable.
    setEnabled(true);
    // Paints at once instead of queuing a paint for an event loop that the work may be holding up.
    repaint();
}

void TMessageForm::setProgress(int percent)
{
    if (ProgressBar->value() == percent)
        return;
    ProgressBar->setValue(percent);
    ProgressBar->repaint();
}

void TMessageForm::closeBusy()
{
    hide();
    if (m_busy) {
        if (m_mainWindow)
            m_mainWindow->setEnabled(true);
        QApplication::restoreOverrideCursor();
        m_busy = false;
    }
}
