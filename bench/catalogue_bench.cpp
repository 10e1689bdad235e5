// tavo_bench: opening a list, by scanning it or by reading its index, next
// to the cheapest possible pass over the same bytes.

#include "bench/bench_support.h"
#include "catalogue/list_catalogue.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using tavo::ListCatalogue;
using tavo::bench::GeneratedList;
using tavo::bench::QuietFeedback;

std::unique_ptr<GeneratedList> g_list;

// The same columns for every case, so that they share one table: list bytes
// and list topics per second, and what one pass saw.
void setCounters(benchmark::State& state, std::int64_t lines, std::int64_t topics)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(g_list->info().bytes));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * topics);
    state.counters["lines"] = double(lines);
    state.counters["topics"] = double(topics);
}

// Every line of the list is counted, so this has to touch every byte as the
// scan does, but it builds nothing.
void BM_PlainReadLineCount(benchmark::State& state)
{
    tavo::bench::warmPages(g_list->path());
    std::vector<char> block(1 << 20);
    std::int64_t lines = 0;
    for (auto _ : state) {
        int fd = ::open(g_list->path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            state.SkipWithError("cannot open the list");
            return;
        }
        lines = 0;
        ssize_t n;
        while ((n = ::read(fd, block.data(), block.size())) > 0) {
            const char* p = block.data();
            const char* end = p + n;
            while ((p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p))))) {
                ++lines;
                ++p;
            }
        }
        ::close(fd);
        benchmark::DoNotOptimize(lines);
    }
    if (std::uint64_t(lines) != g_list->info().lines)
        state.SkipWithError("line count differs from the generated list");
    setCounters(state, lines, g_list->info().topics + 1);
}
BENCHMARK(BM_PlainReadLineCount)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh catalogue per iteration, as at the first opening of a list; the
// teardown of the previous one is left out of the time.
void runFill(benchmark::State& state, bool dontUseIndexFile, bool forcedRebuild, ListCatalogue::Source expected)
{
    tavo::bench::warmPages(g_list->path());
    QuietFeedback feedback;
    std::optional<ListCatalogue> catalogue;
    int topics = 0;
    for (auto _ : state) {
        state.PauseTiming();
        catalogue.reset();
        catalogue.emplace(feedback);
        catalogue->setListPath(g_list->path());
        catalogue->forcedRebuild = forcedRebuild;
        state.ResumeTiming();

        const ListCatalogue::Source source = catalogue->fill(dontUseIndexFile);
        benchmark::DoNotOptimize(catalogue->topics().size());
        if (source != expected) {
            state.SkipWithError(
                source == ListCatalogue::Source::Failed ? feedback.ioError.c_str() : "the list was filled the other way");
            return;
        }
        if (feedback.errorMessage) {
            state.SkipWithError(feedback.errorMessage == 1 ? "list cannot be loaded" : "index cannot be created");
            return;
        }
        topics = catalogue->topicCount();
    }
    // A scan adds the "[List Info]" record for the header.
    if (topics != g_list->info().topics + 1)
        state.SkipWithError("topic count differs from the generated list");
    setCounters(state, std::int64_t(g_list->info().lines), topics);
}

void BM_Scan(benchmark::State& state)
{
    runFill(state, false, true, ListCatalogue::Source::Scan);
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanNoIndex(benchmark::State& state)
{
    runFill(state, true, true, ListCatalogue::Source::Scan);
}
BENCHMARK(BM_ScanNoIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

// Bytes/s here are list bytes per second, so that the rate compares with
// the scan's; the index itself is a small fraction of that.
void BM_LoadIndex(benchmark::State& state)
{
    {
        QuietFeedback feedback;
        ListCatalogue writer(feedback);
        writer.setListPath(g_list->path());
        writer.forcedRebuild = true;
        if (writer.fill(false) != ListCatalogue::Source::Scan || feedback.errorMessage) {
            state.SkipWithError("could not write the index");
            return;
        }
        tavo::bench::warmPages(writer.indexPath());
    }
    runFill(state, false, false, ListCatalogue::Source::IndexFile);
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    try {
        g_list = std::make_unique<GeneratedList>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavo_bench: %s\n", e.what());
        return 1;
    }
    const auto& info = g_list->info();
    benchmark::AddCustomContext("list",
        std::to_string(info.bytes) + " bytes, " + std::to_string(info.topics) + " topics, " + std::to_string(info.lines)
            + " lines, CR LF");
    benchmark::AddCustomContext("largest topic", info.largestIdentifier + ", " + std::to_string(info.largestLength) + " bytes");
    tavo::bench::warmPages(g_list->path());

    tavo::bench::SummaryReporter reporter(::isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    tavo::bench::printRatio(reporter, "Scan (index written) / plain read", "BM_Scan", "BM_PlainReadLineCount", false, 1.5);
    tavo::bench::printRatio(reporter, "Scan (no index) / plain read", "BM_ScanNoIndex", "BM_PlainReadLineCount", false, 1.5);
    tavo::bench::printRatio(reporter, "Index load / scan", "BM_LoadIndex", "BM_Scan", true, 0.10);
    tavo::bench::printRatio(reporter, "Index load / plain read", "BM_LoadIndex", "BM_PlainReadLineCount", false, 0.15);
    g_list.reset();
    return 0;
}
