#pragma once

#include "fulltext/search_all_host.h"

#include <QObject>
#include <QString>

namespace tavo {

class ListSession;
class SettingsStore;
struct Settings;
class TopicsGrid;

// The main window as the search of all topics sees it, made of the parts
// it asks (main_window_search_all.cpp). A child of the controller it
// answers, so that it lasts as long as that does.
class SearchAllWindowHost : public QObject, public SearchAllHost {
public:
    // The window's list folder (`listDirectory`, ending in '/') and settings
    // are read when asked: the configuration dialog may change them.
    SearchAllWindowHost(QMainWindow& window, QMenu& searchMenu, ListSession& session, TopicsGrid& grid, SettingsStore& store,
        const Settings& settings, const QString& listDirectory);

    QMainWindow& window() override { return m_window; }
    QMenu& searchMenu() override { return m_searchMenu; }
    SharedSearchedList openList() const override;
    FolderLists& folderLists() override;
    std::string listFolder() const override;
    void focusTopicsGrid() override;
    void keepCurrentTopicInView() override;
    std::optional<std::string> readSetting(const std::string& name) override;
    void writeSetting(const std::string& name, const std::string& value) override;

private:
    QMainWindow& m_window;
    QMenu& m_searchMenu;
    ListSession& m_session;
    TopicsGrid& m_grid;
    SettingsStore& m_store;
    const Settings& m_settings;
    const QString& m_listDirectory;
};

} // namespace tavo
