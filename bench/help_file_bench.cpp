// tavo_bench_help: what outside input costs beyond the lists: reading a
// hostile help file, and the text of a topic that spans a hole of zeros.
// peak_rss_mb is the process's peak resident size after the case.

#include "catalogue/topic_bytes.h"
#include "platform/random_access_file.h"
#include "help/help_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double peakRssMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A help file of `topics` small topics.
std::string manyTopics(int topics)
{
    std::string text;
    for (int i = 1; i <= topics; ++i)
        text += "@topic " + std::to_string(i) + " Topic " + std::to_string(i) + "\nSome text of the topic.\n\n";
    return text;
}

void BM_HelpManyTopics(benchmark::State& state)
{
    const std::string text = manyTopics(int(state.range(0)));
    for (auto _ : state) {
        const tavo::HelpFile file = tavo::parseHelpFile(text);
        benchmark::DoNotOptimize(file.topics.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_HelpManyTopics)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Lines before the first topic: each is a problem, counted, not kept.
void BM_HelpStrayLines(benchmark::State& state)
{
    std::string text;
    const std::size_t bytes = std::size_t(state.range(0)) << 20;
    while (text.size() < bytes)
        text += "a line of text where no topic has started yet\n";
    text += "@topic 1000 Contents\nText.\n";
    for (auto _ : state) {
        const tavo::HelpFile file = tavo::parseHelpFile(text);
        benchmark::DoNotOptimize(file.problems.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_HelpStrayLines)->Arg(100)->Unit(benchmark::kMillisecond);

// One topic line of 50 MB.
void BM_HelpLongLine(benchmark::State& state)
{
    const std::string text = "@topic 1000 Contents\n" + std::string(std::size_t(state.range(0)) << 20, 'x') + "\n";
    for (auto _ : state) {
        const tavo::HelpFile file = tavo::parseHelpFile(text);
        benchmark::DoNotOptimize(file.topics.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_HelpLongLine)->Arg(50)->Unit(benchmark::kMillisecond);

// The last topic of a sparse list of 2^31-1 bytes spans the hole: what the
// pane shows is the text before the first NUL.
void BM_TopicTextOfAHole(benchmark::State& state)
{
    char dir[] = "/tmp/tavo-bench-hole-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("cannot create a folder");
        return;
    }
    const std::string path = std::string(dir) + "/HOLE.LST";
    const std::string head = "INT 21 - last topic\r\ntext before the hole\r\n";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(head.data(), 1, head.size(), out);
        std::fclose(out);
    }
    const std::int32_t size = std::numeric_limits<std::int32_t>::max();
    if (::truncate(path.c_str(), size) != 0) {
        state.SkipWithError("cannot make the hole");
        return;
    }
    tavo::RandomAccessFile list;
    list.open(path);
    const auto topics = tavo::storeOfFields({ tavo::TopicFields { "", "", "", "0", std::to_string(size) } });
    for (auto _ : state) {
        const std::string text = tavo::readTopicText(list, *topics, 0);
        if (text != head)
            state.SkipWithError("wrong text");
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["peak_rss_mb"] = peakRssMb();
    list.close();
    std::remove(path.c_str());
    ::rmdir(dir);
}
BENCHMARK(BM_TopicTextOfAHole)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
