#include "catalogue/catalogue_window_feedback.h"

#include "catalogue/busy_window.h"

#include <QFile>

namespace tavo {

CatalogueWindowFeedback::CatalogueWindowFeedback(BusyWindow& busy, QObject* parent)
    : QObject(parent)
    , m_busy(busy)
{
}

void CatalogueWindowFeedback::showBusy(const std::string& caption, const std::string& action)
{
    // The caption is the list's file name, in the file system's bytes.
    m_busy.showBusy(QFile::decodeName(QByteArray::fromStdString(caption)), QString::fromStdString(action));
    m_shownBusy = { caption, action };
}

void CatalogueWindowFeedback::setBusyProgress(int percent)
{
    m_busy.setProgress(percent);
}

void CatalogueWindowFeedback::closeBusy()
{
    m_busy.closeBusy();
    m_shownBusy.reset();
}

void CatalogueWindowFeedback::showWarning(Warning warning)
{
    // The message is not to be answered under the busy window and its hourglass.
    const std::optional<std::pair<std::string, std::string>> busy = m_shownBusy;
    if (busy)
        closeBusy();
    emit warned(warning);
    // A refused list ends the work; after any other warning it goes on.
    if (busy && warning != Warning::ListUnloadable)
        showBusy(busy->first, busy->second);
}

void CatalogueWindowFeedback::categoriesRebuilt(const std::vector<std::string>& entries)
{
    emit categoriesChanged(entries);
}

void CatalogueWindowFeedback::updateListStatus(const std::string& listName, int topicCount)
{
    emit listStatusChanged(QFile::decodeName(QByteArray::fromStdString(listName)), topicCount);
}

void CatalogueWindowFeedback::reportIoError(const std::string& message)
{
    emit ioErrorReported(QString::fromStdString(message));
}

} // namespace tavo
