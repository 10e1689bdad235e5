#pragma once

// Shared by the benchmark executables: the generated list they run on, a
// feedback that shows nothing, and a console report that ends with the
// ratios the timings are judged by.

#include "bench/list_generator.h"
#include "catalogue/catalogue_feedback.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tavo::bench {

// A generated list in a temporary directory of its own (the scan writes the
// index beside it). The directory is removed with the object.
class GeneratedList {
public:
    explicit GeneratedList(const ListGeneratorOptions& options = {}, const std::string& fileName = "BENCH.LST");
    ~GeneratedList();
    GeneratedList(const GeneratedList&) = delete;
    GeneratedList& operator=(const GeneratedList&) = delete;

    const std::string& directory() const { return m_directory; }
    const std::string& path() const { return m_path; }
    const ListGeneratorResult& info() const { return m_info; }

private:
    std::string m_directory;
    std::string m_path;
    ListGeneratorResult m_info;
};

// Reads the file once, so that the timed runs find its pages in memory and
// no case pays for the disk on behalf of the others.
void warmPages(const std::string& path);

// The peer of an opening from the index: the whole file read into one
// buffer sized from it, in this process. Returns the bytes read.
std::size_t readFileWhole(const std::string& path);

// Swallows the busy window and status updates; keeps the errors so that a
// benchmark can stop on them.
class QuietFeedback : public CatalogueFeedback {
public:
    void showBusy(const std::string&, const std::string&) override {}
    void setBusyProgress(int percent) override { benchmark::DoNotOptimize(percent); }
    void closeBusy() override {}
    void showWarning(Warning warning) override { errorMessage = static_cast<int>(warning); }
    void categoriesRebuilt(const std::vector<std::string>&) override {}
    void updateListStatus(const std::string&, int) override {}
    void reportIoError(const std::string& message) override { ioError = message; }

    int errorMessage = 0;
    std::string ioError;
};

// The usual console table, plus the real time per iteration of every case
// for the summary printed after the runs (the median when repetitions ran).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(bool colour)
        : ConsoleReporter(colour ? OO_Defaults : OO_Tabular)
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override;

    // Seconds per iteration of a case by function name, or a negative value
    // when it did not run (filtered out or stopped on an error).
    double seconds(const std::string& name) const;

private:
    std::map<std::string, double> m_mean;
    std::map<std::string, int> m_count;
    std::map<std::string, double> m_median;
};

// One line of the summary: "label: ratio (goal) ok|MISSED". The ratio is
// a / b; nothing is printed when either case did not run.
void printRatio(const SummaryReporter& r, const std::string& label, const std::string& a, const std::string& b, bool asPercent,
    double goal);

} // namespace tavo::bench
