#pragma once

#include "platform/warning.h"

#include <string>
#include <vector>

namespace tavo {

// What loading a list shows the user. The main window plugs in its busy
// window and status bar, the command-line tool prints to standard error,
// tests record the calls.
class CatalogueFeedback {
public:
    virtual ~CatalogueFeedback() = default;

    // The busy window: shown with the list's name as caption and an action
    // text, progress 0 to 100 set once per line (repaint only on change).
    virtual void showBusy(const std::string& caption, const std::string& action) = 0;
    virtual void setBusyProgress(int percent) = 0;
    virtual void closeBusy() = 0;

    // The numbered warnings of the scan: the list cannot be loaded, its
    // index cannot be created.
    virtual void showWarning(Warning warning) = 0;

    // The category selector's new entries (no entry selected).
    virtual void categoriesRebuilt(const std::vector<std::string>& entries) = 0;

    // The list's file name and the topic count, for the status bar.
    virtual void updateListStatus(const std::string& listName, int topicCount) = 0;

    // An input/output error that ended the work where it stood.
    virtual void reportIoError(const std::string& message) = 0;
};

// Shows nothing: a list loaded where no one watches. Those who keep what was
// said override the warnings and the errors.
class SilentCatalogueFeedback : public CatalogueFeedback {
public:
    void showBusy(const std::string&, const std::string&) override {}
    void setBusyProgress(int) override {}
    void closeBusy() override {}
    void showWarning(Warning) override {}
    void categoriesRebuilt(const std::vector<std::string>&) override {}
    void updateListStatus(const std::string&, int) override {}
    void reportIoError(const std::string&) override {}
};

} // namespace tavo
