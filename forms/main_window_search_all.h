#pragma once

#include "forms/main_window.h"
#include "fulltext/search_all_host.h"

// The main window as the search of all topics sees it (main_window_search_all.cpp).
class TMainForm::SearchAllAdapter : public tavo::SearchAllHost {
public:
    explicit SearchAllAdapter(TMainForm& form)
        : m_form(form)
    {
    }

    QMainWindow& window() override { return m_form; }
    QMenu& searchMenu() override { return *m_form.SearchMenu; }
    tavo::SharedSearchedList openList() const override;
    tavo::FolderLists& folderLists() override { return m_form.m_session.folderLists(); }
    // The open list as a search sees it, made when it opens.
    void listOpened();
    std::string listFolder() const override;
    bool showTopicAt(const std::string& listPath, std::uint32_t offset) override;
    void markShownTopicText(std::uint32_t line, std::uint32_t column, std::uint32_t length) override;
    void focusTopicsGrid() override;
    void keepCurrentTopicInView() override;
    std::optional<std::string> readSetting(const std::string& name) override;
    void writeSetting(const std::string& name, const std::string& value) override;

private:
    TMainForm& m_form;
    tavo::SharedSearchedList m_openList;
};
