// The Down key in the topics grid of the real main window, from the key to
// the topic pane painted, over every topic of a list shaped as the real one
// (tavo_genlist --real-shape), against its peer: a bare QPlainTextEdit of the
// pane's size and font given the same text with setPlainText, painted. Each
// topic is timed by the viewer, then by the peer, so that both see the same
// state of the machine; the summary compares their distributions. Then the
// topic with the most links (up to 64) drawn with them and without, and Back
// and Forward between two topics against clicks on their rows.
//
//   tavo_bench_pane [--passes N] [--rows N] [--offscreen]

#include "bench/bench_support.h"
#include "bench/window_bench_application.h"
#include "forms/application_windows.h"
#include "forms/find_window.h"
#include "forms/main_window.h"
#include "catalogue/topic_bytes.h"
#include "links/topic_history.h"
#include "platform/random_access_file.h"
#include "text/lines.h"
#include "silent_dialogs.h"
#include "view/topic_pane.h"
#include "view/topic_text_view.h"
#include "text/list_text_qstring.h"
#include "view/topics_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QTextDocument>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter is made a child of the watched widget, so the widget deletes it. Callers can
    // create one with new and keep only a reference.
    explicit PaintCounter(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    // The count goes up before the widget handles the event, but waitForPaint looks at it only
    // between processEvents calls, when the painting itself has already returned.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the widget. Returning true would swallow it, and
        // nothing would be drawn.
        return false;
    }
    // Never reset: callers copy the value before an action and wait for it to change.
    int paints = 0;
};

// Runs the event loop until the counter has seen a paint after `before`.
void waitForPaint(const PaintCounter& counter, int before)
{
    // The limit keeps a paint that never comes from hanging the run. The wait then ends without an
    // error, and the sample shows up as about 5000 ms.
    const auto until = Clock::now() + std::chrono::seconds(5);
    // A paint that already happened inside the timed action ends the loop before its first turn.
    // Without a wait flag, processEvents returns as soon as nothing is pending, so the loop polls
    // and adds no sleep to the measured time.
    while (counter.paints == before && Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Takes the samples by value because it sorts them; the caller's vector keeps its order, which
// matters where several vectors are read by the same index.
double percentile(std::vector<double> v, double p)
{
    // Must come before the index is computed: size() is unsigned, and size() - 1 of an empty
    // vector would wrap to a huge number.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // Picks the nearest sample without interpolating. For 41 samples, p = 0.5 gives 0.5 * 40 + 0.5
    // = 20.5, cut to index 20, the middle one; p = 0.99 gives 40.1, so index 40, the slowest. For
    // an even count such as 82 the median is index 41, the upper of the two middle samples.
    const std::size_t at = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[at];
}

// sendEvent delivers synchronously and does not take ownership, so the events can live on the
// stack, and the key's handler has finished when this returns. The key handler's own time in main
// depends on that.
void sendKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Messages are dropped: a miss says so, and the peer prints nothing either.
class QuietDialogs : public tavo::bench::SilentDialogs {
public:
    void showMessage(QWidget*, MessageKind, const QString&, const QString&) override {}
};

double ms(Clock::duration d)
{
    // The floating-point duration keeps fractions of a millisecond, which a plain cast to
    // milliseconds would cut off.
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

// The phases run in a fixed order because later ones use what earlier ones found: the first pass
// over the rows sets largestRow, and the search for a topic with enough words sets linkRow and
// ranges. A timed step settles pending events, notes the paint count, reads the clock, acts, and
// waits for the count to change. Taking the count after the action would miss a paint made during
// it.
int main(int argc, char** argv)
{
    int passes = 1;
    int rowLimit = 0; // every row
    // With DISPLAY unset or empty the run goes offscreen without being asked to.
    bool offscreen = qEnvironmentVariableIsEmpty("DISPLAY");
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value is ignored when it is the last argument. atoi gives 0 for
        // text that is no number, and max raises that to the smallest usable value: 1 pass, or 2
        // rows, since row 0 is only the starting point and row 1 is the first one timed.
        if (!std::strcmp(argv[i], "--passes") && i + 1 < argc)
            passes = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            rowLimit = std::max(2, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--offscreen"))
            offscreen = true;
    }
    // Built only after the arguments are read, because Qt fixes its platform when the application
    // object is constructed.
    tavo::bench::WindowBenchApplication app(argc, argv, offscreen);

    tavo::bench::ListGeneratorOptions shape;
    shape.realShape = true;
    tavo::bench::GeneratedList list(shape, "INTERRUP.LST");
    tavo::bench::warmPages(list.path());
    QuietDialogs dialogs;
    auto windows = std::make_unique<ApplicationWindows>(QStringList { "-NOREGISTRY" }, dialogs);
    TMainForm* form = windows->MainForm.get();
    form->settings().askexit = false;
    form->settings().singleclickview = true;
    form->resize(1000, 700);
    form->show();
    form->OpenList(QString::fromStdString(list.path()));
    QCoreApplication::processEvents();

    tavo::TopicPane* pane = form->CurrentTopic;
    QPlainTextEdit peer;
    peer.setReadOnly(true);
    peer.setLineWrapMode(QPlainTextEdit::NoWrap);
    // Font, tab stops and size are copied from the pane so that both widgets have the same amount
    // of text to lay out and paint.
    peer.setFont(pane->font());
    peer.setTabStopDistance(pane->tabStopDistance());
    peer.resize(pane->size());
    // Placed beside the form, not over it, so that neither window hides the other.
    peer.move(form->geometry().topRight());
    peer.show();
    // Lets the first paints of the new window pass before the counters are installed.
    QCoreApplication::processEvents();

    // A scroll area draws its content on its viewport, so that is the widget to watch; the paint
    // events of the text do not go to the pane itself.
    const PaintCounter& panePaints = *new PaintCounter(pane->viewport());
    const PaintCounter& peerPaints = *new PaintCounter(peer.viewport());
    tavo::TopicsGrid* grid = form->TopicsStringGrid;
    // The peer, shown last, took the active window: the grid gets it back,
    // as a user pressing Down has it, with its focused row's frame.
    QApplication::setActiveWindow(form);
    grid->setFocus();
    QCoreApplication::processEvents();
    // Checked once before anything is timed, since the measurements are meant to include the
    // focused row's frame.
    if (!grid->hasFocus()) {
        std::fprintf(stderr, "the grid has no focus\n");
        return 1;
    }
    // The count includes row 0, which is never timed: with --rows 10, rows 1 to 9 give 9 samples a
    // pass.
    const int rows = rowLimit > 0 ? std::min(rowLimit, grid->rowCount()) : grid->rowCount();

    // ours, theirs and bytes get one entry together for each timed row, so index i means the same
    // topic in all three; the totals at the end rely on it. bytes holds the length of the shown
    // QString, printed in the summary as characters.
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> bytes;
    std::vector<double> keyHandling; // the key's handler alone, the topic's load included
    double largestOurs = 1e9;
    double largestTheirs = 1e9;
    qsizetype largestChars = 0;
    // Stays -1 when no row was timed; the later phases on the largest topic are then skipped.
    int largestRow = -1;
    for (int pass = 0; pass < passes; ++pass) {
        // Row 0 is loaded and painted outside the timing, so that the first Down key lands on row
        // 1.
        grid->setCurrentRow(0);
        form->LoadTopic();
        QCoreApplication::processEvents();
        for (int row = 1; row < rows; ++row) {
            // processEvents does not deliver deferred deletions when no event loop is running, so
            // they are sent by hand. Otherwise objects given up with deleteLater would pile up
            // over the run, and here their release stays out of the timed span.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            int before = panePaints.paints;
            const auto t0 = Clock::now();
            sendKey(grid, Qt::Key_Down);
            // Splits the sample: up to here is the key's handler, and the rest of the viewer's
            // time is the wait for the paint.
            const auto handled = Clock::now();
            waitForPaint(panePaints, before);
            const double viewer = ms(Clock::now() - t0);
            keyHandling.push_back(ms(handled - t0));

            // Taken from the pane after the clock was read, so the peer gets exactly what the
            // viewer showed and the copying is charged to neither.
            const QString text = pane->shownText();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            before = peerPaints.paints;
            const auto t1 = Clock::now();
            peer.setPlainText(text);
            waitForPaint(peerPaints, before);
            const double plain = ms(Clock::now() - t1);

            // The samples are filed by row, so a key that moved anywhere else would make the
            // comparison meaningless; the run stops with exit code 1.
            if (grid->currentRow() != row) {
                std::fprintf(stderr, "the Down key did not reach row %d\n", row);
                return 1;
            }
            ours.push_back(viewer);
            theirs.push_back(plain);
            bytes.push_back(double(text.size()));
            // With >= the last of several equally long topics wins: lengths 10, 50 and 50 in rows
            // 1 to 3 leave largestRow at 3.
            if (text.size() >= largestChars) {
                if (text.size() > largestChars) {
                    largestOurs = largestTheirs = 1e9;
                }
                largestChars = text.size();
                largestRow = row;
                largestOurs = std::min(largestOurs, viewer);
                largestTheirs = std::min(largestTheirs, plain);
            }
        }
    }

    // The largest topic once more, a few times each way, for a figure of its own.
    std::vector<double> bigOurs;
    std::vector<double> bigTheirs;
    for (int i = 0; i < 15 && largestRow > 0; ++i) {
        // Starts from the row above, so that one Down key loads the largest topic. largestRow is
        // at least 1 here, so the row above exists.
        grid->setCurrentRow(largestRow - 1);
        form->LoadTopic();
        // The paint of the row above must be over before the count is noted, or it would be taken
        // for the paint of the largest topic.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int before = panePaints.paints;
        const auto t0 = Clock::now();
        sendKey(grid, Qt::Key_Down);
        waitForPaint(panePaints, before);
        bigOurs.push_back(ms(Clock::now() - t0));
        const QString text = pane->shownText();
        // Emptied outside the timing, so that a round does not include throwing away the large
        // text left by the round before.
        peer.setPlainText(QString());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        before = peerPaints.paints;
        const auto t1 = Clock::now();
        peer.setPlainText(text);
        waitForPaint(peerPaints, before);
        bigTheirs.push_back(ms(Clock::now() - t1));
    }
    // Find-next in the shown largest topic, a miss: the find dialog's search
    // (as F3 runs it) against QTextDocument::find of the peer given the same text.
    std::vector<double> findOurs;
    std::vector<double> findTheirs;
    // A miss makes both searches go through the text to its end, so the time does not depend on
    // where a match happens to lie.
    const QString missing = QStringLiteral("qzxqj");
    if (largestRow > 0) {
        grid->setCurrentRow(largestRow);
        form->LoadTopic();
        QCoreApplication::processEvents();
        // The earlier rounds need not have left the largest topic in the peer, so it is given the
        // pane's text again before the searches.
        peer.setPlainText(pane->shownText());
        TFindForm& find = *windows->FindForm;
        // The dialog is set up through its own widgets, found by object name, once before the
        // loop; only RunSearch is inside the timed span.
        find.findChild<QComboBox*>("FindTextEdit")->setEditText(missing);
        find.findChild<QComboBox*>("SearchInComboBox")->setCurrentIndex(1);
        for (int i = 0; i < 41; ++i) {
            QCoreApplication::processEvents();
            const auto t0 = Clock::now();
            find.RunSearch();
            findOurs.push_back(ms(Clock::now() - t0));
            QCoreApplication::processEvents();
            const auto t1 = Clock::now();
            const QTextCursor found = peer.document()->find(missing, 0);
            findTheirs.push_back(ms(Clock::now() - t1));
            // A null cursor means not found. A hit is reported, but its sample stays in and the
            // run goes on.
            if (!found.isNull())
                std::fprintf(stderr, "the missing text was found\n");
        }
    }
    (void)largestOurs;
    (void)largestTheirs;

    // A topic of under 4 KB with 64 words past its heading, shown with those
    // words drawn as links and without, each to the painted pane: what the
    // pane's drawing of links costs (resolving them is tavo_bench_links').
    tavo::RandomAccessFile handle;
    // Kept open for the later phases, which read topics from the list by their row in the form's
    // catalogue instead of asking the pane for its text.
    handle.open(list.path());
    int linkRow = -1;
    std::size_t linkBytes = 0;
    std::vector<tavo::TopicRange> ranges;
    const std::size_t linkCount = 64;
    // Stops at the first topic that fills ranges. linkRow keeps that row, as the loop's own
    // counter has already moved on when the condition is tested.
    for (int row = 1; row < grid->rowCount() && ranges.size() < linkCount; ++row) {
        const std::string text = tavo::readTopicText(handle, form->catalogue().topics(), std::size_t(row));
        if (text.size() >= 4000)
            continue;
        // Drops the words of a shorter topic tried before, so that ranges never mixes two topics.
        ranges.clear();
        const std::vector<std::string_view> lines = tavo::topicLines(text);
        for (std::size_t n = 1; n < lines.size() && ranges.size() < linkCount; ++n)
            for (std::size_t at = 0; at < lines[n].size() && ranges.size() < linkCount;) {
                // Walks the line word by word. In "  ab c def" the first word starts at 2 and ends
                // at 4, giving a range of offset 2 and length 2; "c" is one byte long and is
                // passed over; "def" starts at 7, finds no blank after it and ends at the line's
                // size, 10.
                const std::size_t first = lines[n].find_first_not_of(" \t", at);
                if (first == std::string_view::npos)
                    break;
                std::size_t last = lines[n].find_first_of(" \t", first);
                if (last == std::string_view::npos)
                    last = lines[n].size();
                // A range holds a line number, an offset and a length, not a view into text, so it
                // stays usable after text is gone and the topic is read again.
                if (last - first >= 2)
                    ranges.push_back({ int(n), first, last - first });
                at = last;
            }
        linkRow = row;
        linkBytes = text.size();
    }
    // The last candidate may have run out of words. Its row is then discarded, which skips the
    // link and history phases.
    if (ranges.size() < linkCount)
        linkRow = -1;
    std::vector<double> withLinks;
    std::vector<double> withoutLinks;
    if (linkRow > 0) {
        const std::string text = tavo::readTopicText(handle, form->catalogue().topics(), std::size_t(linkRow));
        const std::vector<tavo::TopicRange> none;
        // Drawing with and without links alternates within a round, so that a change in the
        // machine's load falls on both alike.
        for (int i = 0; i < 41; ++i)
            for (const bool drawn : { true, false }) {
                // Both variants start from an empty pane, and the paint that clearing causes is
                // handled before the count is noted.
                pane->clearTopic();
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                const int before = panePaints.paints;
                const auto t0 = Clock::now();
                pane->showTopic(text, true, drawn ? ranges : none);
                waitForPaint(panePaints, before);
                (drawn ? withLinks : withoutLinks).push_back(ms(Clock::now() - t0));
            }
    }

    // Back and Forward between the link topic and the row below it, against
    // clicks on the same two rows, each to the painted pane.
    std::vector<double> history;
    std::vector<double> clicks;
    if (linkRow > 0 && linkRow + 1 < grid->rowCount()) {
        // The action is passed in, so that history moves and row clicks go through the same
        // settling, clock and wait.
        const auto timed = [&](auto&& step) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const int before = panePaints.paints;
            const auto t0 = Clock::now();
            step();
            waitForPaint(panePaints, before);
            return ms(Clock::now() - t0);
        };
        const auto click = [&](int row) {
            grid->setCurrentRow(row);
            form->LoadTopic();
        };
        // These two loads, not timed, lay down the pair of topics to move between and leave the
        // second one shown, so the first step is Back.
        click(linkRow);
        click(linkRow + 1);
        int step = -1;
        for (int i = 0; i < 41; ++i)
            for (int j = 0; j < 2; ++j) {
                // step flips between -1 and 1, giving 82 samples that alternate Back and Forward.
                history.push_back(timed([&] { form->topicHistory()->go(step); }));
                step = -step;
            }
        // The 82 moves are an even number and end on the lower row, so the first click, on
        // linkRow, already changes the topic as the later ones do.
        for (int i = 0; i < 41; ++i)
            for (const int row : { linkRow, linkRow + 1 })
                clicks.push_back(timed([&] { click(row); }));
    }

    // The view that lays out only the lines it shows (TopicTextView), on its
    // own against the same peer: every topic's bytes shown and painted,
    // alternating with the peer given the same text; then the largest topic
    // and the topic with its 64 links and without.
    tavo::TopicTextView lineView;
    lineView.setFont(pane->font());
    lineView.resize(pane->size());
    lineView.move(form->geometry().topRight());
    lineView.show();
    QCoreApplication::processEvents();
    // Installed after the view was first shown and painted, so that paint is not counted.
    const PaintCounter& viewPaints = *new PaintCounter(lineView.viewport());
    std::vector<double> viewTimes;
    std::vector<double> viewPeer;
    std::vector<double> viewBig;
    std::vector<double> viewBigPeer;
    std::vector<double> viewLinks;
    std::vector<double> viewNoLinks;
    {
        // Builds the peer's text from a topic's raw bytes: cut at the first NUL, or whole if there
        // is none, with a line break between lines but none after the last. Three lines give two
        // breaks.
        const auto shownText = [](std::string_view topic) {
            QString text;
            const std::vector<std::string_view> lines = tavo::topicLines(topic.substr(0, topic.find('\0')));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (i)
                    text += QLatin1Char('\n');
                text += tavo::fromListText(lines[i]);
            }
            return text;
        };
        const auto viewShown = [&](const std::string& topic, const std::vector<tavo::TopicRange>& links) {
            QCoreApplication::processEvents();
            const int before = viewPaints.paints;
            const auto t0 = Clock::now();
            lineView.showTopic(topic, true, links);
            waitForPaint(viewPaints, before);
            return ms(Clock::now() - t0);
        };
        // Takes a finished QString, so converting the bytes happens before the clock starts.
        const auto peerShown = [&](const QString& text) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const int before = peerPaints.paints;
            const auto t1 = Clock::now();
            peer.setPlainText(text);
            waitForPaint(peerPaints, before);
            return ms(Clock::now() - t1);
        };
        const std::vector<tavo::TopicRange> none;
        std::string largest;
        for (int pass = 0; pass < passes; ++pass)
            for (int row = 1; row < rows; ++row) {
                const std::string text = tavo::readTopicText(handle, form->catalogue().topics(), std::size_t(row));
                // Compares raw bytes, unlike largestRow, which goes by shown characters. The
                // strict comparison keeps the first of equal topics, and a second pass copies
                // nothing again.
                if (text.size() > largest.size())
                    largest = text;
                viewTimes.push_back(viewShown(text, none));
                viewPeer.push_back(peerShown(shownText(text)));
            }
        const QString largestText = shownText(largest);
        for (int i = 0; i < 15; ++i) {
            // The clearing here and the empty text given to the peer below are painted in the
            // processEvents call that opens viewShown and peerShown, before either notes its
            // count.
            lineView.clearTopic();
            viewBig.push_back(viewShown(largest, none));
            peer.setPlainText(QString());
            viewBigPeer.push_back(peerShown(largestText));
        }
        // ranges was built from this same row, so its offsets fit the text read again here.
        if (linkRow > 0) {
            const std::string text = tavo::readTopicText(handle, form->catalogue().topics(), std::size_t(linkRow));
            for (int i = 0; i < 41; ++i) {
                lineView.clearTopic();
                viewLinks.push_back(viewShown(text, ranges));
                lineView.clearTopic();
                viewNoLinks.push_back(viewShown(text, none));
            }
        }
    }

    double totalBytes = 0;
    double totalOurs = 0;
    double totalTheirs = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        totalBytes += bytes[i];
        totalOurs += ours[i];
        totalTheirs += theirs[i];
    }
    std::printf("%zu topics (%d passes) on %s, characters %.0f in all\n", ours.size(), passes,
        qPrintable(QGuiApplication::platformName()), totalBytes);
    std::printf("%-28s %8s %8s %8s %10s\n", "", "p50 ms", "p99 ms", "max ms", "ms/KB");
    // The last column divides total time by total text, so long topics weigh more than in a mean
    // of per-topic rates: 3 ms over 2048 characters gives 1.5.
    std::printf("%-28s %8.3f %8.3f %8.3f %10.4f\n", "Down key to pane painted", percentile(ours, 0.5), percentile(ours, 0.99),
        percentile(ours, 1.0), totalOurs / (totalBytes / 1024));
    std::printf("%-28s %8.3f %8.3f %8.3f\n", "  of which the key handler", percentile(keyHandling, 0.5),
        percentile(keyHandling, 0.99), percentile(keyHandling, 1.0));
    std::printf("%-28s %8.3f %8.3f %8.3f %10.4f\n", "QPlainTextEdit peer", percentile(theirs, 0.5), percentile(theirs, 0.99),
        percentile(theirs, 1.0), totalTheirs / (totalBytes / 1024));
    // Divides one median by the other, not the samples pair by pair. A value below 1 means the
    // viewer was faster than the peer.
    const double p50 = percentile(ours, 0.5) / percentile(theirs, 0.5);
    const double p99 = percentile(ours, 0.99) / percentile(theirs, 0.99);
    const double big = percentile(bigOurs, 0.5) / percentile(bigTheirs, 0.5);
    std::printf("p50 ratio: %.2fx (goal <= 1.5x) %s\n", p50, p50 <= 1.5 ? "ok" : "MISSED");
    std::printf("p99 ratio: %.2fx (goal <= 1.5x) %s\n", p99, p99 <= 1.5 ? "ok" : "MISSED");
    std::printf("largest topic (%lld characters), median of %zu: %.3f ms vs %.3f ms, %.2fx (goal <= 1.0x) %s\n",
        (long long)largestChars, bigOurs.size(), percentile(bigOurs, 0.5), percentile(bigTheirs, 0.5), big,
        big <= 1.0 ? "ok" : "MISSED");
    if (!withLinks.empty()) {
        const double l = percentile(withLinks, 0.5) / percentile(withoutLinks, 0.5);
        std::printf("a topic of %zu bytes with %zu links, median of %zu: %.3f ms vs %.3f ms without them, %.2fx "
                    "(goal <= 1.1x) %s\n",
            linkBytes, linkCount, withLinks.size(), percentile(withLinks, 0.5), percentile(withoutLinks, 0.5), l,
            l <= 1.1 ? "ok" : "MISSED");
    }
    if (!history.empty()) {
        const double h = percentile(history, 0.5) / percentile(clicks, 0.5);
        std::printf("Back and Forward between it and the next row, median of %zu: %.3f ms vs clicks on the rows "
                    "%.3f ms, %.2fx (goal <= 1.0x) %s\n",
            history.size(), percentile(history, 0.5), percentile(clicks, 0.5), h, h <= 1.0 ? "ok" : "MISSED");
    }

    if (!findOurs.empty()) {
        const double f = percentile(findOurs, 0.5) / percentile(findTheirs, 0.5);
        std::printf("find-next in the largest topic, a miss, median of %zu: %.3f ms vs QTextDocument::find %.3f ms, "
                    "%.2fx (goal <= 1.5x) %s\n",
            findOurs.size(), percentile(findOurs, 0.5), percentile(findTheirs, 0.5), f, f <= 1.5 ? "ok" : "MISSED");
    }

    if (!viewTimes.empty()) {
        std::printf("the view that lays out only what it shows (TopicTextView), each topic shown and painted:\n");
        std::printf("%-28s %8.3f %8.3f %8.3f\n", "  TopicTextView", percentile(viewTimes, 0.5), percentile(viewTimes, 0.99),
            percentile(viewTimes, 1.0));
        std::printf("%-28s %8.3f %8.3f %8.3f\n", "  QPlainTextEdit peer", percentile(viewPeer, 0.5), percentile(viewPeer, 0.99),
            percentile(viewPeer, 1.0));
        std::printf("  p50 ratio %.2fx, p99 ratio %.2fx\n", percentile(viewTimes, 0.5) / percentile(viewPeer, 0.5),
            percentile(viewTimes, 0.99) / percentile(viewPeer, 0.99));
        std::printf("  largest topic, median of %zu: %.3f ms vs %.3f ms, %.2fx\n", viewBig.size(), percentile(viewBig, 0.5),
            percentile(viewBigPeer, 0.5), percentile(viewBig, 0.5) / percentile(viewBigPeer, 0.5));
        if (!viewLinks.empty())
            std::printf("  the topic with %zu links, median of %zu: %.3f ms vs %.3f ms without them, %.2fx\n", linkCount,
                viewLinks.size(), percentile(viewLinks, 0.5), percentile(viewNoLinks, 0.5),
                percentile(viewLinks, 0.5) / percentile(viewNoLinks, 0.5));
    }

    // The forms go first, while the application, the dialogs and the generated list still exist.
    // The pane's paint counter is deleted with its viewport, so panePaints must not be used after
    // this.
    windows.reset();
    return 0;
}
