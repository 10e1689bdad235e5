// tavo_bench_help_gui: the help window (offscreen) showing a topic of one
// line of many megabytes, set and painted.

#include "help/help_file.h"
#include "help/help_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextBrowser>

#include <string>

namespace {

// Times how long the help window takes to show and repaint a topic whose body is a single unbroken
// line, 1 or 50 binary megabytes long. The topic is built once outside the loop, so only showing
// and painting are timed.
void BM_HelpWindowLongLine(benchmark::State& state)
{
    tavo::HelpFile file;
    file.addTopic({ 1000, "Contents", std::string(std::size_t(state.range(0)) << 20, 'x') });
    tavo::HelpWindow window;
    for (auto _ : state) {
        window.showTopic(file.topics.front(), file);
        window.findChild<QTextBrowser*>("HelpText")->viewport()->repaint();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.topics.front().body.size()));
}
BENCHMARK(BM_HelpWindowLongLine)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
