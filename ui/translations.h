#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace tavo {

// The folder of the program's own translations: `translations` beside the
// program (the build's), else the installed data folder's.
QString translationsFolderFor(const QString& programDir);

// Loads and installs, for the user's languages in order, Qt's own texts
// (qtbase_*.qm of Qt's translations folder) and the program's
// (tavoviewer_*.qm of `folder`), so that the dialogs Qt builds speak the
// same language as the windows. A language without a file stays English.
// The translators belong to `app`. Returns whether ours was found.
bool installTranslations(QCoreApplication& app, const QString& folder, const QLocale& locale = QLocale());

} // namespace tavo
