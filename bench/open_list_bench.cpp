// Opening a large list in the real main window, offscreen: with a scan, from
// a current index, and loading its largest topic. The core scan runs in the
// same process, so that the window's own share can be told apart.

#include "bench/bench_support.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "forms/TAVOUnit1.h"
#include "forms/application_windows.h"
#include "shell/dialogs.h"
#include "view/topics_grid.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

using tavo::bench::GeneratedList;

class SilentDialogs : public tavo::Dialogs {
public:
    void showMessage(QWidget*, MessageKind, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return true; }
    QString getOpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
};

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
    g_form->OpenList(path); // leaves a current index
    for (auto _ : state)
        g_form->OpenList(path);
    state.counters["topics"] = g_form->catalogue().topicCount();
}

void BM_LoadLargestTopic(benchmark::State& state)
{
    g_form->OpenList(QString::fromStdString(g_list->path()));
    const auto& topics = g_form->catalogue().topics();
    int row = -1;
    for (std::size_t i = 0; i < topics.size() && row < 0; ++i) {
        if (topics[i].identifier == g_list->info().largestIdentifier)
            row = int(i);
    }
    if (row < 0) {
        state.SkipWithError("largest topic not found");
        return;
    }
    g_form->TopicsStringGrid->setCurrentRow(row);
    for (auto _ : state)
        g_form->LoadTopic();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(g_list->info().largestLength));
}

BENCHMARK(BM_CoreScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWithScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFromIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargestTopic)->Unit(benchmark::kMillisecond);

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName("TAVO Viewer");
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
    printAbsolute(reporter, "Largest topic", "BM_LoadLargestTopic", 5);

    windows.reset();
    g_list.reset();
    return 0;
}
