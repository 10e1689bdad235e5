#pragma once

#include "shell/settings.h"

#include <QSettings>
#include <QString>

namespace tavo {

// The settings in an INI file, sections [Layout] and [Config], every value
// a plain string.
class QtSettingsStore : public SettingsStore {
public:
    // Creates the file's folder, and the file itself, when missing.
    explicit QtSettingsStore(const QString& filePath = settingsFilePath());

    // $XDG_CONFIG_HOME (or ~/.config) + "/Merrowin/TAVO Viewer/1B.ini".
    static QString settingsFilePath();

    QString filePath() const { return settings_.fileName(); }

    std::optional<Value> read(const std::string& section, const std::string& name) override;
    bool write(const std::string& section, const std::string& name, const std::string& text) override;
    void sync() override;

private:
    QSettings settings_;
};

} // namespace tavo
