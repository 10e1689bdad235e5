// tavo_bench_search_all: the search of all topics in the real main window,
// offscreen. What a user waits for:
//  - the first hits after the last key, on a list of the usual size (6 MB)
//    and over a folder of 16 lists of about 9 MB together;
//  - on a list of 150 MB, how long the window takes to answer a key while a
//    search runs, and what each typed key costs;
//  - what 100,000 hits cost in memory, and a page of them to draw.
// Every figure is the median of its runs, with the largest beside it.

#include "bench/bench_support.h"
#include "bench/window_bench_application.h"
#include "forms/application_windows.h"
#include "forms/main_window.h"
#include "fulltext/list_folder_search.h"
#include "fulltext/search_all_controller.h"
#include "fulltext/search_all_model.h"
#include "fulltext/search_all_pane.h"
#include "silent_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using tavo::bench::GeneratedList;
using tavo::bench::ListGeneratorOptions;

// Samples of one measurement in milliseconds. Both figures are -1 while there are none, so an
// empty set shows up in the output as a negative time. median() sorts the samples in place, so
// their order of arrival is gone after it.
struct Figures {
    std::vector<double> ms;
    double median()
    {
        if (ms.empty())
            return -1;
        std::sort(ms.begin(), ms.end());
        // For an even count this is the upper of the two middle samples: 60 samples give index 30,
        // the 31st smallest. With 31 samples, index 15 is the exact middle.
        return ms[ms.size() / 2];
    }
    double max() const { return ms.empty() ? -1 : *std::max_element(ms.begin(), ms.end()); }
};

// The resident memory of this process in kB, from the Linux status file, or -1 when that has no
// such line. The six characters of the label are cut off; stol then skips the blanks and stops at
// the unit behind the number.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// One main window with its search pane open, driven through the event loop of the calling thread.
// The public pointers are borrowed from the windows this class owns and must not be used after it
// is destroyed.
class Window {
public:
    explicit Window(const std::string& listPath, const std::string& folder)
    {
        m_windows = std::make_unique<ApplicationWindows>(QStringList { "-NOREGISTRY" }, m_dialogs);
        form = m_windows->MainForm.get();
        form->settings().askexit = false;
        form->resize(1000, 760);
        form->show();
        QCoreApplication::processEvents();
        if (!folder.empty())
            form->helpAndDialogs().configHost().setListDirectory(folder);
        form->OpenList(QString::fromStdString(listPath));
        controller = form->searchAll();
        controller->action()->trigger();
        field = controller->pane()->SearchAllText->lineEdit();
        QCoreApplication::processEvents();
    }
    ~Window()
    {
        form->close();
        m_windows.reset();
    }

    // Runs events until the controller reports no search, then once more, so that what was still
    // queued at that moment is handled before the caller reads the model or the clock.
    void waitIdle()
    {
        while (!controller->idle())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    }
    // The key that completes `text`, typed after the rest; ms until its first hits are drawn.
    double lastKeyToFirstHits(const QString& text)
    {
        // Everything but the last character goes in untimed: for "INT 2F" the field holds "INT 2"
        // and the clock sees only the F. The text must not be empty.
        field->setText(text.left(text.size() - 1));
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        typeKey(text.back());
        tavo::SearchAllModel* model = controller->model();
        // Idle ends the loop too, or a text without hits would keep it running for ever.
        while (model->rowCount() == 0 && !controller->idle())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // repaint() draws at once, where update() would only queue the drawing, so the painting is
        // part of the measured time.
        controller->pane()->SearchAllResults->viewport()->repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        // The time is already taken; the rest of the search is waited out so that it does not run
        // into the next measurement. A search that ended without hits gives -1.
        waitIdle();
        return model->rowCount() > 0 ? ms : -1;
    }
    // sendEvent returns only when the field has handled the event, so a caller's clock around this
    // covers the whole handling of the key. The key code is 0; the field inserts the character
    // from the event's text.
    void typeKey(QChar c)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }

    TMainForm* form = nullptr;
    tavo::SearchAllController* controller = nullptr;
    QLineEdit* field = nullptr;

private:
    // Declared ahead of the windows, which are given a reference to it: it is built before them
    // and destroyed after them.
    tavo::bench::SilentDialogs m_dialogs;
    std::unique_ptr<ApplicationWindows> m_windows;
};

// Prints the figures of `runs` searches after one that is not counted. The number of hits is that
// of the last run, complete because each run waits for its search to end.
void firstHits(const char* what, Window& window, const QString& text, int runs)
{
    window.lastKeyToFirstHits(text); // tables opened, pages in memory
    Figures f;
    for (int i = 0; i < runs; ++i)
        f.ms.push_back(window.lastKeyToFirstHits(text));
    std::printf("%-48s %7.2f ms median, %7.2f ms max, %d hits\n", what, f.median(), f.max(),
        window.controller->model()->rowCount());
}

// Times a search from setting the text to idle, drawing of the hits included only as far as the
// event loop gets to it.
void wholeSearch(const char* what, Window& window, const QString& text, int runs)
{
    Figures f;
    for (int i = 0; i < runs; ++i) {
        // QLineEdit signals a change only when the text differs, so the field is emptied before
        // each run; setting the same text again would start nothing.
        window.field->setText({});
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        window.field->setText(text);
        window.waitIdle();
        f.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("%-48s %7.2f ms median, %7.2f ms max, %d hits in %d topics\n", what, f.median(), f.max(),
        window.controller->model()->rowCount(), window.controller->model()->topicCount());
}

// Keys that change nothing (End, Home) posted every 10 ms while a search of
// the whole list runs: from each post to its handling.
void keysDuringSearch(Window& window, const QString& text, const char* what)
{
    // Notes when each key reaches the field. Posted events of equal priority arrive in the order
    // they were posted, so the oldest time in `posted` belongs to the key now arriving.
    struct Probe : QObject {
        QElapsedTimer clock;
        std::vector<qint64> posted;
        Figures answered;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && !posted.empty()) {
                answered.ms.push_back(double(clock.nsecsElapsed() - posted.front()) / 1e6);
                posted.erase(posted.begin());
            }
            // The key is only observed: returning true would keep it from the field.
            return false;
        }
    } probe;
    window.field->setText({});
    QCoreApplication::processEvents();
    probe.clock.start();
    window.field->installEventFilter(&probe);
    QTimer poster;
    bool end = true;
    QObject::connect(&poster, &QTimer::timeout, [&] {
        probe.posted.push_back(probe.clock.nsecsElapsed());
        // The event queue takes ownership of a posted event and deletes it after delivery, hence
        // the bare new.
        QCoreApplication::postEvent(window.field,
            new QKeyEvent(QEvent::KeyPress, end ? Qt::Key_End : Qt::Key_Home, Qt::NoModifier));
        // End and Home take turns, so that the cursor has somewhere to move with each key.
        end = !end;
    });
    window.field->setText(text);
    const qint64 started = probe.clock.nsecsElapsed();
    poster.start(10);
    while (!window.controller->idle())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Taken before the timer stops and the remaining keys are delivered, so that neither counts as
    // search time.
    const double searchMs = double(probe.clock.nsecsElapsed() - started) / 1e6;
    poster.stop();
    // Keys posted but not yet delivered get their answer recorded here, while the filter is still
    // in place.
    QCoreApplication::processEvents();
    window.field->removeEventFilter(&probe);
    std::printf("%-48s %7.2f ms median, %7.2f ms max over %zu keys;\n%-48s search %.0f ms, %d hits\n", what,
        probe.answered.median(), probe.answered.max(), probe.answered.ms.size(), "", searchMs,
        window.controller->model()->rowCount());
}

// Typing a text key by key, one every 60 ms, each key restarting the search.
void typing(Window& window, const QString& text)
{
    window.field->setText({});
    window.waitIdle();
    Figures keys;
    for (QChar c : text) {
        QElapsedTimer clock;
        clock.start();
        window.typeKey(c);
        // Only the synchronous handling of the key is counted. What the search does afterwards in
        // the event loop falls into the pause below.
        keys.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        QElapsedTimer pause;
        pause.start();
        // The pause runs events instead of sleeping, so the search goes on between two keys as it
        // does for a user. It starts after the key is handled, so a slow key moves the next one
        // back.
        while (pause.elapsed() < 60)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    window.waitIdle();
    std::printf("%-48s %7.2f ms median, %7.2f ms max over %zu keys\n", "150 MB list, typing: each key's own handling",
        keys.median(), keys.max(), keys.ms.size());
}

// Compares the process's memory with an empty field and with all hits of `text` held, then draws
// pages throughout the results. The text must have hits, since both memory figures are divided by
// their number.
void hitMemoryAndScrolling(Window& window, const QString& text)
{
    window.field->setText({});
    window.waitIdle();
    const long before = residentKb();
    window.field->setText(text);
    window.waitIdle();
    const long after = residentKb();
    tavo::SearchAllModel* model = window.controller->model();
    const int hits = model->rowCount();
    // The first figure is the model's own count; the second also holds whatever else grew
    // meanwhile. A growth of 4,000 kB over 100,000 hits prints as 41.0 bytes a hit.
    std::printf("%-48s %d hits: %.1f bytes a hit held (%.1f counting the whole process's growth)\n", "Memory of the results",
        hits, double(model->heapBytes()) / hits, double(after - before) * 1024.0 / hits);

    QTreeView* view = window.controller->pane()->SearchAllResults;
    QScrollBar* bar = view->verticalScrollBar();
    Figures pages;
    for (int i = 0; i < 60; ++i) {
        QElapsedTimer clock;
        clock.start();
        // Sixty places from top to bottom: with a maximum of 6,000 the steps are 100 apart, from 7
        // to 5,907. Dividing first keeps the product small. The scroll bar clamps a value past its
        // end.
        bar->setValue(bar->maximum() / 60 * i + 7);
        view->viewport()->repaint();
        pages.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("%-48s %7.2f ms median, %7.2f ms max\n", "A page of them drawn, anywhere in the results", pages.median(),
        pages.max());
}

} // namespace

// Without an option all three parts run; only the first argument is looked at. In each part the
// window is declared after its list or folder, so it closes before they go.
int main(int argc, char** argv)
{
    tavo::bench::WindowBenchApplication app(argc, argv);
    // --quick: the list of the usual size and the folder only; --large: the 150 MB list only.
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const bool onlyLarge = argc > 1 && std::string(argv[1]) == "--large";

    if (!onlyLarge) {
        GeneratedList list;
        tavo::bench::warmPages(list.path());
        Window window(list.path(), list.directory() + "/");
        std::printf("List of %.1f MB, %d topics\n", double(list.info().bytes) / 1048576.0, window.form->catalogue().topicCount());
        firstHits("Last key to first hits drawn, literal", window, "INT 2F", 31);
        window.controller->pane()->SearchAllCase->setChecked(true);
        firstHits("Last key to first hits drawn, literal, case", window, "INT 2F", 31);
        // Each option is switched off again after its measurement, since the same window serves
        // the next one.
        window.controller->pane()->SearchAllCase->setChecked(false);
        wholeSearch("Whole search, literal", window, "INT 2F", 21);
        window.controller->pane()->SearchAllRegex->setChecked(true);
        // The pattern without its last key, "INT 2F/AX=[0-9A-F]{4}", is itself complete, so the
        // text set before the clock starts is a valid expression too.
        firstHits("Last key to first hits drawn, regex", window, "INT 2F/AX=[0-9A-F]{4}h", 31);
        window.controller->pane()->SearchAllRegex->setChecked(false);
    }
    if (!onlyLarge) {
        // 16 lists of about 9 MB together, their index files written beforehand.
        QTemporaryDir folder;
        std::string first;
        for (int i = 0; i < 16; ++i) {
            ListGeneratorOptions options;
            // 9 MB over 16 lists makes 589,824 bytes for each.
            options.targetBytes = 9u * 1024u * 1024u / 16u;
            options.topics = 900;
            // Seeds 1 to 16, a different one for each list.
            options.seed = std::uint64_t(i + 1);
            options.largestTopicBytes = 40u * 1024u;
            // Numbering from 10 gives PART10 to PART25, all of two digits, so that order by name
            // is order of creation.
            const std::string path = folder.path().toStdString() + "/PART" + std::to_string(10 + i) + ".LST";
            tavo::bench::generateList(path, options);
            std::string note;
            tavo::openListForSearch(path, note);
            if (first.empty())
                first = path;
        }
        Window window(first, folder.path().toStdString() + "/");
        // The window has only the first list open; this scope extends the search to the whole
        // folder.
        window.controller->pane()->SearchAllScope->setCurrentIndex(tavo::SearchAllPane::EveryList);
        firstHits("Folder of 16 lists (9 MB): last key to first hits", window, "INT 2F", 31);
        wholeSearch("Folder of 16 lists (9 MB): whole search", window, "INT 2F", 11);
    }
    if (!quick) {
        ListGeneratorOptions options;
        // 157,286,400 bytes over 225,000 topics, about 700 bytes a topic.
        options.targetBytes = 150u * 1024u * 1024u;
        options.topics = 225000;
        GeneratedList list(options, "LARGE.LST");
        tavo::bench::warmPages(list.path());
        Window window(list.path(), list.directory() + "/");
        std::printf("List of %.1f MB, %d topics\n", double(list.info().bytes) / 1048576.0, window.form->catalogue().topicCount());
        firstHits("150 MB list: last key to first hits", window, "INT 2F", 11);
        keysDuringSearch(window, "INT 2F", "150 MB, literal: a key answered during it");
        hitMemoryAndScrolling(window, "Return");
        window.controller->pane()->SearchAllRegex->setChecked(true);
        keysDuringSearch(window, "^return:.*successful", "150 MB, regex: a key answered during it");
        // Back to literal text, which the typing below is meant to measure.
        window.controller->pane()->SearchAllRegex->setChecked(false);
        typing(window, "INT 2F");
    }
    return 0;
}
