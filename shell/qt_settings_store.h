#pragma once

#include "shell/settings.h"

#include <QMap>
#include <QSettings>
#include <QString>

#include <optional>

namespace tavo {

// The settings in an INI file, sections [Layout] and [Config], every value
// a plain string. Text that is not UTF-8 (a list's name as the file system
// spells it) is kept in Qt's byte array form, which reads back as the same
// bytes; a byte array that is UTF-8 was not written by us and is data of
// another type.
class QtSettingsStore : public SettingsStore {
public:
    // Creates the file's folder, and the file itself, when missing.
    explicit QtSettingsStore(const QString& filePath = settingsFilePath());

    // $XDG_CONFIG_HOME (or ~/.config) + "/Merrowin/TAVO Viewer/1B.ini".
    static QString settingsFilePath();

    QString filePath() const { return settings_.fileName(); }

    // When the file holds a line that does not read as a section, a value or
    // a comment, the message that says which file and line: the values of
    // that line take their defaults, and the file is never written (it
    // would be written without them).
    std::optional<QString> damage() const { return damage_; }

    std::optional<Value> read(const std::string& section, const std::string& name) override;
    // Only noted: sync() puts the noted values into the file as it is then.
    bool write(const std::string& section, const std::string& name, const std::string& text) override;
    // Rereads the file and writes the noted values into it, leaving every
    // other value as the file holds it (another viewer may have saved since).
    // A file found damaged then is left as it is. A symbolic link at the
    // path is written through.
    void sync() override;

private:
    QSettings settings_;
    std::optional<QString> damage_;
    QMap<QString, QVariant> pending_;
};

// The number (from 1) of the first line of an INI file that the store
// cannot read back as it stands, 0 when there is none: a section line
// without its closing bracket, a line that is neither a section, a comment
// nor "name=value", a second unquoted '=' or a ';' in a value, a NUL byte,
// text that is not UTF-8.
int firstUnreadableIniLine(const QByteArray& bytes);

} // namespace tavo
