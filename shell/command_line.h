#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavo {

// The command line as the option parser is given it. The viewer has always
// taken "-NOINDEX" and "-NOREGISTRY", with "-" or "/" in front and in any
// case; those become "--noindex" and "--noregistry". On Linux a word that
// starts with '/' is usually a path, so such a word is a switch only when it
// cannot be one.
struct CommandLineWords {
    std::vector<std::string> words;
    // A word with a switch prefix that names no switch ("/bogus", "-" alone):
    // `words` ends before it, the arguments after it were not examined.
    bool unknownSwitch = false;
    std::string unknownWord;
};

// `isPath` says whether a word names an existing file or folder.
// `arguments` excludes the program's own path.
CommandLineWords normaliseCommandLine(const std::vector<std::string>& arguments,
    const std::function<bool(const std::string&)>& isPath);

// `path` made absolute against `workingDirectory` (bytes, no '/' needed at
// its end); an absolute path is returned as it is.
std::string absolutePath(const std::string& path, const std::string& workingDirectory);

} // namespace tavo
