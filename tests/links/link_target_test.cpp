/*
 * Checks how the text of a link becomes a lookup key, and how links are found inside a topic.
 * parseLinkTarget() turns one target into a pattern, a table number or a quoted word;
 * parseGoToText() also takes short forms such as 21/4C; withInterrupt() fills in an interrupt the
 * target leaves out. topicReferences() cuts candidate texts out of a topic, and the last test
 * hands such texts on to parseLinkTarget(). The other four tests are pairs: a _data function lists
 * rows and its partner runs once per row.
 */
#include "links/link_target.h"
#include "links/topic_references.h"

#include <QTest>

#include <string>

using namespace tavo;

class LinkTargetTest : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void goToShorthands_data();
    void goToShorthands();
    void interruptFromTheTopic_data();
    void interruptFromTheTopic();
    void references_data();
    void references();
    void damagedLinesCostTheirLength();
};

// An interrupt pattern has twelve places: two for the interrupt, four for AX, two for a second
// register's name and four for its value. Places the target leaves open hold ?, so INT 21/AH=4Ch
// gives 214C and eight of them.
void LinkTargetTest::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("pattern"); // or the table, for a table reference
    QTest::addColumn<QString>("word");

    // clang-format off
    QTest::newRow("int ah") << "INT 21/AH=4Ch" << true << "214C????????" << "";
    QTest::newRow("int ax") << "INT 2F/AX=1600h" << true << "2F1600??????" << "";
    QTest::newRow("int ax bx") << "INT 10/AX=4F02h/BX=0001h" << true << "104F02BX0001" << "";
    QTest::newRow("int bl") << "INT 10/AH=12h/BL=10h" << true << "1012??BL10??" << "";
    QTest::newRow("int only with word") << "INT 03\"CPU\"" << true << "03??????????" << "CPU";
    // Without INT the first two places stay open; interruptFromTheTopic() shows how they are
    // filled later.
    QTest::newRow("ah alone") << "AH=4Ch" << true << "??4C????????" << "";
    QTest::newRow("ax sf") << "AX=B10Ah/SF=8086h" << true << "??B10ASF8086" << "";
    QTest::newRow("sf two digits") << "INT 1A/AX=B10Ah/SF=01h" << true << "1AB10ASF01??" << "";
    QTest::newRow("lower case") << "int 21/ah=4ch" << true << "214C????????" << "";
    QTest::newRow("blanks around") << "  INT 21/AH=4Ch  " << true << "214C????????" << "";
    // A port key is P and two four-digit fields. A single port leaves the second field open, while
    // a range fills both, as in the next row.
    QTest::newRow("port word") << "PORT 00E1h\"STB\"" << true << "P00E1????" << "STB";
    QTest::newRow("port range") << "PORT 0060h-0064h" << true << "P00600064" << "";
    QTest::newRow("mem") << "MEM 0040h:0017h" << true << "M00400017" << "";
    QTest::newRow("cmos") << "CMOS 10h" << true << "R10" << "";
    // The end of a CMOS range is left out of the key, yet it must still be hex: 2Gh in the next
    // row refuses the whole target.
    QTest::newRow("cmos range") << "CMOS 2Eh-2Fh" << true << "R2E" << "";
    QTest::newRow("cmos range, bad end") << "CMOS 2Eh-2Gh" << false << "" << "";
    QTest::newRow("msr") << "MSR 00000010h" << true << "S00000010" << "";
    QTest::newRow("i2c") << "I2C 0Dh" << true << "I0D" << "";
    QTest::newRow("i2c sub-address") << "I2C 9Ch/0Dh" << true << "I9C0D" << "";
    // The key keeps 86 and 28. The third number is checked but dropped: 19h leaves no trace, while
    // 1G9h below is refused.
    QTest::newRow("i2c value") << "I2C 86h/28h/19h" << true << "I8628" << "";
    QTest::newRow("i2c chip") << "I2C 8Ah/03h\"TDA8366\"" << true << "I8A03" << "TDA8366";
    QTest::newRow("i2c bad value") << "I2C 86h/28h/1G9h" << false << "" << "";
    QTest::newRow("mem linear") << "MEM FEC00000h" << true << "MFEC00000" << "";
    // A linear address is padded on the left to eight digits, so F0000 becomes 000F0000. Nine
    // digits, in the next row, do not fit.
    QTest::newRow("mem linear, short") << "MEM F0000h" << true << "M000F0000" << "";
    QTest::newRow("mem linear too long") << "MEM 1FEC00000h" << false << "" << "";
    QTest::newRow("port by configuration") << "PORT xxxxh\"Adaptec AIC-78xx\"" << true << "PXXXX????" << "Adaptec AIC-78xx";
    QTest::newRow("msr range") << "MSR 00000200h-0000020Fh" << true << "S00000200" << "";
    QTest::newRow("call") << "CALL C000h:0068h" << true << "@C0000068" << "";
    QTest::newRow("far call variable") << "@xxxxh:xxxxh\"Plug-and-Play\"" << true << "@XXXXXXXX" << "Plug-and-Play";
    // An opcode has no pattern; its quoted name comes back in word.
    QTest::newRow("opcode") << "OPCODE \"AAD\"" << true << "" << "AAD";
    QTest::newRow("table") << "#01234" << true << "01234" << "";
    QTest::newRow("letter table") << "#P0123" << true << "P0123" << "";
    QTest::newRow("table at") << "#00602 at INT 16/AX=6F07h" << true << "00602" << "";
    // clang-format on

    // clang-format off
    QTest::newRow("hex too long") << "INT 21/AH=14Ch" << false << "" << "";
    QTest::newRow("not hex") << "INT 2G/AH=4Ch" << false << "" << "";
    QTest::newRow("unknown register") << "INT 21/QQ=4Ch" << false << "" << "";
    QTest::newRow("unbalanced quote") << "INT 03\"CPU" << false << "" << "";
    QTest::newRow("hash letters") << "#ABCDE" << false << "" << "";
    QTest::newRow("short table") << "#0123" << false << "" << "";
    QTest::newRow("long table") << "#012345" << false << "" << "";
    // A target must use up the whole text, so running text has to be cut to size by
    // topicReferences() first.
    QTest::newRow("trailing text") << "INT 21/AH=4Ch and more" << false << "" << "";
    QTest::newRow("empty") << "" << false << "" << "";
    QTest::newRow("word") << "Notes" << false << "" << "";
    QTest::newRow("too long") << QString("INT 21/AH=4Ch\"%1\"").arg(QString(200, 'x')) << false << "" << "";
    // clang-format on
    // 160 characters, the longest a list writes; one more is refused.
    // clang-format off
    QTest::newRow("the longest") << QString("INT 21/AH=4Ch\"%1\"").arg(QString(145, 'x')) << true << "214C????????"
                                 << QString(145, 'x');
    // INT 21/AH=4Ch has 13 characters and the quotes add 2, so 145 x's make 160 and 146 make 161.
    // The limit is on the whole text, not on the word.
    QTest::newRow("one past the longest") << QString("INT 21/AH=4Ch\"%1\"").arg(QString(146, 'x')) << false << "" << "";
    QTest::newRow("long table at") << "#012345 at INT 16/AX=6F07h" << false << "" << "";
    // clang-format on
}

void LinkTargetTest::parses()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, pattern);
    QFETCH(QString, word);
    LinkTarget target;
    QCOMPARE(parseLinkTarget(text.toStdString(), target), ok);
    // The fields of a refused target are not compared, so callers should not count on what they
    // hold.
    if (!ok)
        return;
    // The kind decides which field carries the key: table for a table reference, pattern
    // otherwise.
    const std::string got = target.kind == LinkTarget::Kind::Table ? target.table : target.pattern;
    QCOMPARE(QString::fromStdString(got), pattern);
    QCOMPARE(QString::fromStdString(target.word), word);
}

void LinkTargetTest::goToShorthands_data()
{
    QTest::addColumn<QString>("text");
    // An empty pattern marks a text that must be refused.
    QTest::addColumn<QString>("pattern");
    // clang-format off
    QTest::newRow("int/ah") << "21/4C" << "214C????????";
    // Four digits after the slash are AX and two are AH; three, as in 21/4C0 below, fit neither.
    QTest::newRow("int/ax") << "2F/1600" << "2F1600??????";
    QTest::newRow("bare interrupt") << "13" << "13??????????";
    QTest::newRow("full form") << "INT 21/AH=4Ch" << "214C????????";
    QTest::newRow("port") << "PORT 0060h" << "P0060????";
    QTest::newRow("three digits") << "21/4C0" << "";
    QTest::newRow("not hex") << "2X/4C" << "";
    QTest::newRow("long table") << "#012345" << "";
    QTest::newRow("long letter table") << "#P01234" << "";
    // clang-format on
}

void LinkTargetTest::goToShorthands()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    LinkTarget target;
    QCOMPARE(parseGoToText(text.toStdString(), target), !pattern.isEmpty());
    if (!pattern.isEmpty())
        QCOMPARE(QString::fromStdString(target.pattern), pattern);
}

void LinkTargetTest::interruptFromTheTopic_data()
{
    QTest::addColumn<QString>("from");    // the identifier of the topic the target stands in
    QTest::addColumn<QString>("pattern"); // "" when that topic names no interrupt
    // clang-format off
    QTest::newRow("interrupt topic") << "2100" << "214C????????";
    // The interrupt is the identifier's first two characters, put in capitals: 2f1600 gives 2F.
    QTest::newRow("lower-case hex") << "2f1600" << "2F4C????????";
    QTest::newRow("port topic") << "P0060" << "";
    // Both characters must be hex digits: C would pass, M does not.
    QTest::newRow("hex, then a letter past F") << "CMP" << "";
    QTest::newRow("one digit") << "2" << "";
    QTest::newRow("none") << "" << "";
    // clang-format on
}

void LinkTargetTest::interruptFromTheTopic()
{
    QFETCH(QString, from);
    QFETCH(QString, pattern);
    LinkTarget target;
    QVERIFY(parseLinkTarget("AH=4Ch", target));
    QVERIFY(target.needsInterrupt);
    QCOMPARE(withInterrupt(target, from.toStdString()), !pattern.isEmpty());
    if (!pattern.isEmpty())
        QCOMPARE(QString::fromStdString(target.pattern), pattern);
}

void LinkTargetTest::references_data()
{
    QTest::addColumn<QByteArray>("topic");
    QTest::addColumn<QStringList>("found"); // "line:column:text"

    // clang-format off
    QTest::newRow("see also") << QByteArray("TITLE\r\nSeeAlso: AH=4Ch,INT 2F/AX=1600h , #01234\r\n")
                              << QStringList { "1:9:AH=4Ch", "1:16:INT 2F/AX=1600h", "1:34:#01234" };
    // The quoted comma does not split the target: it runs 16 characters from column 9, and the
    // next one starts after the comma at 25.
    QTest::newRow("comma in quotes") << QByteArray("T\nSeeAlso: INT 03\"CPU, FPU\",AH=01h\n")
                                     << QStringList { "1:9:INT 03\"CPU, FPU\"", "1:26:AH=01h" };
    QTest::newRow("tables in text") << QByteArray("T\nsee #01234 and (#P0123), not x#01234 or #012345\n")
                                    << QStringList { "1:4:#01234", "1:16:#P0123" };
    // A comma at the end of a line carries the list on to the next. The second line ends without
    // one, so AH=03h is not in the list.
    QTest::newRow("continued list") << QByteArray("T\nSeeAlso: AH=01h,\n\t  AH=02h\n\tAH=03h\n")
                                    << QStringList { "1:9:AH=01h", "2:3:AH=02h" };
    // After "see" the target stops where its own form ends: at the closing bracket, or before "for
    // the format".
    QTest::newRow("see in text") << QByteArray("T\n(see INT 0A\"CPU\") and see INT 21/AX=440Dh/CX=084Bh for the format\n")
                                 << QStringList { "1:5:INT 0A\"CPU\"", "1:26:INT 21/AX=440Dh/CX=084Bh" };
    QTest::newRow("see also, full stop") << QByteArray("T\n\tsee also MSR 0000017Ah.\n") << QStringList { "1:10:MSR 0000017Ah" };
    QTest::newRow("table at, in text") << QByteArray("T\nUniversal Serial Bus OpenHCI (see #00902 at INT 1A/AX=B10Ah)\n")
                                       << QStringList { "1:34:#00902 at INT 1A/AX=B10Ah" };
    QTest::newRow("see, up to comma and semicolon")
        << QByteArray("T\nsee the notes, see CALL F000h:211Eh; see I2C 00h\n") << QStringList { "1:19:CALL F000h:211Eh", "1:41:I2C 00h" };
    // The lower-case p rules out the table, and the INT after "at" is not picked up by itself
    // either.
    QTest::newRow("see, a table in lower case") << QByteArray("T\nsee #p0121 at INT 10/AH=00h\n") << QStringList {};
    QTest::newRow("see as part of a word") << QByteArray("T\noversee INT 21, seeing AH=4Ch\n") << QStringList {};
    QTest::newRow("not at line start") << QByteArray("T\n SeeAlso: AH=01h\n") << QStringList {};
    QTest::newRow("empty targets") << QByteArray("T\nSeeAlso: ,, AH=01h,,\n") << QStringList { "1:12:AH=01h" };
    // clang-format on
}

void LinkTargetTest::references()
{
    QFETCH(QByteArray, topic);
    QFETCH(QStringList, found);
    QStringList got;
    for (const TopicReference& r : topicReferences(std::string_view(topic.constData(), std::size_t(topic.size()))))
        got << QString("%1:%2:%3").arg(r.line).arg(r.column).arg(QString::fromLatin1(r.text.data(), qsizetype(r.text.size())));
    QCOMPARE(got, found);
}

void LinkTargetTest::damagedLinesCostTheirLength()
{
    // Ten thousand commas, an unbalanced quote and a megabyte line: every
    // piece is looked at once and none parses.
    std::string commas = "T\nSeeAlso: " + std::string(10000, ',') + "\n";
    QVERIFY(topicReferences(commas).empty());
    std::string quote = "T\nSeeAlso: INT 03\"CPU," + std::string(1 << 20, 'A') + "\n";
    const auto refs = topicReferences(quote);
    // The open quote takes in the comma after it, so the rest of the line comes back as one
    // reference.
    QCOMPARE(refs.size(), std::size_t(1));
    LinkTarget target;
    QVERIFY(!parseLinkTarget(refs[0].text, target));
    std::string huge = "T\nSeeAlso: " + std::string(1 << 20, '#') + "\n";
    // The number of pieces is left open here; what counts is that each one returned is refused.
    for (const TopicReference& r : topicReferences(huge))
        QVERIFY(!parseLinkTarget(r.text, target));
}

QTEST_APPLESS_MAIN(LinkTargetTest)
#include "link_target_test.moc"
