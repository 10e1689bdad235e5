#include "shell/command_line.h"

#include "text/ascii_case.h"

namespace tavo {

namespace {

// The old spellings: one prefix, the name in any case, nothing appended.
std::string oldSwitch(const std::string& word)
{
    if (word.size() < 2 || (word[0] != '-' && word[0] != '/') || word[1] == '-')
        return {};
    const std::string name = upperAscii(word.substr(1));
    if (name == "NOINDEX")
        return "--noindex";
    if (name == "NOREGISTRY")
        return "--noregistry";
    return {};
}

// Switch names are letters: a further '/' or a dot can only be part of a
// path, which may not exist yet (the viewer then says it cannot find it).
bool slashWordIsPath(const std::string& word, const std::function<bool(const std::string&)>& isPath)
{
    return word.find_first_of("/.", 1) != std::string::npos || isPath(word);
}

} // namespace

CommandLineWords normaliseCommandLine(const std::vector<std::string>& arguments,
    const std::function<bool(const std::string&)>& isPath)
{
    CommandLineWords out;
    bool onlyWords = false;
    for (const std::string& word : arguments) {
        if (onlyWords || word.empty() || (word[0] != '-' && word[0] != '/')) {
            // An empty argument has always been passed over.
            if (!word.empty())
                out.words.push_back(word);
            continue;
        }
        if (word == "--") {
            onlyWords = true;
            out.words.push_back(word);
            continue;
        }
        // A path wins over a switch of the same spelling.
        if (word[0] == '/' && slashWordIsPath(word, isPath)) {
            out.words.push_back(word);
            continue;
        }
        if (std::string spelled = oldSwitch(word); !spelled.empty()) {
            out.words.push_back(std::move(spelled));
            continue;
        }
        if (word[0] == '-' && word.size() > 1) {
            out.words.push_back(word); // the option parser's to judge
            continue;
        }
        out.unknownSwitch = true;
        out.unknownWord = word;
        break;
    }
    return out;
}

std::string absolutePath(const std::string& path, const std::string& workingDirectory)
{
    if (!path.empty() && path[0] == '/')
        return path;
    std::string out = workingDirectory;
    if (out.empty() || out.back() != '/')
        out += '/';
    return out + path;
}

} // namespace tavo
