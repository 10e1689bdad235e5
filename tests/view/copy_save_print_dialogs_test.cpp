// The real save dialog behind the seam: what it offers before the user acts.

#include "ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

class CopySavePrintDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void saveDialogOffersNameFiltersAndAsksBeforeReplacing();
    void acceptedSaveDialogGivesThePath();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
};

void CopySavePrintDialogsTest::initTestCase()
{
    // Qt's file dialog keeps its last folder in the user's settings: here
    // they are the test's own.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // No folder is given: the first dialog of a run opens in the current directory.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

namespace {

// Runs `inspect` on the file dialog once it is open, then closes it as `accept` says.
void whenDialogOpens(std::function<void(QFileDialog&)> inspect, bool accept)
{
    // A zero timer fires once the dialog's event loop runs. The lambda copies its arguments
    // because this function has returned by then.
    QTimer::singleShot(0, [inspect, accept] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        inspect(*dialog);
        // QFileDialog::accept is protected while QDialog's is public. The cast only gets past
        // that; the call is virtual and still runs the file dialog's own version.
        if (accept)
            static_cast<QDialog*>(dialog)->accept();
        else
            dialog->reject();
    });
}

} // namespace

void CopySavePrintDialogsTest::saveDialogOffersNameFiltersAndAsksBeforeReplacing()
{
    const QTemporaryDir& dir = m_dir;
    bool inspected = false;
    whenDialogOpens(
        [&](QFileDialog& dialog) {
            inspected = true;
            QCOMPARE(dialog.windowTitle(), QString("Save topic"));
            QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
            // The saving asks itself, naming a link's target.
            QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog.defaultSuffix(), QString());
            QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            QCOMPARE(dialog.nameFilters().size(), 2);
            QVERIFY(dialog.nameFilters().at(0).startsWith("Textfiles (*.txt)"));
            QVERIFY(dialog.nameFilters().at(1).startsWith("All files (*.*)"));
            QVERIFY(dialog.selectedNameFilter().startsWith("Textfiles"));
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            QCOMPARE(name->text(), QString("0A11.txt"));
        },
        false);
    tavo::QtDialogs dialogs;
    const QString chosen = dialogs.getSaveFileName(nullptr, "Save topic", "Textfiles (*.txt)|*.txt|All files (*.*)|*.*",
        "0A11.txt");
    QVERIFY(inspected);
    QCOMPARE(chosen, QString());
}

void CopySavePrintDialogsTest::acceptedSaveDialogGivesThePath()
{
    const QTemporaryDir& dir = m_dir;
    whenDialogOpens([](QFileDialog&) {}, true);
    tavo::QtDialogs dialogs;
    const QString chosen = dialogs.getSaveFileName(nullptr, "Save topic", "Textfiles (*.txt)|*.txt|All files (*.*)|*.*", "0.txt");
    QCOMPARE(QFileInfo(chosen).absoluteFilePath(), QDir(dir.path()).absoluteFilePath("0.txt"));
}

QTEST_MAIN(CopySavePrintDialogsTest)
#include "copy_save_print_dialogs_test.moc"
