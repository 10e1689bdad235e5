// Light and dark palettes: the tool bar pictures read on both, the grid and
// the pane keep their text legible, the icon theme is used where it has a
// picture, and the category drop-down shows its entries whole.

#include "support/main_window_fixture.h"

#include "catalogue/category_selector.h"
#include "forms/tool_bar_icons.h"
#include "view/topics_grid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>

using namespace forms;

namespace {

// Turns one 8-bit sRGB channel into linear light, 0 to 1. Values up to 10 take the straight part
// of the curve (10 / 255 = 0.0392); 0x35 takes the power part, where 53 / 255 = 0.208 gives about
// 0.036.
double channel(double c)
{
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb)
{
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The contrast ratio of two colours, 1 to 21.
double contrast(QRgb a, QRgb b)
{
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. White on
    // black gives 1.05 / 0.05 = 21; the 0.05 also keeps black from causing a division by zero.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x1e, 0x5a, 0xa0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    // This has to come after the Text colour above: setColor() without a group sets all groups and
    // would overwrite the disabled one.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    return p;
}

// How much of a picture reads on `background`: of the pixels it covers, the
// share that stands out at 3:1 at least, and how far those spread over the
// picture's own extent (a picture that shrinks to a dot spreads little).
struct Legibility {
    double share = 0;
    double spread = 0;
};

// Paints the icon on nothing first, where the alpha tells which pixels belong to it, then on the
// background, where the blended colour is what the user sees. Both images have the same size, so a
// pixel has the same coordinates in each.
Legibility legibility(const QIcon& icon, QColor background)
{
    const int size = 32;
    QImage picture(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill the alpha test below would count
    // leftovers.
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        icon.paint(&painter, QRect(0, 0, size, size));
    }
    QImage shown(size, size, QImage::Format_RGB32);
    shown.fill(background);
    {
        QPainter painter(&shown);
        painter.drawImage(0, 0, picture);
    }
    int covered = 0, legible = 0;
    QRect all, readable;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixels less than half opaque, such as smoothed edges, count neither for nor against
            // the picture.
            if (qAlpha(picture.pixel(x, y)) < 128)
                continue;
            ++covered;
            all |= QRect(x, y, 1, 1);
            if (contrast(shown.pixel(x, y), background.rgb()) >= 3.0) {
                ++legible;
                readable |= QRect(x, y, 1, 1);
            }
        }
    Legibility result;
    // An icon that paints nothing keeps share and spread at 0, which is below the limits of the
    // test, and the divisions below are never reached with zero.
    if (covered == 0 || all.isEmpty())
        return result;
    result.share = double(legible) / covered;
    // The worse direction counts: a picture of 28 by 28 pixels whose readable part is 28 by 14 has
    // a spread of 0.5. With nothing readable, the null rectangle gives 0.
    result.spread = std::min(double(readable.width()) / all.width(), double(readable.height()) / all.height());
    return result;
}

// The lightest and darkest text a widget's picture holds against its
// commonest colour, the background.
double textContrast(const QImage& image, const QRect& area)
{
    // The area must lie inside the image, and it has to hold more background than any single text
    // colour, because the commonest colour is taken for the background.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // 1 is the ratio of a colour to itself, and the result for an area of one colour.
    double best = 1;
    // Colours on fewer than four pixels are skipped, so that a stray pixel does not pass for text.
    // The best ratio is kept because the blended edges of the letters contrast less than their
    // strokes.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.key() != background && it.value() >= 4)
            best = std::max(best, contrast(it.key(), background));
    return best;
}

} // namespace

// Each test gets a fresh Session from init(), but the program itself starts only when the test
// calls start(). That leaves room to set the palette or the icon theme first.
class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void picturesReadOnBothPalettes_data();
    void picturesReadOnBothPalettes();
    void iconThemeComesFirst();
    void darkPaletteKeepsTextLegible_data();
    void darkPaletteKeepsTextLegible();
    void formattedTopicReadsOnBothPalettes_data();
    void formattedTopicReadsOnBothPalettes();
    void categoryDropDownShowsWholeNames();

private:
    TMainForm& start();
    std::unique_ptr<Session> s;
    QPalette m_palette;
};

void ThemeTest::initTestCase()
{
    QApplication::setApplicationName("TAVO Viewer");
    // A fixed style keeps the drawing from depending on the desktop the test runs on. The palette
    // is saved after this step because a change of style can change it.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    m_palette = QApplication::palette();
}

void ThemeTest::init()
{
    s = std::make_unique<Session>();
}

void ThemeTest::cleanup()
{
    // The session ends before the palette and the icon theme go back. Those two belong to the
    // application and would otherwise carry over into the next test.
    s.reset();
    QApplication::setPalette(m_palette);
    QIcon::setThemeName(QString());
}

// Starts the program with the sample list as its start-up list, so the list and the ini file
// naming it are written before Session::start(). If the list does not open in time, only a warning
// is printed and the test goes on to its own checks.
TMainForm& ThemeTest::start()
{
    const QString list = s->listPath("SAMPLE.LST");
    writeFile(list, sampleList());
    s->writeIni("[Config]\naskexit=0\ndefstartuplist=" + QFile::encodeName(list) + "\n");
    TMainForm& form = s->start();
    if (!QTest::qWaitFor([&] { return form.viewCount() > 1; }))
        qWarning("the start-up list did not open");
    return form;
}

void ThemeTest::picturesReadOnBothPalettes_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("background");
    for (const char* name : { "save", "copy", "print", "find", "zoom", "previous", "next" }) {
        // Seven pictures on four backgrounds make 28 rows; 0x35 is also the window colour of
        // darkPalette().
        QTest::addRow("%s, light", name) << QString(name) << QColor(0xef, 0xef, 0xef);
        QTest::addRow("%s, white", name) << QString(name) << QColor(Qt::white);
        QTest::addRow("%s, dark", name) << QString(name) << QColor(0x35, 0x35, 0x35);
        QTest::addRow("%s, black", name) << QString(name) << QColor(0x1e, 0x1e, 0x1e);
    }
}

void ThemeTest::picturesReadOnBothPalettes()
{
    QFETCH(QString, picture);
    QFETCH(QColor, background);
    // Resources linked from a static library are not registered by themselves, and the ":/icons/"
    // path would then lead nowhere.
    Q_INIT_RESOURCE(resources);
    const QIcon icon(":/icons/" + picture + ".svg");
    // A QIcon made from a missing file need not be null, so the check asks for a pixmap.
    QVERIFY(!icon.pixmap(16, 16).isNull());
    const Legibility read = legibility(icon, background);
    // Part of a picture may fade into the background, such as a light fill on white, as long as
    // the rest still spans 80 % of its width and height.
    QVERIFY2(read.share >= 0.3 && read.spread >= 0.8,
        qPrintable(QStringLiteral("share %1, spread %2").arg(read.share).arg(read.spread)));
}

// A theme that has the picture gives it; ours stands in for the others.
void ThemeTest::iconThemeComesFirst()
{
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    // The lookup goes by the directories named in index.theme, so the picture below has to be
    // saved in exactly "16x16/actions".
    writeFile(themes.filePath("testtheme/index.theme"),
        "[Icon Theme]\nName=testtheme\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(QDir().mkpath(themes.filePath("testtheme/16x16/actions")));
    QVERIFY(red.save(themes.filePath("testtheme/16x16/actions/document-save.png")));
    // The theme is in place before start() builds the form and its buttons.
    QIcon::setThemeSearchPaths({ themes.path() });
    QIcon::setThemeName("testtheme");

    TMainForm& form = start();
    // An icon taken from a theme carries its theme name, while one loaded from a file has none;
    // the two buttons are told apart by that.
    QCOMPARE(form.SaveSpeedButton->icon().name(), QString("document-save"));
    QCOMPARE(form.SaveSpeedButton->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    // No edit-copy in the theme: the program's own picture.
    QCOMPARE(form.CopySpeedButton->icon().name(), QString());
    QVERIFY(!form.CopySpeedButton->icon().pixmap(16, 16).isNull());
    QCOMPARE(themeIconName("find"), QString("edit-find"));
}

void ThemeTest::darkPaletteKeepsTextLegible_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// The grid's rows, its selected "[List Info]" row among them, and the pane's
// text stand out from their background at 4.5:1.
void ThemeTest::darkPaletteKeepsTextLegible()
{
    QFETCH(bool, dark);
    // Set before start(), so that the form is created under the dark palette.
    if (dark)
        QApplication::setPalette(darkPalette());
    TMainForm& form = start();
    // A selection can be drawn in other colours while the grid lacks the focus, so the focus is
    // awaited before the picture is taken.
    form.TopicsStringGrid->setFocus();
    form.TopicsStringGrid->setCurrentRow(0);
    QTRY_VERIFY(form.TopicsStringGrid->hasFocus());
    QVERIFY(form.TopicsStringGrid->model()->index(0, 0).data().toString() == "[List Info]");
    clickRow(form, 0);
    QVERIFY(form.topicIsShown());

    QWidget* grid = form.TopicsStringGrid->viewport();
    const QImage gridImage = grid->grab().toImage();
    const int rowHeight = form.TopicsStringGrid->rowHeight(0);
    const int width = form.TopicsStringGrid->columnWidth(0) - 2;
    const QRect selectedRow(1, 1, width, rowHeight - 2);
    const QRect otherRow(1, rowHeight + 1, width, rowHeight - 2);
    const double selected = textContrast(gridImage, selectedRow);
    const double plain = textContrast(gridImage, otherRow);
    // The selected row is as legible as the palette's own highlight allows.
    const QPalette& palette = form.TopicsStringGrid->palette();
    const double offered = contrast(palette.color(QPalette::Highlight).rgb(), palette.color(QPalette::HighlightedText).rgb());
    // A highlight pair that offers only 4:1 lowers the limit to 3.6, while one that offers 6:1
    // leaves it at 4.5.
    QVERIFY2(selected >= std::min(4.5, 0.9 * offered), qPrintable(QStringLiteral("%1 of %2").arg(selected).arg(offered)));
    QVERIFY2(plain >= 4.5, qPrintable(QString::number(plain)));

    QWidget* pane = form.CurrentTopic->viewport();
    const QImage paneImage = pane->grab().toImage();
    // The top left corner holds the first lines of the text; the size is cut to the image so that
    // no pixel outside it is read.
    const double text = textContrast(paneImage, QRect(0, 0, std::min(200, paneImage.width()), std::min(40, paneImage.height())));
    QVERIFY2(text >= 4.5, qPrintable(QString::number(text)));
}

void ThemeTest::formattedTopicReadsOnBothPalettes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// The heading and a field label of a formatted topic stand out from the
// pane's base at 4.5:1, and the label is not underlined in the link colour.
void ThemeTest::formattedTopicReadsOnBothPalettes()
{
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(darkPalette());
    TMainForm& form = start();
    clickRow(form, 2);
    QCOMPARE(form.currentTopicId(), QString("1000"));
    const tavo::TopicPane& topic = *form.CurrentTopic;
    // Piece 0 is the title line and piece 2 the line "Return: nothing", which begins with its
    // label.
    const QTextCharFormat heading = topic.formatAt(topic.pieceStart(0));
    const QTextCharFormat label = topic.formatAt(topic.pieceStart(2));
    QVERIFY(heading.fontWeight() >= QFont::Bold);
    QVERIFY(label.fontUnderline() && !label.isAnchor());
    const QPalette& palette = form.CurrentTopic->palette();
    // The group is named so that the colours do not depend on whether the test window is active.
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    // A format without a foreground of its own reports black, which reaches only about 1.5:1 on
    // the dark base and fails here.
    for (const QColor& shown : { heading.foreground().color(), label.foreground().color() })
        QVERIFY2(contrast(shown.rgb(), base.rgb()) >= 4.5, qPrintable(shown.name() + " on " + base.name()));
    QVERIFY(label.foreground().color() != palette.color(QPalette::Active, QPalette::Link));
}

void ThemeTest::categoryDropDownShowsWholeNames()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    tavo::CategorySelector selector;
    // The box is made narrow and its font small, so a popup that merely copied the width of the
    // box would cut the long entry off.
    QFont small = selector.font();
    small.setPointSize(8);
    selector.setFont(small);
    selector.resize(120, 21);
    const std::vector<std::string> entries { "\xB7 All categories", "a Access software (screen readers, etc)", "B BIOS" };
    selector.setEntries(entries);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    selector.showPopup();
    QAbstractItemView* list = selector.view();
    QTRY_VERIFY(list->isVisible());
    // The width is measured in the system's general font, not in the 8 point font of the box, and
    // for the name without its leading "a ".
    const QFontMetrics drawn(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    const int needed = 15 + drawn.horizontalAdvance("Access software (screen readers, etc)");
    QVERIFY2(list->viewport()->width() >= needed,
        qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(needed)));
    selector.hidePopup();
}

QTEST_MAIN(ThemeTest)

#include "theme_test.moc"
