#pragma once

#include "catalogue/catalogue_feedback.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <utility>

namespace tavo {

class BusyWindow;

// What loading a list shows in the main window: its busy window; what the
// window does with new categories, status, warnings and input/output errors
// it hears as signals, at once (a warning's box is answered before the
// loading goes on).
class CatalogueWindowFeedback : public QObject, public CatalogueFeedback {
    Q_OBJECT
public:
    explicit CatalogueWindowFeedback(BusyWindow& busy, QObject* parent = nullptr);

    void showBusy(const std::string& caption, const std::string& action) override;
    void setBusyProgress(int percent) override;
    void closeBusy() override;
    void showWarning(Warning warning) override;
    void categoriesRebuilt(const std::vector<std::string>& entries) override;
    void updateListStatus(const std::string& listName, int topicCount) override;
    void reportIoError(const std::string& message) override;

signals:
    void categoriesChanged(const std::vector<std::string>& entries);
    void warned(tavo::Warning warning);
    void listStatusChanged(const QString& listName, int topicCount);
    void ioErrorReported(const QString& message);

private:
    BusyWindow& m_busy;
    std::optional<std::pair<std::string, std::string>> m_shownBusy; // caption and action while shown
};

} // namespace tavo
