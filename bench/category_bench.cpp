// Switching category in the real main window, offscreen, on a list of
// 150 MB with 225,000 topics: the topic view is refilled, the grid reset and
// repainted, the status bar written.

#include "bench/bench_support.h"
#include "bench/window_bench_application.h"
#include "catalogue/category_table.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "forms/application_windows.h"
#include "forms/main_window.h"
#include "silent_dialogs.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

using tavo::bench::GeneratedList;

using tavo::bench::SilentDialogs;

std::unique_ptr<GeneratedList> g_list;
TMainForm* g_form = nullptr;
// The two categories with the most topics, and their counts.
std::pair<char, int> g_first { 0, 0 };
std::pair<char, int> g_second { 0, 0 };

void findLargestCategories()
{
    for (const std::string& entry : g_form->catalogue().selectorEntries()) {
        const char c = entry.empty() ? 0 : entry[0];
        if (c == 0 || c == tavo::kAllCategoriesChar)
            continue;
        g_form->ShowCategory(c);
        const std::pair<char, int> found { c, g_form->viewCount() };
        if (found.second > g_first.second) {
            g_second = g_first;
            g_first = found;
        } else if (found.second > g_second.second) {
            g_second = found;
        }
    }
}

// Each iteration is one switch, alternating between the two categories.
void BM_SwitchCategory(benchmark::State& state)
{
    bool first = true;
    for (auto _ : state) {
        g_form->ShowCategory(first ? g_first.first : g_second.first);
        first = !first;
    }
    state.counters["topics"] = g_form->catalogue().topicCount();
    state.counters["in_view"] = (g_first.second + g_second.second) / 2.0;
}

// All categories and back to the largest one: one iteration, two switches.
void BM_SwitchAllAndBack(benchmark::State& state)
{
    for (auto _ : state) {
        g_form->ShowCategory(tavo::kAllCategoriesChar);
        g_form->ShowCategory(g_first.first);
    }
    state.counters["topics"] = g_form->catalogue().topicCount();
}

// Opening the list again while its index is current, against reading that
// index file into fresh memory in the same process.
void BM_OpenFromIndex(benchmark::State& state)
{
    const QString path = QString::fromStdString(g_list->path());
    for (auto _ : state) {
        if (g_form->OpenList(path) != tavo::ListOpening::FromIndexFile) {
            state.SkipWithError("the list was not opened from its index");
            break;
        }
    }
    state.counters["topics"] = g_form->catalogue().topicCount();
}

void BM_ReadIndexFile(benchmark::State& state)
{
    const std::string index = tavo::indexPathFor(g_list->path());
    for (auto _ : state)
        benchmark::DoNotOptimize(tavo::bench::readFileWhole(index));
}

BENCHMARK(BM_SwitchCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchAllAndBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFromIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIndexFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    tavo::bench::WindowBenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // TAVO_BENCH_LIST_MB=1500 gives the 1.5 GB list (2,250,000 topics).
    const double megabytes = qEnvironmentVariableIsSet("TAVO_BENCH_LIST_MB")
        ? std::max(1.0, qEnvironmentVariable("TAVO_BENCH_LIST_MB").toDouble())
        : 150.0;
    tavo::bench::ListGeneratorOptions options;
    options.targetBytes = std::uint64_t(megabytes * 1024 * 1024);
    options.topics = int(megabytes / 150.0 * 225000);
    g_list = std::make_unique<GeneratedList>(options, "LARGE.LST");
    tavo::bench::warmPages(g_list->path());
    SilentDialogs dialogs;
    auto windows = std::make_unique<ApplicationWindows>(QStringList { "-NOREGISTRY" }, dialogs);
    g_form = windows->MainForm.get();
    g_form->settings().askexit = false;
    g_form->settings().autofirsttopicload = false; // the switch, not the loading of a topic
    g_form->resize(800, 600);
    g_form->show();
    QCoreApplication::processEvents();
    g_form->OpenList(QString::fromStdString(g_list->path()));
    // The scan's index is written off the window's thread: the openings
    // timed here must find it whole.
    g_form->session().waitForIndexWrites();
    findLargestCategories();
    std::printf("%d topics; categories %c (%d topics) and %c (%d topics)\n", g_form->catalogue().topicCount(), g_first.first,
        g_first.second, g_second.first, g_second.second);

    tavo::bench::SummaryReporter reporter(::isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double s = reporter.seconds("BM_SwitchCategory");
    if (s >= 0)
        std::printf("\nSwitching category: %.2f ms (goal < 5 ms) %s\n", s * 1000, s * 1000 < 5 ? "ok" : "MISSED");
    tavo::bench::printRatio(reporter, "Open from the index / in-process read of the index", "BM_OpenFromIndex",
        "BM_ReadIndexFile", false, 2.0);

    windows.reset();
    g_list.reset();
    return 0;
}
