// The about box with version resources given by the test.

#include "forms/about_window.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace tavo;

// Checks the about box against version resources built in the test and against the program's own.
// Every test makes its own form on the stack, and where it gives a resource it does so before
// show(), then reads the labels once the form has been shown. Two tests show the same form twice,
// because the second show has work of its own: it reads the new resource and centres the window
// again. The layout test also follows the Ok button through to the dialog's result.
class AboutFormTest : public QObject {
    Q_OBJECT
private slots:
    void labelsFromTheResource_data()
    {
        QTest::addColumn<QStringList>("keysAndValues");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("copyright");
        QTest::addColumn<QString>("comments");
        // clang-format off
        QTest::newRow("all keys") << QStringList { "FileVersion", "3.1.4.1", "EngineeringVersion", " rc1",
            // clang-format on
            "LegalCopyright", "Copyright (C) Someone", "Comments", "Just a test" }
                                  << "Version 3.1 rc1"
                                  << "Copyright (C) Someone"
                                  << "Just a test";
        // clang-format off
        QTest::newRow("one point") << QStringList { "FileVersion", "3.1" } << "Version 3." << "" << "";
        QTest::newRow("no point, engineering") << QStringList { "FileVersion", "3", "EngineeringVersion", "b" }
                                               << "Version b" << "" << "";
        // A table without FileVersion leaves the version label empty; the error text is for a
        // resource with no table, as noVersionInformation() shows.
        QTest::newRow("latin 1 text") << QStringList { "LegalCopyright", QString::fromLatin1("\xA9 M\xFC" "ller") } << "" << "© Müller" << "";
        // clang-format on
    }
    void labelsFromTheResource()
    {
        QFETCH(QStringList, keysAndValues);
        QFETCH(QString, version);
        QFETCH(QString, copyright);
        QFETCH(QString, comments);
        VersionStringTable table { "040904E4", {} };
        // Keys stand at even places and values at odd ones. The values go in as Latin-1 bytes, so
        // © is the single byte A9; as UTF-8 it would be two bytes and the "latin 1 text" row would
        // test something else.
        for (int i = 0; i + 1 < keysAndValues.size(); i += 2)
            table.strings.emplace_back(keysAndValues[i].toStdString(), keysAndValues[i + 1].toLatin1().toStdString());
        const VersionResource resource { table };

        TAboutForm form;
        form.setVersionResource(resource);
        form.show();
        QCOMPARE(form.Version->text(), version);
        QCOMPARE(form.Copyright->text(), copyright);
        QCOMPARE(form.Comments->text(), comments);
        QCOMPARE(form.Title->text(), QString("TAVO Viewer"));
        QVERIFY(form.Title->font().bold());
        QVERIFY(!form.ProgramIcon->pixmap().isNull());
    }

    void noVersionInformation()
    {
        const VersionResource full { { "040904E4", { { "LegalCopyright", "Kept" }, { "Comments", "Also kept" } } } };
        const VersionResource none;
        TAboutForm form;
        form.setVersionResource(full);
        form.show();
        form.hide();
        // The form is hidden first, so the next show() is a new showing that has to look at the
        // empty resource.
        form.setVersionResource(none);
        form.show();
        QCOMPARE(form.Version->text(), QString("Unable to retrieve program info !"));
        // Only the version label reports the failure. The other two keep what the first show put
        // there.
        QCOMPARE(form.Copyright->text(), QString("Kept"));
        QCOMPARE(form.Comments->text(), QString("Also kept"));
        QVERIFY(!form.ProgramIcon->pixmap().isNull());
    }

    void theProgramsOwnVersion()
    {
        TAboutForm form;
        form.show();
        // No resource is given here, so the texts are the program's own. Only the start of the
        // version is fixed, which lets the later digits change.
        QVERIFY(form.Version->text().startsWith("Version 1."));
        QVERIFY(!form.Copyright->text().isEmpty());
        QVERIFY(!form.Comments->text().isEmpty());
    }

    void layoutAndOk()
    {
        TAboutForm form;
        QCOMPARE(form.windowTitle(), QString("About"));
        QCOMPARE(form.size(), QSize(288, 120));
        // The button ends at 220 + 57 = 277 of 288 across and at 88 + 23 = 111 of 120 down.
        QCOMPARE(form.OkButton->geometry(), QRect(220, 88, 57, 23));
        QCOMPARE(form.OkButton->text(), QString("&Ok"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.OkButton, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        // show() doesn't block as exec() would, so the result is read from the form after the
        // click has closed it.
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void centredEachTime()
    {
        TAboutForm form;
        form.show();
        // Moved off centre on purpose: the second show passes only if it centres the form again.
        form.move(3, 4);
        form.hide();
        form.show();
        const QRect screen = form.screen()->geometry();
        const QRect frame = form.frameGeometry();
        // Each half is rounded down by itself. With a screen 800 wide and a frame of 289 that is
        // 400 - 144 = 256, while halving the difference, 511 / 2, would give 255.
        QCOMPARE(frame.left(), screen.width() / 2 - frame.width() / 2);
        QCOMPARE(frame.top(), screen.height() / 2 - frame.height() / 2);
    }
};

QTEST_MAIN(AboutFormTest)
#include "about_window_test.moc"
