// Opening a large list in the real main window, offscreen: with a scan, from
// a current index, and loading its largest topic. The core scan runs in the
// same process, so that the window's own share can be told apart.

#include "bench/bench_support.h"
#include "bench/window_bench_application.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "forms/application_windows.h"
#include "forms/main_window.h"
#include "silent_dialogs.h"
#include "view/topic_pane.h"
#include "view/topics_grid.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using tavo::bench::GeneratedList;

using tavo::bench::SilentDialogs;

std::unique_ptr<GeneratedList> g_list;
TMainForm* g_form = nullptr;

std::string indexPath()
{
    return tavo::indexPathFor(g_list->path());
}

void BM_CoreScan(benchmark::State& state)
{
    tavo::bench::QuietFeedback feedback;
    tavo::ListCatalogue catalogue(feedback);
    catalogue.setListPath(g_list->path());
    catalogue.forcedRebuild = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.fill(false));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(g_list->info().bytes));
}

void BM_OpenWithScan(benchmark::State& state)
{
    const QString path = QString::fromStdString(g_list->path());
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(indexPath().c_str());
        state.ResumeTiming();
        g_form->OpenList(path);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(g_list->info().bytes));
    state.counters["topics"] = g_form->catalogue().topicCount();
}

void BM_OpenFromIndex(benchmark::State& state)
{
    const QString path = QString::fromStdString(g_list->path());
    g_form->OpenList(path); // leaves a current index, written off the window's thread
    g_form->session().waitForIndexWrites();
    for (auto _ : state) {
        if (g_form->OpenList(path) != tavo::ListOpening::FromIndexFile) {
            state.SkipWithError("the list was not opened from its index");
            break;
        }
    }
    state.counters["topics"] = g_form->catalogue().topicCount();
}

// The peer of the opening from the index: the index file read whole into
// one buffer sized from it, in this process.
void BM_ReadIndexFile(benchmark::State& state)
{
    const std::string index = indexPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(tavo::bench::readFileWhole(index));
}

// Rows of the topics the loading cases use, found once per opening. The
// largest is picked by its offset: identifiers repeat in a list.
struct TopicRows {
    int largest = -1;
    int otherLarge = -1; // the next largest
    int small = -1;      // a formatted topic of about 1 KB
    std::uint64_t largestLength = 0;
    std::uint64_t otherLargeLength = 0;
    std::uint64_t smallLength = 0;
};

TopicRows findTopicRows()
{
    TopicRows rows;
    const auto& topics = g_form->catalogue().topics();
    const std::int64_t largestOffset = std::int64_t(g_list->info().largestOffset);
    std::uint64_t smallDistance = ~std::uint64_t(0);
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const std::uint64_t length = std::uint64_t(topics.length(i));
        if (topics.offset(i) == largestOffset) {
            rows.largest = int(i);
            rows.largestLength = length;
            continue;
        }
        if (length > rows.otherLargeLength) {
            rows.otherLarge = int(i);
            rows.otherLargeLength = length;
        }
        const std::uint64_t distance = length > 1024 ? length - 1024 : 1024 - length;
        if (!topics.title(i).empty() && distance < smallDistance) {
            rows.small = int(i);
            smallDistance = distance;
            rows.smallLength = length;
        }
    }
    return rows;
}

void selectRow(int row)
{
    g_form->TopicsStringGrid->setCurrentRow(row);
}

bool shows(int row)
{
    return g_form->currentTopicOffset().toStdString() == g_form->catalogue().topics().offsetText(std::size_t(row));
}

// Times loading the topic of row `shown` while the pane shows that of row
// `before`; when they are the same, the topic replaces itself.
void loadAfter(benchmark::State& state, int before, int shown, std::uint64_t shownLength)
{
    if (before < 0 || shown < 0) {
        state.SkipWithError("topic not found");
        return;
    }
    selectRow(shown);
    g_form->LoadTopic();
    for (auto _ : state) {
        // What the event loop would do between two clicks: free the
        // replaced documents.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (before != shown) {
            selectRow(before);
            g_form->LoadTopic();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            selectRow(shown);
        }
        state.ResumeTiming();
        g_form->LoadTopic();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!shows(shown))
        state.SkipWithError("loaded the wrong topic");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(shownLength));
    state.counters["topic_bytes"] = double(shownLength);
}

void BM_LoadLargestTopic(benchmark::State& state)
{
    g_form->OpenList(QString::fromStdString(g_list->path()));
    const TopicRows rows = findTopicRows();
    if (rows.largestLength != g_list->info().largestLength) {
        state.SkipWithError("the largest topic has another length than generated");
        return;
    }
    loadAfter(state, rows.largest, rows.largest, rows.largestLength);
}

void BM_LoadLargestAfterLarge(benchmark::State& state)
{
    g_form->OpenList(QString::fromStdString(g_list->path()));
    const TopicRows rows = findTopicRows();
    loadAfter(state, rows.otherLarge, rows.largest, rows.largestLength);
}

void BM_LoadLargestAfterSmall(benchmark::State& state)
{
    g_form->OpenList(QString::fromStdString(g_list->path()));
    const TopicRows rows = findTopicRows();
    loadAfter(state, rows.small, rows.largest, rows.largestLength);
}

void BM_LoadSmallAfterLargest(benchmark::State& state)
{
    g_form->OpenList(QString::fromStdString(g_list->path()));
    const TopicRows rows = findTopicRows();
    loadAfter(state, rows.largest, rows.small, rows.smallLength);
}

// With repetitions, the fastest run next to the median: the least disturbed
// by whatever else the machine is doing.
double minimum(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// A topic of one 100 MB line, shown in the topic pane (in pieces of bounded length).
void BM_ShowOneLineTopic(benchmark::State& state)
{
    std::string line = "Desc: ";
    for (int i = 0; line.size() < 100u * 1024 * 1024; ++i)
        line += std::to_string(i) + ' ';
    tavo::TopicPane* pane = g_form->CurrentTopic;
    for (auto _ : state)
        pane->showTopic(line, false);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(line.size()));
    state.counters["blocks"] = pane->pieceCount();
    pane->clearTopic();
}

// Painting one row of the grid, both cells, as a Down key does twice (the
// row it leaves and the row it reaches): with the focus frame and without.
void paintGridRow(benchmark::State& state, bool focusedRow)
{
    g_form->OpenList(QString::fromStdString(g_list->path()));
    tavo::TopicsGrid* grid = g_form->TopicsStringGrid;
    QApplication::setActiveWindow(g_form);
    grid->setFocus();
    QCoreApplication::processEvents();
    selectRow(5);
    QCoreApplication::processEvents();
    const int row = focusedRow ? 5 : 6;
    const QRect rect = grid->visualRect(grid->model()->index(row, 0)).united(grid->visualRect(grid->model()->index(row, 1)));
    if (!grid->hasFocus() || rect.isEmpty()) {
        state.SkipWithError("the grid has no focus or the row is not shown");
        return;
    }
    for (auto _ : state)
        grid->viewport()->repaint(rect);
    state.counters["width"] = rect.width();
}

void BM_PaintFocusedGridRow(benchmark::State& state)
{
    paintGridRow(state, true);
}

void BM_PaintGridRow(benchmark::State& state)
{
    paintGridRow(state, false);
}

// The hint panel of the status bar painted, as its text changes after a
// key: once with "Loading topic..." and once with the hint put back.
void BM_PaintHintPanel(benchmark::State& state)
{
    auto* panel = g_form->findChild<QLabel*>("StatusPanel2");
    if (!panel) {
        state.SkipWithError("no hint panel");
        return;
    }
    for (auto _ : state)
        panel->repaint();
}

BENCHMARK(BM_CoreScan)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_OpenWithScan)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_OpenFromIndex)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_ReadIndexFile)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_LoadLargestTopic)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_LoadLargestAfterLarge)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_LoadLargestAfterSmall)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_LoadSmallAfterLargest)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_PaintFocusedGridRow)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_PaintGridRow)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_PaintHintPanel)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_ShowOneLineTopic)->Unit(benchmark::kMillisecond)->Iterations(2);

void printAbsolute(const tavo::bench::SummaryReporter& r, const char* label, const char* name, double goalMs)
{
    const double s = r.seconds(name);
    if (s < 0)
        return;
    std::printf("%s: %.2f ms (goal < %.0f ms) %s\n", label, s * 1000, goalMs, s * 1000 < goalMs ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    tavo::bench::WindowBenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    g_list = std::make_unique<GeneratedList>(tavo::bench::ListGeneratorOptions {}, "INTERRUP.LST");
    tavo::bench::warmPages(g_list->path());
    SilentDialogs dialogs;
    auto windows = std::make_unique<ApplicationWindows>(QStringList { "-NOREGISTRY" }, dialogs);
    g_form = windows->MainForm.get();
    g_form->settings().askexit = false;
    g_form->resize(800, 600);
    g_form->show();
    QCoreApplication::processEvents();

    tavo::bench::SummaryReporter reporter(::isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    tavo::bench::printRatio(reporter, "Open with a scan / core scan", "BM_OpenWithScan", "BM_CoreScan", false, 2.0);
    printAbsolute(reporter, "Open from the index", "BM_OpenFromIndex", 20);
    tavo::bench::printRatio(reporter, "Open from the index / in-process read of the index", "BM_OpenFromIndex",
        "BM_ReadIndexFile", false, 2.0);
    printAbsolute(reporter, "Largest topic, replacing itself", "BM_LoadLargestTopic", 5);
    printAbsolute(reporter, "Largest topic after another large one", "BM_LoadLargestAfterLarge", 5);
    printAbsolute(reporter, "Largest topic after a small one", "BM_LoadLargestAfterSmall", 5);
    printAbsolute(reporter, "Small topic after the largest", "BM_LoadSmallAfterLargest", 5);

    windows.reset();
    g_list.reset();
    return 0;
}
