#pragma once

#include "catalogue/catalogue_feedback.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace tavo {

class BusyWindow;

// What loading a list shows in the main window: its busy window, and what the
// window does with new categories, status, warnings and input/output errors.
class CatalogueWindowFeedback : public CatalogueFeedback {
public:
    struct Hooks {
        std::function<void(const std::vector<std::string>& entries)> categories;
        std::function<void(Warning)> warning;
        std::function<void(const QString& listName, int topicCount)> listStatus;
        std::function<void(const QString& message)> ioError;
    };

    CatalogueWindowFeedback(BusyWindow& busy, Hooks hooks);

    void showBusy(const std::string& caption, const std::string& action) override;
    void setBusyProgress(int percent) override;
    void closeBusy() override;
    void showWarning(Warning warning) override;
    void categoriesRebuilt(const std::vector<std::string>& entries) override;
    void updateListStatus(const std::string& listName, int topicCount) override;
    void reportIoError(const std::string& message) override;

private:
    BusyWindow& m_busy;
    Hooks m_hooks;
    std::optional<std::pair<std::string, std::string>> m_shownBusy; // caption and action while shown
};

} // namespace tavo
