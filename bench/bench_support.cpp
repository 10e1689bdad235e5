/*
 * Supplies the benchmarks with a temporary list, plain file reads to warm the page cache or
 * compare against, and a reporter whose timings become ratios. The benchmark library fills the
 * reporter's maps through ReportRuns, and seconds and printRatio read them, so they have values
 * only after the runs.
 */
#include "bench/bench_support.h"

#include <cstdio>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavo::bench {

GeneratedList::GeneratedList(const ListGeneratorOptions& options, const std::string& fileName)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavo-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, terminated copy of the
    // pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        throw std::runtime_error("Cannot create a temporary directory under " + pattern);
    m_directory = buf.data();
    m_path = m_directory + "/" + fileName;
    m_info = generateList(m_path, options);
}

GeneratedList::~GeneratedList()
{
    // With an error code remove_all reports a failed removal without throwing, which a destructor
    // must not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_directory, ignored);
}

std::size_t readFileWhole(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st {};
    ::fstat(fd, &st);
    // The spare byte keeps the buffer from being empty, so index done / 2 is in bounds even for an
    // empty file.
    std::unique_ptr<char[]> data(new char[std::size_t(st.st_size) + 1]);
    std::size_t done = 0;
    for (ssize_t n; (n = ::read(fd, data.get() + done, std::size_t(st.st_size) + 1 - done)) > 0;)
        done += std::size_t(n);
    ::close(fd);
    benchmark::DoNotOptimize(data.get()[done / 2]);
    return done;
}

void warmPages(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    std::vector<char> block(1 << 20);
    while (::read(fd, block.data(), block.size()) > 0) {}
    ::close(fd);
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations <= 0)
            continue;
        const std::string& name = run.run_name.function_name;
        // The accumulated time covers all iterations of the run: 2 s over 100 iterations gives
        // 0.02.
        const double perIteration = run.real_accumulated_time / double(run.iterations);
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median")
                m_median[name] = perIteration;
        } else {
            // Repetitions arrive as separate runs, so they are summed here and divided by their
            // count in seconds(): 0.02 and 0.04 give 0.03.
            m_mean[name] += perIteration;
            ++m_count[name];
        }
    }
}

double SummaryReporter::seconds(const std::string& name) const
{
    if (auto it = m_median.find(name); it != m_median.end())
        return it->second;
    if (auto it = m_mean.find(name); it != m_mean.end())
        return it->second / m_count.at(name);
    return -1;
}

void printRatio(const SummaryReporter& r, const std::string& label, const std::string& a, const std::string& b, bool asPercent,
    double goal)
{
    const double ta = r.seconds(a);
    const double tb = r.seconds(b);
    // A negative time marks a case without a result; a zero divisor is refused too.
    if (ta < 0 || tb <= 0)
        return;
    const double ratio = ta / tb;
    if (asPercent)
        std::printf("%-36s %7.1f%%", label.c_str(), ratio * 100.0);
    else
        std::printf("%-36s %7.2fx", label.c_str(), ratio);
    // The goal is a ratio even when percent is printed, so 0.10 shows as 10%. Zero or less prints
    // no verdict.
    if (goal > 0) {
        if (asPercent)
            std::printf("   goal: under %.0f%%", goal * 100.0);
        else
            std::printf("   goal: at most %.2fx", goal);
        std::printf("   %s", ratio <= goal ? "ok" : "MISSED");
    }
    std::printf("\n");
}

} // namespace tavo::bench
