/*
 * Implements the dialog's host interface in memory. What the dialog reads comes from plain fields
 * that a test fills in first, and what it does to the host is appended to a vector or counted, so
 * a test can check afterwards which calls came, how often, in what order of values.
 */
#pragma once

#include "shell/config_host.h"

#include <string>
#include <vector>

// The main window as the configuration dialog sees it, recording what "Ok" did.
class FakeConfigHost : public tavo::ConfigHost {
public:
    tavo::Settings values;
    bool help = true;
    std::string programDir;

    std::vector<std::string> listDirectories;
    int listMenuBuilds = 0;
    int topicLoads = 0;
    std::vector<int> fontSizes;
    std::vector<std::string> foldersNotFound;
    std::vector<tavo::CodePage> codePages;

    // Hands out the field itself, so what is written through the reference shows up in values.
    tavo::Settings& settings() override { return values; }
    bool helpAvailable() const override { return help; }
    std::string programDirectory() const override { return programDir; }
    void setListDirectory(const std::string& directory) override { listDirectories.push_back(directory); }
    void BuildListMenu() override { ++listMenuBuilds; }
    void LoadTopic() override { ++topicLoads; }
    void setTopicFontSize(int points) override { fontSizes.push_back(points); }
    void listFolderNotFound(const std::string& folder) override { foldersNotFound.push_back(folder); }
    void setListCodePage(tavo::CodePage page) override { codePages.push_back(page); }
};
