/*
 * Chooses the folder that holds the program's translation files and installs translators for a
 * locale. Both installs go through one helper that loads a file before installing it; Qt's own
 * texts come first, then the program's, and the caller learns only how the second went.
 */
#include "ui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavo {

QString translationsFolderFor(const QString& programDir)
{
    const QString beside = programDir + QStringLiteral("/translations");
    if (QFileInfo(beside).isDir())
        return beside;
    // The macro's folder is joined on as a path relative to the program's; cleanPath then folds
    // any ".." in it.
    return QDir::cleanPath(programDir + '/' + QStringLiteral(TAVO_INSTALLED_DATA_DIR) + QStringLiteral("/translations"));
}

namespace {

bool install(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& folder)
{
    // Installing takes no ownership, so `app` as parent keeps the translator alive while it is in
    // use.
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool installTranslations(QCoreApplication& app, const QString& folder, const QLocale& locale)
{
    // English is the texts as written; an English user gets no German
    // from a later language of the list.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;
    install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return install(app, locale, QStringLiteral("tavoviewer"), folder);
}

} // namespace tavo
