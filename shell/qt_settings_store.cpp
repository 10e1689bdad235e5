#include "shell/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavo {

namespace {

// The folder must exist before QSettings first looks at the file.
QString withFolder(const QString& filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    return filePath;
}

QString keyOf(const std::string& section, const std::string& name)
{
    return QString::fromUtf8(section) + u'/' + QString::fromUtf8(name);
}

} // namespace

QtSettingsStore::QtSettingsStore(const QString& filePath)
    : settings_(withFolder(filePath), QSettings::IniFormat)
{
    // A first start leaves an empty store behind.
    if (!QFileInfo::exists(filePath)) {
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
}

QString QtSettingsStore::settingsFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Merrowin/TAVO Viewer/1B.ini");
}

std::optional<SettingsStore::Value> QtSettingsStore::read(const std::string& section, const std::string& name)
{
    const QString key = keyOf(section, name);
    if (!settings_.contains(key))
        return std::nullopt;
    // Lists (an unquoted comma), @ByteArray and @Variant values, including
    // those that fail to decode, are data of another type.
    const QVariant value = settings_.value(key);
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return Value{false, {}};
    return Value{true, value.toString().toStdString()};
}

bool QtSettingsStore::write(const std::string& section, const std::string& name, const std::string& text)
{
    if (!settings_.isWritable())
        return false;
    settings_.setValue(keyOf(section, name), QString::fromUtf8(text));
    // The file is written once, by sync(); a file that cannot be written is
    // refused at the first value already.
    return settings_.isWritable() && settings_.status() == QSettings::NoError;
}

void QtSettingsStore::sync()
{
    settings_.sync();
}

} // namespace tavo
