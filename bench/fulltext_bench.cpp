// tavo_bench_fulltext: the search of all topics on bytes, over the generated
// list: literal texts with and without case, regular expressions through RE2
// (what the program uses) against PCRE2's JIT on the same text, counting the
// same matches.

#include "bench/bench_support.h"
#include "fulltext/fulltext_search.h"
#include "fulltext/list_folder_search.h"
#include "platform/whole_file.h"

#include <benchmark/benchmark.h>

// pcre2.h requires the code unit width before it is included; 8 maps the unsuffixed pcre2_ names
// to the functions for byte strings.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

std::unique_ptr<tavo::bench::GeneratedList> g_list;
// Opened once in main and shared by the list searches, so the time for finding the topics is not
// part of their results.
tavo::SharedSearchedList g_searched;
std::string g_text; // the list's bytes, for the engines compared on their own

// Counts the hits and drops their text, so no case is charged for storing results.
struct CountingSink : tavo::FulltextSink {
    bool hit(const tavo::FulltextHit&, std::string_view) override
    {
        ++hits;
        return true;
    }
    long long hits = 0;
};

// The whole search as the program runs it: read, find, place each hit in its topic and line.
void runListSearch(benchmark::State& state, const std::string& text, tavo::FulltextOptions options)
{
    // The pattern is compiled outside the timed loop; BM_CompileRe2 measures that cost by itself.
    const tavo::FulltextPattern pattern(text, options);
    if (!pattern.usable()) {
        state.SkipWithError(pattern.error().c_str());
        return;
    }
    long long hits = 0;
    for (auto _ : state) {
        // A new sink for each iteration makes the counter the hits of one pass, not a sum that
        // grows with the number of iterations.
        CountingSink sink;
        const tavo::FulltextOutcome outcome = tavo::searchListTopics(g_searched->path, *g_searched->topics, g_searched->size,
            pattern, sink);
        // A search that ends in another way has not done the full work, so its time would not
        // compare; the case stops with the outcome's note instead.
        if (outcome.end != tavo::FulltextEnd::Done) {
            state.SkipWithError(outcome.note.c_str());
            return;
        }
        hits = sink.hits;
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * g_searched->size);
    state.counters["hits"] = double(hits);
}

void BM_ListLiteral(benchmark::State& state)
{
    runListSearch(state, "INT 2F", {});
}
void BM_ListLiteralMatchCase(benchmark::State& state)
{
    // The flags are, in order, match case, whole words and regular expression.
    runListSearch(state, "INT 2F", { true, false, false });
}
void BM_ListLiteralWholeWords(benchmark::State& state)
{
    runListSearch(state, "buffer", { false, true, false });
}
void BM_ListLiteralMiss(benchmark::State& state)
{
    runListSearch(state, "Qzxv no such text", {});
}
void BM_ListRegex(benchmark::State& state)
{
    // Matches for example "INT 2F/AX=1680h": four upper-case hex digits and a small h, as case
    // counts here.
    runListSearch(state, "INT 2F/AX=[0-9A-F]{4}h", { true, false, true });
}
void BM_ListRegexIgnoreCase(benchmark::State& state)
{
    runListSearch(state, "^return:.*successful", { false, false, true });
}
BENCHMARK(BM_ListLiteral)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListLiteralMatchCase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListLiteralWholeWords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListLiteralMiss)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListRegex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListRegexIgnoreCase)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- RE2 against PCRE2's JIT: every match in the list's text, line by line semantics ----

struct EngineCase {
    const char* name;
    const char* pattern;
    bool ignoreCase;
};

// Both engine benchmarks pick their row by index, and their ranges are taken from the size of this
// table, so a new row runs in both without further changes.
const EngineCase kCases[] = {
    { "literal-ish", "INT 2F/AX=[0-9A-F]{4}h", false },
    { "anchored, ignoring case", "^return:.*successful", true },
    { "alternatives", "\\b(reads|writes|copies) (a|the) (buffer|vector|name)\\b", false },
    { "many short hits", "[0-9A-F]{2}h", false },
    { "no hit", "zq[0-9]+xv", false },
    // Backtracking engines take exponential time here; RE2 does not.
    { "nested repeat", "(x+x+)+y", false },
};

// RE2 as the program compiles it.
void BM_EngineRe2(benchmark::State& state)
{
    const EngineCase& c = kCases[state.range(0)];
    // The first flag means match case, the opposite of ignoreCase, hence the negation.
    const tavo::FulltextPattern pattern(c.pattern, { !c.ignoreCase, false, true });
    if (!pattern.usable()) {
        state.SkipWithError(pattern.error().c_str());
        return;
    }
    long long matches = 0;
    for (auto _ : state) {
        matches = 0;
        std::size_t from = 0;
        tavo::FulltextMatch m;
        while (from < g_text.size() && pattern.find(g_text, from, m)) {
            ++matches;
            // The search goes on at the end of the match, so matches do not overlap. An empty
            // match has to step one byte or the loop would stay in place: 5 to 9 continues at 9, 5
            // to 5 at 6. The PCRE2 loop steps the same way, which keeps the two counts comparable.
            from = m.end > m.begin ? m.end : m.begin + 1;
        }
    }
    state.SetLabel(c.name);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(g_text.size()));
    state.counters["matches"] = double(matches);
}

void BM_EnginePcre2Jit(benchmark::State& state)
{
    const EngineCase& c = kCases[state.range(0)];
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // Multi-line, and no match across a line break: [^x] and \s would take one.
    const std::string source = std::string("(?m)") + c.pattern;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.c_str()), PCRE2_ZERO_TERMINATED,
        (c.ignoreCase ? PCRE2_CASELESS : 0u), &error, &errorOffset, nullptr);
    if (!code) {
        state.SkipWithError("pcre2_compile failed");
        return;
    }
    // pcre2_jit_match runs only code compiled by this step, so a failure ends the case instead of
    // falling back to the interpreter.
    if (pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
        pcre2_code_free(code);
        state.SkipWithError("pcre2_jit_compile failed");
        return;
    }
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    // The stack starts at 32 KB and may grow to 1 MB, for patterns that need more than the JIT's
    // default. With no callback in the assignment below, the last argument is taken as the stack
    // itself.
    pcre2_jit_stack* stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    pcre2_jit_stack_assign(context, nullptr, stack);
    long long matches = 0;
    bool failed = false;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(g_text.data());
    for (auto _ : state) {
        matches = 0;
        PCRE2_SIZE from = 0;
        while (from < g_text.size()) {
            // The whole text is passed with a start offset, not a shortened text, so that ^ and \b
            // still see the byte before `from`.
            const int rc = pcre2_jit_match(code, subject, g_text.size(), from, 0, data, context);
            // No match is the normal end of a pass; the other negative codes are errors and fail
            // the case.
            if (rc == PCRE2_ERROR_NOMATCH)
                break;
            if (rc < 0) {
                failed = true; // the match limit: a backtracking blow-up
                break;
            }
            // The first pair holds the bounds of the whole match: a match of 15 bytes at offset 10
            // gives 10 and 25.
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
            ++matches;
            from = ovector[1] > ovector[0] ? ovector[1] : ovector[0] + 1;
        }
        // The break above leaves only the inner loop; this one ends the timed loop as well.
        if (failed)
            break;
    }
    // Everything is released before the failure is reported, so both outcomes share one cleanup.
    // The stack must outlive the last match, because the context only points to it.
    pcre2_jit_stack_free(stack);
    pcre2_match_context_free(context);
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    if (failed) {
        state.SkipWithError("PCRE2 gave up (match limit)");
        return;
    }
    state.SetLabel(c.name);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(g_text.size()));
    state.counters["matches"] = double(matches);
}

// DenseRange includes its upper bound, hence the - 1: six rows give the arguments 0 to 5.
BENCHMARK(BM_EngineRe2)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EnginePcre2Jit)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Compiling a pattern as typed, key by key: what each key costs before the search starts.
void BM_CompileRe2(benchmark::State& state)
{
    for (auto _ : state) {
        // Built inside the loop, so each iteration pays for constructing and destroying the
        // pattern.
        tavo::FulltextPattern pattern("\\b(reads|writes|copies) (a|the) (buffer|vector|name)\\b", { false, false, true });
        benchmark::DoNotOptimize(pattern.usable());
    }
}
BENCHMARK(BM_CompileRe2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        g_list = std::make_unique<tavo::bench::GeneratedList>();
        tavo::bench::warmPages(g_list->path());
        std::string note;
        g_searched = tavo::openListForSearch(g_list->path(), note);
        if (!g_searched) {
            std::fprintf(stderr, "tavo_bench_fulltext: %s\n", note.c_str());
            return 1;
        }
        // This copy serves the engine cases only. The list searches are given the path in
        // g_searched, so the line added below changes neither their text nor their hits.
        g_text = tavo::readWholeFile(g_list->path());
        // One line that makes a backtracking engine work hard, as a user's list might hold.
        g_text.insert(0, std::string(26, 'x') + "\r\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavo_bench_fulltext: %s\n", e.what());
        return 1;
    }
    benchmark::AddCustomContext("list",
        std::to_string(g_searched->size) + " bytes, " + std::to_string(g_searched->topics->size()) + " topics");
    tavo::bench::SummaryReporter reporter(::isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The list's directory is deleted with g_list, so what was opened from it is let go first.
    g_searched.reset();
    g_list.reset();
    return 0;
}
