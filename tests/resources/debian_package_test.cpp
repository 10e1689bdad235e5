// The Debian package of the install, as dpkg and lintian see it. Everything
// is written inside the test's own folder: the package, and the scratch root
// it is installed into and removed from.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The exit code stays at -1 unless the process ended normally, so a program that could not start,
// crashed or ran out of time never looks like a success.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Blocks until the program ends, for at most 300000 ms, which is five minutes. Whatever was
// written to both streams is returned even on failure, so the tests can show it in their messages.
// An empty folder leaves the child in the test's own working directory.
Run run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    if (process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Gives an empty string when the program is not on the PATH, which callers test to decide on a
// skip.
QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

// Qt Test calls initTestCase first and the other slots in the order declared here, with the _data
// slot feeding the test of the same name. The tests share the one built package and do not need
// each other's results.
class DebianPackageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsTheInstall_data();
    void holdsTheInstall();
    void dependsOnItsLibraries();
    void installsAndRemovesInAScratchRoot();
    void lintianFindsNoError();
    void oneMaintainerEverywhere();

private:
    QTemporaryDir m_dir;
    // Set at the end of initTestCase and only read afterwards.
    QString m_package;
};

// Builds the package once for all the tests. A skip or failure here keeps the others from running,
// so they need not check that m_package is set.
void DebianPackageTest::initTestCase()
{
    if (tool("dpkg-deb").isEmpty() || tool("dpkg-shlibdeps").isEmpty())
        QSKIP("dpkg-deb or dpkg-shlibdeps is not installed (Debian dpkg-dev)");
    QVERIFY(m_dir.isValid());
    // cpack looks for its configuration in the current directory, hence the build folder as
    // working directory, while -B sends the package to the temporary one.
    const Run made = run(QStringLiteral(TAVO_CPACK), { "-G", "DEB", "-B", m_dir.path() }, QStringLiteral(TAVO_BINARY_DIR));
    QVERIFY2(made.exitCode == 0, made.out + made.err);
    const QStringList debs = QDir(m_dir.path()).entryList({ "tavoviewer_*.deb" }, QDir::Files);
    QCOMPARE(debs.size(), 1);
    m_package = m_dir.filePath(debs.first());
}

void DebianPackageTest::holdsTheInstall_data()
{
    QTest::addColumn<QString>("path");
    for (const char* path : { "./usr/bin/tavoviewer", "./usr/bin/tavolist", "./usr/share/tavoviewer/TAVOVIEW.HLP",
             "./usr/share/applications/com.merrowin.TavoViewer.desktop",
             "./usr/share/metainfo/com.merrowin.TavoViewer.metainfo.xml", "./usr/share/doc/tavoviewer/copyright",
             "./usr/share/mime/packages/tavoviewer.xml", "./usr/share/man/man1/tavoviewer.1.gz",
             "./usr/share/icons/hicolor/48x48/apps/tavoviewer.png" })
        QTest::newRow(path) << QString::fromLatin1(path);
}

void DebianPackageTest::holdsTheInstall()
{
    QFETCH(QString, path);
    const Run listed = run("dpkg-deb", { "--contents", m_package });
    QCOMPARE(listed.exitCode, 0);
    bool found = false;
    // The listing ends each line with the path. The space put before it makes the whole path
    // match, not just the tail of a longer one.
    for (const QByteArray& line : listed.out.split('\n'))
        found = found || line.endsWith(" " + path.toUtf8());
    QVERIFY2(found, listed.out);
    // Nothing of the build machine's paths.
    QVERIFY(!listed.out.contains("/home/") && !listed.out.contains("/work/"));
}

void DebianPackageTest::dependsOnItsLibraries()
{
    const Run depends = run("dpkg-deb", { "--field", m_package, "Depends" });
    QCOMPARE(depends.exitCode, 0);
    // dpkg-shlibdeps found them in the programs, with versions.
    for (const char* library : { "libc6 (>=", "libqt6widgets6 (>=", "libqt6core6 (>=", "libstdc++6 (>=" })
        QVERIFY2(depends.out.contains(library), depends.out);
    QVERIFY(depends.out.contains("qt6-qpa-plugins"));
    // Loaded when the first archive is read, so named by hand.
    QVERIFY(depends.out.contains("libarchive13"));
}

void DebianPackageTest::installsAndRemovesInAScratchRoot()
{
    const QString dpkg = tool("dpkg");
    if (dpkg.isEmpty())
        QSKIP("dpkg is not installed");
    const QString root = m_dir.filePath("root");
    const QString admin = root + "/var/lib/dpkg";
    QVERIFY(QDir().mkpath(admin + "/info") && QDir().mkpath(admin + "/updates"));
    // dpkg expects a status file in its database; an empty one means that no package is installed
    // yet.
    QFile status(admin + "/status");
    QVERIFY(status.open(QIODevice::WriteOnly));
    status.close();
    // The scratch root has none of the libraries: their absence is no fault here.
    const QStringList scratch = { "--root=" + root, "--admindir=" + admin, "--log=" + m_dir.filePath("dpkg.log"),
        "--force-not-root", "--force-depends", "--force-script-chrootless", "--no-triggers" };
    const Run installed = run(dpkg, scratch + QStringList { "--install", m_package });
    // Only this refusal is a skip. Any other non-zero exit fails on the check that follows.
    if (installed.exitCode != 0 && installed.err.contains("requested operation requires superuser"))
        QSKIP("dpkg refuses a scratch root here");
    QVERIFY2(installed.exitCode == 0, installed.out + installed.err);
    for (const char* file : { "/usr/bin/tavoviewer", "/usr/share/applications/com.merrowin.TavoViewer.desktop" })
        QVERIFY2(QFileInfo::exists(root + file), file);
    QVERIFY(QFileInfo(root + "/usr/bin/tavolist").isExecutable());

    // The same scratch options must come first, or dpkg would look for the package in the system's
    // own database. Purge takes the package name, not the path of the .deb.
    const Run removed = run(dpkg, scratch + QStringList { "--purge", "tavoviewer" });
    QVERIFY2(removed.exitCode == 0, removed.out + removed.err);
    // Two of these are directories: dpkg removes a directory only once it is empty, so a file left
    // behind in one would show up here.
    for (const char* gone : { "/usr/bin/tavoviewer", "/usr/bin/tavolist", "/usr/share/tavoviewer", "/usr/share/doc/tavoviewer",
             "/usr/share/metainfo/com.merrowin.TavoViewer.metainfo.xml" })
        QVERIFY2(!QFileInfo::exists(root + gone), gone);
}

void DebianPackageTest::lintianFindsNoError()
{
    const QString lintian = tool("lintian");
    if (lintian.isEmpty())
        QSKIP("lintian is not installed (Debian lintian)");
    // A limit of 0 prints every occurrence of a tag instead of cutting the list short.
    const Run checked = run(lintian, { "--tag-display-limit", "0", "--allow-root", m_package });
    // A tag is not lintian's own failure, which says so on standard error.
    QVERIFY2(checked.exitCode >= 0 && !checked.err.contains("error"), checked.err);
    QByteArrayList errors;
    for (const QByteArray& line : checked.out.split('\n')) {
        // A line starting with "E: " is collected and fails the test, while one starting with "W:
        // " is only logged.
        if (line.startsWith("E: "))
            errors << line;
        else if (!line.isEmpty())
            qInfo("%s", line.constData());
    }
    QVERIFY2(errors.isEmpty(), errors.join('\n'));
}

// The control file and the change log name the configured maintainer.
void DebianPackageTest::oneMaintainerEverywhere()
{
    // Asked for a single field, dpkg-deb prints the bare value and a newline, which trimmed()
    // drops before the comparison.
    const Run maintainer = run("dpkg-deb", { "--field", m_package, "Maintainer" });
    QCOMPARE(maintainer.exitCode, 0);
    QCOMPARE(maintainer.out.trimmed(), QByteArray(TAVO_PACKAGE_CONTACT));
    const QString unpacked = m_dir.filePath("unpacked");
    QCOMPARE(run("dpkg-deb", { "--extract", m_package, unpacked }).exitCode, 0);
    const Run changelog = run("gzip", { "-dc", unpacked + "/usr/share/doc/tavoviewer/changelog.gz" });
    QCOMPARE(changelog.exitCode, 0);
    // A Debian change log entry closes with a line of space, two dashes, space, maintainer, two
    // spaces and date. The contact macro must be a string literal, since it is joined to its
    // neighbours at compile time.
    QVERIFY2(changelog.out.contains("\n -- " TAVO_PACKAGE_CONTACT "  "), changelog.out);
    QVERIFY(!changelog.out.contains("@TAVO"));
}

// Needs no display, as the tests only run other programs and look at files.
QTEST_GUILESS_MAIN(DebianPackageTest)
#include "debian_package_test.moc"
