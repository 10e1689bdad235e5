// tavo_bench_search: the search over the topic view's identifiers and titles,
// over every record of the generated list (the view of all categories).

#include "bench/bench_support.h"
#include "catalogue/list_catalogue.h"
#include "find/topic_search.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using tavo::TopicSearchOptions;
using tavo::TopicStore;

// Shared by all benchmarks, which are plain functions and can be handed nothing by main. They are
// filled before the benchmarks run; the catalogue is built on a reference to the feedback, which
// must outlive it.
std::unique_ptr<tavo::bench::GeneratedList> g_list;
std::unique_ptr<tavo::bench::QuietFeedback> g_feedback;
std::unique_ptr<tavo::ListCatalogue> g_catalogue;

// The catalogue's rows as the search reads them.
class StoreRows : public tavo::TopicRows {
public:
    // Keeps a reference only, so the store must outlive the rows.
    explicit StoreRows(const TopicStore& store)
        : m_store(store)
    {
    }
    int rowCount() const override { return int(m_store.size()); }
    tavo::TopicRowText row(int index) const override
    {
        return { m_store.identifier(std::size_t(index)), m_store.title(std::size_t(index)) };
    }

private:
    const TopicStore& m_store;
};

// Bytes/s are bytes of row text (identifier, blank, title) examined.
void runSearch(benchmark::State& state, const std::string& text, TopicSearchOptions options, int expectedHit)
{
    // Searches from row 0 in each iteration and checks the answer against expectedHit, where -1
    // stands for no row found.
    const TopicStore& table = g_catalogue->topics();
    const StoreRows rows(table);
    // Neither a row nor the -1 of a miss, so a search that never ran cannot pass for one that
    // found nothing.
    int hit = -2;
    for (auto _ : state) {
        hit = tavo::findTopicRow(rows, 0, text, options);
        benchmark::DoNotOptimize(hit);
    }
    // Checked outside the timed loop, so that the comparison costs the measurement nothing. A
    // wrong answer is reported as an error instead of a speed.
    if (hit != expectedHit) {
        state.SkipWithError("the search found another row than expected");
        return;
    }
    // A hit at row 9 means rows 0 to 9 were read, ten of them; a miss reads the whole table.
    const int examined = expectedHit < 0 ? int(table.size()) : expectedHit + 1;
    // An identifier of 6 bytes and a title of 10 count as 17, with the blank between them. The sum
    // is for one search and is multiplied by the iterations below.
    std::int64_t bytes = 0;
    for (int r = 0; r < examined; ++r)
        bytes += std::int64_t(table.identifier(std::size_t(r)).size() + 1 + table.title(std::size_t(r)).size());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * examined);
    state.counters["rows"] = double(examined);
}

// A text no row holds: every row is examined, the slowest search there is.
const std::string kAbsent = "Qzxv no such text";

void BM_TopicSearchMiss(benchmark::State& state)
{
    runSearch(state, kAbsent, {}, -1);
}
BENCHMARK(BM_TopicSearchMiss)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TopicSearchMissMatchCase(benchmark::State& state)
{
    runSearch(state, kAbsent, { true, false }, -1);
}
BENCHMARK(BM_TopicSearchMissMatchCase)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TopicSearchMissWholeWords(benchmark::State& state)
{
    runSearch(state, kAbsent, { false, true }, -1);
}
BENCHMARK(BM_TopicSearchMissWholeWords)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The last row, found by its offset (unique), searched for by its whole row text.
void BM_TopicSearchLastRow(benchmark::State& state)
{
    const TopicStore& table = g_catalogue->topics();
    // Needs a table with at least one row; with none the subtraction would wrap around.
    const std::size_t last = table.size() - 1;
    const std::string text = std::string(table.identifier(last)) + " " + std::string(table.title(last));
    // The last row stands unless an earlier one reads the same. If rows 5 and 99 have equal text,
    // the search stops at 5, and expecting 99 would fail the benchmark.
    int expected = int(table.size()) - 1;
    for (int r = 0; r < int(table.size()); ++r) {
        if (std::string(table.identifier(std::size_t(r))) + " " + std::string(table.title(std::size_t(r))) == text) {
            expected = r; // an earlier row with the same text is where the search stops
            break;
        }
    }
    runSearch(state, text, {}, expected);
}
BENCHMARK(BM_TopicSearchLastRow)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Arguments are checked before the list is generated, so a mistyped option ends the program at
    // once.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    try {
        g_list = std::make_unique<tavo::bench::GeneratedList>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavo_bench_search: %s\n", e.what());
        return 1;
    }
    g_feedback = std::make_unique<tavo::bench::QuietFeedback>();
    g_catalogue = std::make_unique<tavo::ListCatalogue>(*g_feedback);
    g_catalogue->setListPath(g_list->path());
    // Either sign is enough to stop: a failed source or an error message left in the feedback.
    // Measuring a table that did not load would give meaningless figures.
    if (g_catalogue->fill(false) == tavo::ListCatalogue::Source::Failed || g_feedback->errorMessage) {
        std::fprintf(stderr, "tavo_bench_search: the generated list could not be opened\n");
        return 1;
    }
    // Added before the run because the context is printed ahead of the results.
    benchmark::AddCustomContext("topic view", std::to_string(g_catalogue->topicCount()) + " rows (all categories)");

    tavo::bench::SummaryReporter reporter(::isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A negative value means there is no figure to judge, and the line is left out. 0.0005 s
    // prints as 0.500 ms and meets the goal; a missed goal is only printed and leaves the exit
    // status at 0.
    const double miss = reporter.seconds("BM_TopicSearchMiss");
    if (miss >= 0)
        std::printf("\n%-36s %7.3f ms (goal < 1 ms) %s\n", "Topic view search, miss", miss * 1e3, miss < 1e-3 ? "ok" : "MISSED");
    // The catalogue goes before the list it was filled from.
    g_catalogue.reset();
    g_list.reset();
    return 0;
}
