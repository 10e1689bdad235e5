#include "shell/qt_settings_store.h"

#include <QCoreApplication>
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

QByteArrayView trimmed(QByteArrayView line)
{
    while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t'))
        line = line.sliced(1);
    while (!line.isEmpty() && (line.back() == ' ' || line.back() == '\t'))
        line.chop(1);
    return line;
}

// The value part as QSettings writes it: what would end or split it (a
// comment, another '=', a line continued by a last backslash) is quoted
// or escaped.
bool valueReads(QByteArrayView value)
{
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\') {
            if (++i == value.size())
                return false;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '=' || c == ';')) {
            return false;
        }
    }
    return true;
}

bool lineReads(QByteArrayView line)
{
    if (line.contains('\0') || !line.isValidUtf8())
        return false;
    line = trimmed(line);
    if (line.isEmpty() || line.front() == ';')
        return true;
    if (line.front() == '[')
        return line.back() == ']';
    const qsizetype equals = line.indexOf('=');
    return equals > 0 && !trimmed(line.first(equals)).isEmpty() && valueReads(line.sliced(equals + 1));
}

std::optional<QString> damageOf(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt; // nothing read, nothing lost
    const int line = firstUnreadableIniLine(file.readAll());
    if (line == 0)
        return std::nullopt;
    return QCoreApplication::translate("tavo::QtSettingsStore",
        "The settings file \"%1\" cannot be read at line %2. Defaults stand in for what "
        "could not be read, and the file will not be written at exit.")
        .arg(QDir::toNativeSeparators(filePath))
        .arg(line);
}

} // namespace

int firstUnreadableIniLine(const QByteArray& bytes)
{
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    int number = 1;
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r')
            ++end;
        if (!lineReads(rest.first(end)))
            return number;
        if (end < rest.size() && rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n')
            ++end;
        rest = end < rest.size() ? rest.sliced(end + 1) : QByteArrayView();
        ++number;
    }
    return 0;
}

QtSettingsStore::QtSettingsStore(const QString& filePath)
    : settings_(withFolder(filePath), QSettings::IniFormat)
{
    // A first start leaves an empty store behind.
    if (!QFileInfo::exists(filePath)) {
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    damage_ = damageOf(filePath);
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
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        if (!QByteArrayView(bytes).isValidUtf8())
            return Value { true, bytes.toStdString() };
    }
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return Value { false, {} };
    return Value { true, value.toString().toStdString() };
}

bool QtSettingsStore::write(const std::string& section, const std::string& name, const std::string& text)
{
    // A damaged file was reported at start-up and is left alone.
    if (damage_)
        return true;
    // A file that cannot be written is refused at the first value already.
    if (!settings_.isWritable())
        return false;
    const QByteArrayView bytes(text.data(), qsizetype(text.size()));
    pending_.insert(keyOf(section, name),
        bytes.isValidUtf8() ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes.toByteArray()));
    return true;
}

void QtSettingsStore::sync()
{
    if (damage_ || pending_.isEmpty())
        return;
    const QMap<QString, QVariant> values = std::exchange(pending_, {});
    if (damageOf(settings_.fileName()))
        return;
    // QSettings rereads a file changed since it read it and writes only the
    // values set here into it.
    for (auto it = values.begin(); it != values.end(); ++it)
        settings_.setValue(it.key(), it.value());
    settings_.sync();
}

} // namespace tavo
