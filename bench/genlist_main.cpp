// tavo_genlist: writes a made-up list of any size to try the viewer with.

#include "bench/list_generator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Reads the command line into generator options, has one list or a folder of lists written, and
// prints what came out. main goes through the arguments once; an unknown option, a second path or
// a missing value shows the usage text and ends with code 2. The size and topic count are checked
// and combined only after the whole line is read, so those two options may come in either order.
// An exception during generation goes to stderr and gives exit code 1.
void usage()
{
    std::fprintf(stderr,
        "Usage: tavo_genlist OUTPUT.LST [--size-mb N] [--topics N] [--seed N] [--lf] [--real-shape]\n"
        "       tavo_genlist --folder FOLDER [the same options]\n"
        "  --size-mb N   about N megabytes of text (default 6; fractions allowed)\n"
        "  --topics N    N topics (default 9000)\n"
        "  --seed N      another seed gives other text of the same shape (default 1)\n"
        "  --lf          LF line ends instead of CR LF\n"
        "  --real-shape  topic sizes as in the real list: 91%% under 1 KB, a few of 50-120 KB\n"
        "                (the size then follows from the topic count; --size-mb sets that)\n"
        "  --folder      FOLDER (which must exist) gets INTERRUP.LST and the lists it refers to,\n"
        "                their references leading somewhere in every form the lists write\n");
}

} // namespace

int main(int argc, char** argv)
{
    tavo::bench::ListGeneratorOptions options;
    std::string output;
    bool topicsGiven = false;
    double sizeMb = 6.0;
    bool sizeGiven = false;
    bool folder = false;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop doesn't read it
        // again as an option or a path. An option standing last has nothing to take, and the
        // program ends here with code 2.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--size-mb") {
            sizeMb = std::atof(value());
            sizeGiven = true;
        } else if (arg == "--topics") {
            options.topics = std::atoi(value());
            topicsGiven = true;
        } else if (arg == "--seed") {
            options.seed = std::strtoull(value(), nullptr, 10);
        } else if (arg == "--folder") {
            folder = true;
        } else if (arg == "--real-shape") {
            options.realShape = true;
        } else if (arg == "--lf") {
            options.crlf = false;
        } else if (arg == "-h" || arg == "--help") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            usage();
            return 2;
        } else if (output.empty()) {
            output = arg;
        } else {
            usage();
            return 2;
        }
    }
    // atof and atoi give 0 for text that is no number, so a mistyped size or topic count is turned
    // away here as well.
    if (output.empty() || sizeMb <= 0 || options.topics < 1) {
        usage();
        return 2;
    }
    // Megabytes are binary: 1.5 becomes 1,572,864 bytes. The topic count below scales from 9000 at
    // 6 MB, so 12 MB gives 18000 topics.
    options.targetBytes = std::uint64_t(sizeMb * 1024 * 1024);
    // A bigger list gets proportionally more topics unless told otherwise,
    // so the average topic keeps its size.
    if (sizeGiven && !topicsGiven)
        options.topics = std::max(1, int(sizeMb / 6.0 * 9000));

    try {
        // With --folder the one path names a folder, otherwise the file to write.
        const auto result = folder ? tavo::bench::generateListFolder(output, options)
                                   : tavo::bench::generateList(output, options);
        std::printf("%s: %llu bytes, %d topics, %llu lines; largest topic %s, %llu bytes at offset %llu\n", output.c_str(),
            (unsigned long long)result.bytes, result.topics, (unsigned long long)result.lines, result.largestIdentifier.c_str(),
            (unsigned long long)result.largestLength, (unsigned long long)result.largestOffset);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavo_genlist: %s\n", e.what());
        return 1;
    }
    return 0;
}
