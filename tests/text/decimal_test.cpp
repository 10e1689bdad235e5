// Decimal numbers of 32 bits, as the index file and the records hold them.

#include "text/decimal.h"

#include <QTest>

#include <cstdint>
#include <optional>
#include <string_view>

// Checks the two ways of reading a signed 32-bit decimal: parseDecimal32 returns an empty optional
// for text it refuses, while toDecimal32 throws a NumberError whose message quotes the text. The
// first table carries the grammar and the range limits; the second needs only a few rows, for the
// value passed on and the wording of the message. Both tests hand the text over as a view with its
// length, so a NUL counts as a character like others. The metatype declaration lets the optional
// serve as a data column.
Q_DECLARE_METATYPE(std::optional<std::int32_t>)

namespace {

// QTest requires the streamed value to have exactly the column's type, so a bare std::nullopt
// would not do in a row; value() below does the same for a plain number.
std::optional<std::int32_t> none()
{
    return std::nullopt;
}
std::optional<std::int32_t> value(std::int32_t v)
{
    return v;
}

} // namespace

class DecimalTest : public QObject {
    Q_OBJECT

private slots:
    void parseDecimal32_data();
    void parseDecimal32();
    void toDecimal32_data();
    void toDecimal32();
};

void DecimalTest::parseDecimal32_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<std::int32_t>>("parsed");

    QTest::newRow("zero") << QByteArray("0") << value(0);
    QTest::newRow("digits") << QByteArray("5120") << value(5120);
    QTest::newRow("leading zeros") << QByteArray("007") << value(7);
    // The limit is on the value, not on the number of digits.
    QTest::newRow("many leading zeros") << QByteArray("000000000000000000002147483647") << value(2147483647);

    QTest::newRow("plus") << QByteArray("+7") << value(7);
    QTest::newRow("minus") << QByteArray("-7") << value(-7);
    QTest::newRow("minus zero") << QByteArray("-0") << value(0);
    QTest::newRow("plus zero") << QByteArray("+0") << value(0);
    QTest::newRow("sign alone, plus") << QByteArray("+") << none();
    QTest::newRow("sign alone, minus") << QByteArray("-") << none();
    QTest::newRow("plus minus") << QByteArray("+-5") << none();
    QTest::newRow("minus plus") << QByteArray("-+5") << none();
    QTest::newRow("two pluses") << QByteArray("++5") << none();
    QTest::newRow("two minuses") << QByteArray("--5") << none();
    QTest::newRow("sign after the digits") << QByteArray("5-") << none();

    QTest::newRow("2^31 - 1") << QByteArray("2147483647") << value(2147483647);
    QTest::newRow("2^31") << QByteArray("2147483648") << none();
    QTest::newRow("+(2^31 - 1)") << QByteArray("+2147483647") << value(2147483647);
    QTest::newRow("+2^31") << QByteArray("+2147483648") << none();
    // The negative side reaches one further than the positive: 2147483648 is refused without a
    // sign but fits with a minus, so the digits can't be gathered in a positive 32-bit integer
    // first.
    QTest::newRow("-2^31") << QByteArray("-2147483648") << value(INT32_MIN);
    QTest::newRow("-(2^31 + 1)") << QByteArray("-2147483649") << none();
    // In 32-bit arithmetic that wraps, 2^32 would come out as 0 and pass for a number.
    QTest::newRow("2^32") << QByteArray("4294967296") << none();
    // Above 2^64, which is 18446744073709551616, so a 64-bit accumulator overflows as well.
    QTest::newRow("twenty digits") << QByteArray("99999999999999999999") << none();

    // Nothing is trimmed: a blank, tab or line end refuses the text wherever it stands, so callers
    // must cut their fields exactly.
    QTest::newRow("empty") << QByteArray() << none();
    QTest::newRow("blank") << QByteArray(" ") << none();
    QTest::newRow("leading blank") << QByteArray(" 5") << none();
    QTest::newRow("trailing blank") << QByteArray("5 ") << none();
    QTest::newRow("blank inside") << QByteArray("1 2") << none();
    QTest::newRow("blank after the sign") << QByteArray("- 5") << none();
    QTest::newRow("leading tab") << QByteArray("\t5") << none();
    QTest::newRow("line end") << QByteArray("5\r\n") << none();
    // The length of 2 keeps the NUL in the text; read as a C string it would be a valid "5".
    QTest::newRow("NUL after the digits") << QByteArray("5\0", 2) << none();

    QTest::newRow("hexadecimal") << QByteArray("0x10") << none();
    QTest::newRow("exponent") << QByteArray("1e3") << none();
    QTest::newRow("fraction") << QByteArray("1.0") << none();
    QTest::newRow("letter after the digits") << QByteArray("12a") << none();
    // 0xB2 is a superscript two in Latin-1, and negative where char is signed; only the ASCII
    // digits count.
    QTest::newRow("digit beyond ASCII") << QByteArray("1\xB2") << none();
}

void DecimalTest::parseDecimal32()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<std::int32_t>, parsed);

    const auto got = tavo::parseDecimal32(std::string_view(text.constData(), std::size_t(text.size())));
    // Presence is compared first. A mismatch returns here, so the dereference below happens only
    // when both hold a value.
    QCOMPARE(got.has_value(), parsed.has_value());
    if (parsed)
        QCOMPARE(*got, *parsed);
}

// In the rows with an error, converted is a filler that the test doesn't read. The message keeps
// the blanks of " 12 " inside its quotes, showing the text as it was given.
void DecimalTest::toDecimal32_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("converted");
    QTest::addColumn<QByteArray>("error"); // empty: none

    QTest::newRow("number") << QByteArray("-2147483648") << int(INT32_MIN) << QByteArray();
    QTest::newRow("empty") << QByteArray() << 0 << QByteArray("'' is not a valid integer value");
    QTest::newRow("blanks") << QByteArray(" 12 ") << 0 << QByteArray("' 12 ' is not a valid integer value");
    QTest::newRow("2^31") << QByteArray("2147483648") << 0 << QByteArray("'2147483648' is not a valid integer value");
}

void DecimalTest::toDecimal32()
{
    QFETCH(QByteArray, text);
    QFETCH(int, converted);
    QFETCH(QByteArray, error);

    const std::string_view view(text.constData(), std::size_t(text.size()));
    if (error.isEmpty()) {
        QCOMPARE(tavo::toDecimal32(view), converted);
        return;
    }
    try {
        tavo::toDecimal32(view);
        // Reached only if nothing was thrown. An exception of another type isn't caught below, so
        // it can't pass for the expected one.
        QFAIL("no NumberError");
    } catch (const tavo::NumberError& e) {
        QCOMPARE(QByteArray(e.what()), error);
    }
}

QTEST_APPLESS_MAIN(DecimalTest)
#include "decimal_test.moc"
