// Links: resolving targets, drawing a topic's links, following them, and
// Back and Forward, in the main window offscreen on a generated list of
// about 6 MB (INTERRUP.LST) beside a second generated list (PORTS.LST).

#include "bench/bench_support.h"
#include "bench/silent_dialogs.h"
#include "bench/window_bench_application.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/topic_bytes.h"
#include "forms/application_windows.h"
#include "forms/main_window.h"
#include "links/link_resolver.h"
#include "links/topic_history.h"
#include "links/topic_links.h"
#include "links/topic_references.h"
#include "platform/random_access_file.h"
#include "view/topic_pane.h"
#include "view/topics_grid.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

using tavo::bench::GeneratedList;
using tavo::bench::QuietFeedback;
using tavo::bench::SilentDialogs;

namespace {

// Measures link work in the real main window and holds the results against goals. main generates
// two lists, has collectReferences gather every reference and pick the topic to measure, and only
// then opens the window and runs the cases. The cases share these globals: g_form is the window
// under test, and g_linkRow the row most of them show. Untimed steps put the window back into a
// known state before each measured step, so cases don't depend on what ran before. Afterwards main
// reads the collected times back from the reporter and prints ratios between pairs of cases.
std::unique_ptr<GeneratedList> g_list;
std::string g_portsPath;
TMainForm* g_form = nullptr;

// Owns its strings, because the topic bytes and the store they are taken from are gone once
// collectReferences returns.
struct Reference {
    std::string text;
    std::string from;
};
std::vector<Reference> g_references;
// Totals over all references of the generated list, filled by collectReferences and printed once
// by main; the cases don't use them.
int g_resolved = 0;
int g_tables = 0;
int g_tablesResolved = 0;
// The topic with the most links that resolve, and a plain neighbour.
int g_linkRow = -1;
// The highest count of resolving links found so far while collecting, and the count for g_linkRow
// afterwards.
int g_linkCount = 0;

// Fills a short-lived catalogue and hands out its store, which is shared and so outlives the
// catalogue. A handle, if given, is opened on the same list so that topic bytes can be read with
// the store's offsets. main also calls this for its effect alone and drops the result.
tavo::SharedTopicStore loadStore(const std::string& path, tavo::RandomAccessFile* handle = nullptr)
{
    QuietFeedback quiet;
    tavo::ListCatalogue catalogue(quiet);
    catalogue.setListPath(path);
    catalogue.fill(false);
    if (handle)
        handle->open(path);
    return catalogue.topicStore();
}

// Every reference of every topic, with where it stands.
void collectReferences()
{
    tavo::RandomAccessFile handle;
    const tavo::SharedTopicStore store = loadStore(g_list->path(), &handle);
    tavo::LinkResolver resolver;
    resolver.setOpenList(g_list->path(), store);
    for (std::size_t i = 0; i < store->size(); ++i) {
        const std::string bytes = tavo::readTopicBytes(handle, *store, i);
        int links = 0;
        for (const tavo::TopicReference& ref : tavo::topicReferences(bytes)) {
            g_references.push_back({ std::string(ref.text), std::string(store->identifier(i)) });
            const bool resolved = resolver.resolve(ref.text, store->identifier(i)).resolved();
            // A bool adds as 0 or 1, so these lines count without branches; a table reference
            // enters both the general and the table totals.
            g_resolved += resolved;
            links += resolved;
            g_tables += ref.table;
            g_tablesResolved += ref.table && resolved;
        }
        // The strict comparison keeps the first of several topics with equal counts: after one
        // with 12 links, a later one with 12 changes nothing. Topics of 4000 bytes or more are
        // passed over, however many links they have.
        if (links > g_linkCount && store->length(i) < 4000) {
            g_linkCount = links;
            g_linkRow = int(i);
        }
    }
}

void BM_ResolveTarget(benchmark::State& state)
{
    tavo::LinkResolver resolver;
    resolver.setOpenList(g_list->path(), g_form->catalogue().topicStore());
    for (const Reference& r : g_references)
        resolver.resolve(r.text, r.from); // the lists and anchors loaded once, as after the first topic
    std::size_t i = 0;
    for (auto _ : state) {
        const Reference& r = g_references[i];
        benchmark::DoNotOptimize(resolver.resolve(r.text, r.from));
        // Walks all references in turn and starts over at the end, so the time is an average over
        // the list's mix of targets: with three references the index runs 0, 1, 2, 0.
        i = i + 1 == g_references.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}

// A new resolver in each iteration means nothing it loaded for the previous one is left, so the
// cost of the first table lookup is met every time. The store is shared and fetched once, outside
// the timing.
void BM_FirstTableOfAList(benchmark::State& state)
{
    const tavo::SharedTopicStore store = g_form->catalogue().topicStore();
    for (auto _ : state) {
        tavo::LinkResolver resolver;
        resolver.setOpenList(g_list->path(), store);
        benchmark::DoNotOptimize(resolver.resolve("#10000"));
    }
}

// Brings the window back to the first list, and does nothing if that list is already open. The
// cases that switch to the other list rely on this to have something to switch from.
void openMain()
{
    if (g_form->catalogue().listPath() != g_list->path())
        g_form->OpenList(QString::fromStdString(g_list->path()));
}

// Deletes the objects waiting after deleteLater. The cases never return to the event loop, which
// would normally do this, so the objects would pile up from one iteration to the next. The cases
// call it with the timer paused to keep the cost out of their figures.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click on a row, as the grid's handler runs it: the topic shown, its links drawn.
void BM_ShowTopicWithLinks(benchmark::State& state)
{
    openMain();
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        // Selecting the row is not timed, only LoadTopic is. BM_ClickRow below times both.
        g_form->TopicsStringGrid->setCurrentRow(g_linkRow);
        state.ResumeTiming();
        g_form->LoadTopic();
    }
    state.counters["links"] = double(g_form->topicLinks()->links().size());
}

// The topic's text put in the pane without its links, and with them (resolving and formatting).
void showInPane(benchmark::State& state, bool links)
{
    openMain();
    const tavo::TopicStore& topics = g_form->catalogue().topics();
    const std::size_t row = std::size_t(g_linkRow);
    tavo::RandomAccessFile handle;
    handle.open(g_list->path());
    // The bytes are read once before the loop, so no file reading is in the measured time.
    const std::string bytes = tavo::readTopicBytes(handle, topics, row);
    tavo::TopicLinks& drawer = *g_form->topicLinks();
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        if (links) {
            // prepare has to come first: ranges() gives the places of the links found by the
            // latest prepare.
            drawer.prepare(bytes, topics.identifier(row));
            g_form->CurrentTopic->showTopic(bytes, true, drawer.ranges());
        } else {
            g_form->CurrentTopic->showTopic(bytes, true);
        }
    }
    state.counters["links"] = double(drawer.links().size());
}

// The base that BM_PaneWithLinks is divided by in main, and subtracted from to get the links'
// share of a topic's display.
void BM_PaneWithoutLinks(benchmark::State& state)
{
    showInPane(state, false);
}

// Of that: finding and resolving the topic's references alone.
void BM_PrepareLinks(benchmark::State& state)
{
    openMain();
    const tavo::TopicStore& topics = g_form->catalogue().topics();
    const std::size_t row = std::size_t(g_linkRow);
    tavo::RandomAccessFile handle;
    handle.open(g_list->path());
    const std::string bytes = tavo::readTopicBytes(handle, topics, row);
    for (auto _ : state)
        g_form->topicLinks()->prepare(bytes, topics.identifier(row));
}
// Times resolving and formatting together; BM_PrepareLinks and BM_FormatLinks measure the two
// parts separately.
void BM_PaneWithLinks(benchmark::State& state)
{
    showInPane(state, true);
}

// Of that: the pane given the topic's text and its links, before any layout
// or painting (the same without links is the pane's own share).
void showInPaneUnpainted(benchmark::State& state, bool links)
{
    openMain();
    const tavo::TopicStore& topics = g_form->catalogue().topics();
    const std::size_t row = std::size_t(g_linkRow);
    tavo::RandomAccessFile handle;
    handle.open(g_list->path());
    const std::string bytes = tavo::readTopicBytes(handle, topics, row);
    tavo::TopicLinks& drawer = *g_form->topicLinks();
    // Done once ahead of the loop, so that finding and resolving the references stays out of the
    // formatting time.
    drawer.prepare(bytes, topics.identifier(row));
    // With an empty list both cases make the same three-argument call and differ in nothing but
    // the ranges.
    const std::vector<tavo::TopicRange> none;
    for (auto _ : state)
        g_form->CurrentTopic->showTopic(bytes, true, links ? drawer.ranges() : none);
}
void BM_FormatLinks(benchmark::State& state)
{
    showInPaneUnpainted(state, true);
}
void BM_FormatNoLinks(benchmark::State& state)
{
    showInPaneUnpainted(state, false);
}

// Following a link in the open list against a click on the row it leads to.
void BM_ClickRow(benchmark::State& state)
{
    openMain();
    // The neighbouring row is also where BM_FollowLinkInList leads, so the two times can be
    // compared.
    const int other = g_linkRow + 1;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        // Each iteration starts again from the topic with the links, untimed, so that the timed
        // part is a real change of topic.
        g_form->TopicsStringGrid->setCurrentRow(g_linkRow);
        g_form->LoadTopic();
        settle();
        state.ResumeTiming();
        g_form->TopicsStringGrid->setCurrentRow(other);
        g_form->LoadTopic();
    }
}

// Builds the resolution by hand, naming the open list and the offset of the topic one row below
// g_linkRow. Only following the link is timed, then, not resolving its text.
void BM_FollowLinkInList(benchmark::State& state)
{
    openMain();
    const std::int32_t targetOffset = g_form->catalogue().topics().offset(std::size_t(g_linkRow + 1));
    tavo::LinkResolution to;
    to.status = tavo::LinkResolution::Status::Resolved;
    to.listPath = g_list->path();
    to.topicOffset = targetOffset;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        g_form->TopicsStringGrid->setCurrentRow(g_linkRow);
        g_form->LoadTopic();
        settle();
        state.ResumeTiming();
        g_form->topicLinks()->go(to, "AH=00h");
    }
}

// Opening the other list from the List menu, against following a link into it.
void BM_OpenOtherList(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Returns to the first list with the timer stopped; otherwise the second iteration would
        // open a list that is already open.
        openMain();
        settle();
        state.ResumeTiming();
        g_form->OpenList(QString::fromStdString(g_portsPath));
    }
}

void BM_FollowLinkToOtherList(benchmark::State& state)
{
    // Loaded only to learn the offset of a real topic in the middle of the other list: with 9000
    // topics, that of index 4500.
    const tavo::SharedTopicStore ports = loadStore(g_portsPath);
    tavo::LinkResolution to;
    to.status = tavo::LinkResolution::Status::Resolved;
    to.listPath = g_portsPath;
    to.topicOffset = ports->offset(ports->size() / 2);
    for (auto _ : state) {
        state.PauseTiming();
        openMain();
        settle();
        state.ResumeTiming();
        g_form->topicLinks()->go(to, "PORT 0060h");
    }
}

// Back and forward between two topics of the open list, against showing one.
void BM_BackForward(benchmark::State& state)
{
    openMain();
    // Showing two topics one after the other gives the history an entry to go back to. It then
    // stands at the newer one, which is why the first step must be -1.
    g_form->TopicsStringGrid->setCurrentRow(g_linkRow);
    g_form->LoadTopic();
    g_form->TopicsStringGrid->setCurrentRow(g_linkRow + 1);
    g_form->LoadTopic();
    int step = -1;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        g_form->topicHistory()->go(step);
        // Back and forward alternate, so the history never runs past either of the two topics.
        step = -step;
    }
}

// Switches between two neighbouring rows, so LoadTopic gets a different topic each time; the first
// iteration shows the row after g_linkRow. Selecting the row is left out of the time.
void BM_ShowTopic(benchmark::State& state)
{
    openMain();
    int row = g_linkRow;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        row = row == g_linkRow ? g_linkRow + 1 : g_linkRow;
        g_form->TopicsStringGrid->setCurrentRow(row);
        state.ResumeTiming();
        g_form->LoadTopic();
    }
}

// Statistic for ComputeStatistics, which passes the times of a case's repetitions. The vector must
// not be empty, since the iterator is dereferenced unchecked.
double minimum(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_ResolveTarget)->Unit(benchmark::kMicrosecond);
// The count is fixed at five, where the other cases let the library choose how often to run.
BENCHMARK(BM_FirstTableOfAList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShowTopicWithLinks)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_PaneWithoutLinks)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_PrepareLinks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatLinks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatNoLinks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaneWithLinks)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_ClickRow)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_FollowLinkInList)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_OpenOtherList)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_FollowLinkToOtherList)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_BackForward)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BM_ShowTopic)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);

} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before any widget is made. Initialize then takes the
    // benchmark options out of argv, and whatever it doesn't know ends the program before any list
    // is generated.
    tavo::bench::WindowBenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    g_list = std::make_unique<GeneratedList>(tavo::bench::ListGeneratorOptions {}, "INTERRUP.LST");
    // The second list: as large, of other topics; its index written once, as after a first opening.
    tavo::bench::ListGeneratorOptions other;
    // The seed is the only difference from the first list, so both have the same shape but other
    // text.
    other.seed = 2;
    g_portsPath = g_list->directory() + "/PORTS.LST";
    tavo::bench::generateList(g_portsPath, other);
    loadStore(g_portsPath);
    loadStore(g_list->path());
    tavo::bench::warmPages(g_list->path());
    tavo::bench::warmPages(g_portsPath);
    // Must run before the cases, which depend on g_references and g_linkRow.
    collectReferences();

    SilentDialogs dialogs;
    auto windows = std::make_unique<ApplicationWindows>(QStringList { "-NOREGISTRY" }, dialogs);
    g_form = windows->MainForm.get();
    g_form->settings().askexit = false;
    g_form->resize(800, 600);
    g_form->show();
    // Lets the window handle the events that showing it has queued, so they don't fall into the
    // first measured case.
    QCoreApplication::processEvents();
    openMain();

    std::printf("References in the generated list: %zu, %d resolve (%d of %d table references)\n", g_references.size(),
        g_resolved, g_tablesResolved, g_tables);
    std::printf("Topic measured: row %d, %d links\n", g_linkRow, g_linkCount);

    tavo::bench::SummaryReporter reporter(::isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    const double resolve = reporter.seconds("BM_ResolveTarget");
    // A negative time means there is no result to judge, and the line is left out. A time of
    // 0.000004 s prints as 4.00 us and meets the goal.
    if (resolve >= 0)
        std::printf("Resolving one target: %.2f us (goal <= 5 us) %s\n", resolve * 1e6, resolve * 1e6 <= 5 ? "ok" : "MISSED");
    tavo::bench::printRatio(reporter, "The pane's text with its links / without", "BM_PaneWithLinks", "BM_PaneWithoutLinks",
        false, 1.10);
    // A topic's whole display (LoadTopic) with the links' share taken out.
    const double withLinks = reporter.seconds("BM_ShowTopicWithLinks");
    // What the links add to the pane, taken off the whole display to estimate it without links. If
    // the display takes 200 us and the pane 55 us with links and 50 us without, the ratio is 200 /
    // 195, or 1.026x.
    const double extra = reporter.seconds("BM_PaneWithLinks") - reporter.seconds("BM_PaneWithoutLinks");
    if (withLinks > 0 && reporter.seconds("BM_PaneWithLinks") > 0 && reporter.seconds("BM_PaneWithoutLinks") > 0)
        std::printf("A topic's display (LoadTopic) with its links / without: %.3fx   goal: at most 1.10x   %s\n",
            withLinks / (withLinks - extra), withLinks / (withLinks - extra) <= 1.10 ? "ok" : "MISSED");
    tavo::bench::printRatio(reporter, "Following a link in the list / a click on its row", "BM_FollowLinkInList", "BM_ClickRow",
        false, 1.0);
    tavo::bench::printRatio(reporter, "Following a link to another list / opening it from the List menu",
        "BM_FollowLinkToOtherList", "BM_OpenOtherList", false, 1.2);
    tavo::bench::printRatio(reporter, "Back or forward / a click on the topic's row", "BM_BackForward", "BM_ClickRow", false,
        1.0);

    // The window is destroyed before the generated list it has open, and while the application
    // object still exists. g_form points into it and must not be used after this.
    windows.reset();
    g_list.reset();
    return 0;
}
