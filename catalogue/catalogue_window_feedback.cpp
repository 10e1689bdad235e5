#include "catalogue/catalogue_window_feedback.h"

#include "catalogue/busy_window.h"

#include <QFile>

namespace tavo {

CatalogueWindowFeedback::CatalogueWindowFeedback(BusyWindow& busy, Hooks hooks)
    : m_busy(busy)
    , m_hooks(std::move(hooks))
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
    m_hooks.warning(warning);
    // A refused list ends the work; after any other warning it goes on.
    if (busy && warning != Warning::ListUnloadable)
        showBusy(busy->first, busy->second);
}

void CatalogueWindowFeedback::categoriesRebuilt(const std::vector<std::string>& entries)
{
    m_hooks.categories(entries);
}

void CatalogueWindowFeedback::updateListStatus(const std::string& listName, int topicCount)
{
    m_hooks.listStatus(QFile::decodeName(QByteArray::fromStdString(listName)), topicCount);
}

void CatalogueWindowFeedback::reportIoError(const std::string& message)
{
    m_hooks.ioError(QString::fromStdString(message));
}

} // namespace tavo
