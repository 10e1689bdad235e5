// What the status bar says of a link: the list's file name as the file
// system spells it (UTF-8 here), the topic's texts in the lists' code page.

#include "links/link_description.h"
#include "text/list_text_qstring.h"

#include <QTest>

using tavo::LinkResolution;

class LinkDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void describes_data();
    void describes();
};

void LinkDescriptionTest::describes_data()
{
    // The status travels through the data table as an int, which needs no metatype registration of
    // the enum, and is cast back before use.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("said");
    using Status = LinkResolution::Status;
    // clang-format off
    QTest::newRow("resolved") << int(Status::Resolved) << QByteArray("INT 21") << QString::fromUtf8("für Ärzte.lst: 21  \xc3\xa4nderung");
    QTest::newRow("no list") << int(Status::NoList) << QByteArray("x") << QString::fromUtf8("für Ärzte.lst is not in the list folder");
    QTest::newRow("unreadable") << int(Status::Unreadable) << QByteArray("x") << QString::fromUtf8("für Ärzte.lst cannot be read");
    QTest::newRow("no topic") << int(Status::NoTopic) << QByteArray("INT 56") << QString::fromUtf8("No topic in für Ärzte.lst for INT 56");
    QTest::newRow("no table") << int(Status::NoTable) << QByteArray("#01234") << QString::fromUtf8("No table in für Ärzte.lst for #01234");
    // Byte 0x84 is "ä" in code page 437. Taken as UTF-8 it would be invalid, so this row fails if
    // the target is decoded like the file name.
    QTest::newRow("unparsed, in the code page") << int(Status::Unparsed) << QByteArray("\x84x")
                                                << QString::fromUtf8("\"äx\" is not a reference");
    QTest::newRow("no interrupt") << int(Status::NoInterrupt) << QByteArray("INT 99") << QString("\"INT 99\" names no interrupt here");
    // clang-format on
}

void LinkDescriptionTest::describes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, target);
    QFETCH(QString, said);
    // The code page is set for the program as a whole and not passed to describeLink(), so it has
    // to be set before the call.
    tavo::setListCodePage(tavo::CodePage::Dos437);
    LinkResolution resolution;
    resolution.status = LinkResolution::Status(status);
    // The same path is filled in for every row, so the rows whose text names no list also show
    // that it is left out there.
    resolution.listPath = "/lists/f\xc3\xbcr \xc3\x84rzte.lst";
    resolution.identifier = "21";
    // The escape ends before "n", which is no hex digit; a letter from a to f in that place would
    // be read as part of the byte.
    resolution.title = "\x84nderung"; // code page 437
    QCOMPARE(tavo::describeLink(resolution, target.toStdString()), said);
}

QTEST_GUILESS_MAIN(LinkDescriptionTest)
#include "link_description_test.moc"
