#include "catalogue/catalogue_window_feedback.h"

#include "catalogue/busy_window.h"

namespace tavo {

CatalogueWindowFeedback::CatalogueWindowFeedback(BusyWindow& busy, Hooks hooks)
    : m_busy(busy)
    , m_hooks(std::move(hooks))
{
}

void CatalogueWindowFeedback::showBusy(const std::string& caption, const std::string& action)
{
    m_busy.showBusy(QString::fromStdString(caption), QString::fromStdString(action));
}

void CatalogueWindowFeedback::setBusyProgress(int percent)
{
    m_busy.setProgress(percent);
}

void CatalogueWindowFeedback::closeBusy()
{
    m_busy.closeBusy();
}

void CatalogueWindowFeedback::showWarning(Warning warning)
{
    m_hooks.warning(warning);
}

void CatalogueWindowFeedback::categoriesRebuilt(const std::vector<std::string>& entries)
{
    m_hooks.categories(entries);
}

void CatalogueWindowFeedback::updateListStatus(const std::string& listName, int topicCount)
{
    m_hooks.listStatus(QString::fromStdString(listName), topicCount);
}

void CatalogueWindowFeedback::reportIoError(const std::string& message)
{
    m_hooks.ioError(QString::fromStdString(message));
}

} // namespace tavo
