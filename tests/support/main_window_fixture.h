#pragma once

// Shared by the main-window tests: a private settings folder and list folder
// per test, list files written byte for byte, the real windows started
// offscreen, and views of what the user sees.

#include "forms/application_windows.h"
#include "forms/busy_message_window.h"
#include "forms/main_window.h"
#include "help/help_system.h"
#include "support/list_files.h"
#include "support/scripted_dialogs.h"
#include "view/topic_colours.h"
#include "view/topic_pane.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace forms {

using support::indexLine;
using support::joinLines;
using support::kCrLf;
using support::modeOf;
using support::mtimeOf;
using support::separator;
using support::setMtime;

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small list: the header, an information topic, two BIOS topics and a DOS
// topic. Its records: [List Info], Admin, 1000, 2100, 1001.
inline QByteArray sampleList(const QByteArray& end = kCrLf)
{
    // clang-format off
    return joinLines({
                         "Header line of the list",
                         separator('!', "Admin"),
                         "Admin: not a label, the title is empty",
                         separator('B', "1000"),
                         "INT 10 - VIDEO - SET MODE",
                         "\tAH = 00h",
                         "Return: nothing",
                         "Desc: sets the mode",
                         "Note two: words here",
                         ":colon first",
                         separator('D', "2100"),
                         "INT 21 - DOS - PRINT",
                         "Some text",
                         separator('B', "1001"),
                         "INT 10 - VIDEO - CURSOR",
                         "Return: cursor position",
                     },
        // clang-format on
        end);
}

inline const QStringList kSampleIds { "[List Info]", "Admin", "1000", "2100", "1001" };

// Per character of each pane line: 'B' bold, 'U' underlined, '.' plain, all
// in their proper colour; a lower-case letter or '?' marks a format in the
// wrong colour (the heading's or a label's for B and U, the text's for plain).
inline QChar formatMaskOf(const QTextCharFormat& f, const QPalette& palette)
{
    const tavo::TopicColours colours = tavo::topicColours(palette);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const bool bold = f.fontWeight() >= QFont::Bold;
    const bool underline = f.fontUnderline();
    const QColor shown = f.foreground().style() == Qt::NoBrush ? text : f.foreground().color();
    QChar c = bold && underline ? QChar('X') : bold ? QChar('B') : underline ? QChar('U') : QChar('.');
    if (c == '.' && shown != text)
        c = '?';
    else if (c != '.' && shown != (bold ? colours.title : colours.label))
        c = c.toLower();
    return c;
}

inline QStringList formatMasks(const tavo::TopicPane& pane)
{
    QStringList masks;
    for (int piece = 0; piece < pane.pieceCount(); ++piece) {
        const int start = pane.pieceStart(piece);
        QString mask;
        for (qsizetype i = 0; i < pane.pieceText(piece).size(); ++i)
            mask += formatMaskOf(pane.formatAt(start + int(i)), pane.palette());
        masks << mask;
    }
    return masks;
}

// The same of a printed copy, shown in a pane of that palette.
inline QStringList formatMasks(const QTextDocument& document, const QPalette& palette)
{
    QStringList masks;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        QString mask;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            mask += QString(it.fragment().length(), formatMaskOf(it.fragment().charFormat(), palette));
        masks << mask;
    }
    return masks;
}

// What a line of `length` characters should look like.
inline QString mask(int bold, int underline, int plain)
{
    return QString(bold, 'B') + QString(underline, 'U') + QString(plain, '.');
}

inline QStringList plainMasks(const QString& text)
{
    QStringList masks;
    for (const QString& line : text.split('\n'))
        masks << QString(line.size(), '.');
    return masks;
}

// A settings folder and a list folder of its own per test. Construct it in
// init() and destroy it in cleanup(): the program moves the current directory.
class Session {
public:
    Session()
        : m_savedCwd(QDir::currentPath())
    {
        QVERIFY(m_config.isValid());
        QVERIFY(m_lists.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_config.path() + "/cache"));
    }
    ~Session()
    {
        windows.reset();
        QDir::setCurrent(m_savedCwd);
    }

    QString listDir() const { return m_lists.path(); }
    QString listPath(const QString& name) const { return m_lists.path() + '/' + name; }
    QString iniPath() const { return m_config.path() + "/Merrowin/TAVO Viewer/1B.ini"; }

    void writeIni(const QByteArray& text) { writeFile(iniPath(), text); }
    // A file where the program's cache folder would be: no index can be kept there.
    void blockCacheFolder()
    {
        QDir().mkpath(m_config.path() + "/cache");
        writeFile(m_config.path() + "/cache/tavoviewer", "not a folder");
    }
    QByteArray iniBytes() const { return readFile(iniPath()); }
    // A fresh reader, so that nothing cached by the program is seen.
    QVariant iniValue(const QString& key) const
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        return ini.value(key);
    }
    bool iniContains(const QString& key) const
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        return ini.contains(key);
    }

    // Creates the five windows, shows the main one as the program entry
    // does, and lets the start-up timer fire.
    TMainForm& start(const QStringList& arguments = {})
    {
        windows = std::make_unique<ApplicationWindows>(arguments, dialogs, helpFile);
        windows->MainForm->show();
        if (!QTest::qWaitForWindowExposed(windows->MainForm.get()))
            qWarning("main window not exposed");
        // The start-up timer is started by the first showing and stops as it fires.
        QTimer* timer = windows->MainForm->Timer;
        if (!QTest::qWaitFor([timer] { return !timer->isActive(); }))
            qWarning("start-up timer did not fire");
        reactivate();
        return *windows->MainForm;
    }

    void reactivate();

    TMainForm& form() { return *windows->MainForm; }

    ScriptedDialogs dialogs;
    std::unique_ptr<ApplicationWindows> windows;
    // The help file the program looks for; by default the one beside the test.
    QString helpFile = tavo::HelpSystem::defaultHelpFilePath();

private:
    QString m_savedCwd;
    QTemporaryDir m_config;
    QTemporaryDir m_lists;
};

// The offscreen platform leaves a hidden busy window active, where a window
// manager would hand the activation back to the main window.
inline void reactivate(QWidget& window)
{
    // Pending activations arrive first: the busy window's, then ours.
    const auto settled = [&] { return QApplication::activeWindow() == &window && QApplication::activeModalWidget() == nullptr; };
    if (QTest::qWaitFor(settled, 10))
        return;
    window.activateWindow();
    // Not qWaitForWindowActive: a window counts as active while its busy
    // window is.
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
        qWarning("main window not active again");
}

inline void Session::reactivate()
{
    forms::reactivate(*windows->MainForm);
}

template <typename T>
T* control(TMainForm& form, const char* name)
{
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control named %s", name);
    return found;
}

inline QTableView* grid(TMainForm& form)
{
    return control<QTableView>(form, "TopicsStringGrid");
}
inline tavo::TopicPane* pane(TMainForm& form)
{
    return control<tavo::TopicPane>(form, "CurrentTopic");
}

// The identifiers shown in the topics grid, row by row.
inline QStringList gridIdentifiers(TMainForm& form)
{
    QStringList ids;
    QAbstractItemModel* model = grid(form)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 0).data().toString();
    return ids;
}

inline QMenu* listMenu(TMainForm& form)
{
    return control<QMenu>(form, "ListMenu");
}

// The captions of the checked List menu entries.
inline QStringList checkedEntries(TMainForm& form)
{
    QStringList entries;
    for (QAction* action : listMenu(form)->actions())
        if (action->isChecked())
            entries << action->text();
    return entries;
}

inline void clickRow(TMainForm& form, int row)
{
    QTableView* view = grid(form);
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

} // namespace forms
