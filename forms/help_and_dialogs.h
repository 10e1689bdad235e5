#pragma once

#include "shell/config_host.h"
#include "ui/guarded_handler.h"

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QMenu;
class TAboutForm;
class TConfigForm;

namespace tavo {

class HelpSystem;

// What only the window knows of the configuration dialog's "Ok".
class ConfigWindow {
public:
    virtual ~ConfigWindow() = default;
    // A full path ending in '/'.
    virtual void setListDirectory(const std::string& directory) = 0;
    virtual void BuildListMenu() = 0;
    virtual void LoadTopic() = 0;
    // The topic pane's and the grid's font, from topicfontsize.
    virtual void applyTopicFontSize() = 0;
    // The grid and the pane in the code page the settings choose.
    virtual void applyListCodePage() = 0;
    virtual void listFolderNotFound(const std::string& folder) = 0;
};

// The help and the program's dialogs: Options > "Configuration...", the
// Help menu, the help system, and the configuration dialog's view of the
// window. The dialogs are made when one is first asked for.
class HelpAndDialogs : public QObject {
public:
    struct Controls {
        QAction& configuration;
        QMenu& helpMenu;
        QAction& helpIndex;
        QAction& helpSeparator;
        QAction& about;
    };
    HelpAndDialogs(const QString& helpFilePath, const Controls& controls, Settings& settings, ConfigWindow& window,
        const HandlerGuard& guard, QObject* parent);

    HelpSystem& help() { return *m_help; }
    bool helpAvailable() const;
    // What the configuration dialog changes in the main window.
    ConfigHost& configHost() { return m_configHost; }
    void setConfigForm(TConfigForm* form) { m_configForm = form; }
    void setAboutForm(TAboutForm* form) { m_aboutForm = form; }
    // What makes the dialogs above when one is first asked for.
    void setDialogsMaker(std::function<void()> make) { m_makeDialogs = std::move(make); }

private:
    void OptionsConfigurationClick();
    void HelpMenuClick();
    void HelpHelpindexClick();
    void HelpAboutClick();
    void makeDialogsIfDue();

    class ConfigAdapter : public ConfigHost {
    public:
        ConfigAdapter(HelpAndDialogs& owner, Settings& settings, ConfigWindow& window)
            : m_owner(owner)
            , m_settings(settings)
            , m_window(window)
        {
        }
        Settings& settings() override { return m_settings; }
        bool helpAvailable() const override { return m_owner.helpAvailable(); }
        std::string programDirectory() const override;
        void setListDirectory(const std::string& directory) override { m_window.setListDirectory(directory); }
        void BuildListMenu() override { m_window.BuildListMenu(); }
        void LoadTopic() override { m_window.LoadTopic(); }
        void setTopicFontSize(int points) override;
        void listFolderNotFound(const std::string& folder) override { m_window.listFolderNotFound(folder); }
        void setListCodePage(CodePage page) override;

    private:
        HelpAndDialogs& m_owner;
        Settings& m_settings;
        ConfigWindow& m_window;
    };

    Controls m_controls;
    HelpSystem* m_help;
    ConfigAdapter m_configHost;
    TConfigForm* m_configForm = nullptr;
    TAboutForm* m_aboutForm = nullptr;
    std::function<void()> m_makeDialogs; // until they are made
};

} // namespace tavo
