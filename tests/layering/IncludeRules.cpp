/*
 * Checks that quoted #include lines reach only libraries that the including library depends on,
 * directly or indirectly. fromSourceTree reads the keelbox_library(...) calls in the top-level
 * CMakeLists.txt into libraries_, each with a folder, deps and excluded subfolders, then fills
 * allowed_ with every library reachable from each one. owner maps a root-relative path to the
 * library with the longest matching folder. violations walks each library's folder, finds the
 * owner of each source file and of each included path, and reports every pair that mayInclude
 * refuses. allowed_ is filled only by fromSourceTree, so rules built another way permit nothing.
 */
#include "tests/layering/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode. A file that cannot be opened yields an empty string, which
// callers treat like an empty file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The CMake text without its comments.
std::string withoutComments(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    // Cuts each line at its first '#' wherever it falls. When there is none, find returns npos and
    // substr keeps the whole line. Newlines are kept, so the remaining text still splits into the
    // same lines.
    for (std::string line; std::getline(lines, line);) out += line.substr(0, line.find('#')) + "\n";
    return out;
}

bool isUnder(const std::string& path, const std::string& folder) {
    // True only for a path strictly inside the folder. With folder "core", "core/app/x.h" matches,
    // but "core" and "coreX/y.h" do not, because the character after the prefix must be '/'.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

bool isSource(const fs::path& path) {
    // The extension must match exactly, so files ending in .cc, .inl or .H are neither scanned nor
    // counted.
    static const std::set<std::string> extensions{".h", ".hpp", ".cpp", ".c"};
    return extensions.count(path.extension().string()) != 0;
}

}  // namespace

// Each keelbox_library(...) call's text, up to its first ')', is split on whitespace. The first
// word is the name and the second the folder. Later words go to deps or excluded, depending on the
// last DEPS or EXCLUDE seen, and words before either keyword are dropped. keelbox_library(ui
// src/ui DEPS core EXCLUDE tests) gives folder src/ui, deps {core} and excluded {tests}.
IncludeRules IncludeRules::fromSourceTree(const fs::path& root) {
    IncludeRules rules;
    const std::string text = withoutComments(readFile(root / "CMakeLists.txt"));
    static const std::regex call(R"(keelbox_library\s*\(([^)]*)\))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        std::istringstream words((*it)[1].str());
        std::string name;
        Library library;
        // A call with fewer than two words is skipped.
        if (!(words >> name >> library.folder)) continue;
        std::vector<std::string>* list = nullptr;
        for (std::string word; words >> word;) {
            if (word == "DEPS")
                list = &library.deps;
            else if (word == "EXCLUDE")
                list = &library.excluded;
            else if (list)
                list->push_back(word);
        }
        // A name declared twice keeps its later declaration.
        rules.libraries_[name] = library;
    }
    // Reachability is worked out only after every call has been read, so a dependency declared
    // further down the file still counts.
    for (const auto& [name, library] : rules.libraries_) rules.allowed_[name] = rules.reachableFrom(name);
    return rules;
}

// Depth-first walk over deps with an explicit stack. seen starts with the library itself, so a
// declared library may include its own headers. A dep is followed only if it is a declared library
// not yet seen, which ends cycles: with a→b, b→c and c→a, reachableFrom("a") is {a, b, c}.
// Undeclared deps are left out.
std::set<std::string> IncludeRules::reachableFrom(const std::string& library) const {
    std::set<std::string> seen{library};
    std::vector<std::string> pending{library};
    while (!pending.empty()) {
        auto it = libraries_.find(pending.back());
        pending.pop_back();
        if (it == libraries_.end()) continue;
        for (const auto& dep : it->second.deps)
            if (libraries_.count(dep) && seen.insert(dep).second) pending.push_back(dep);
    }
    return seen;
}

std::optional<std::string> IncludeRules::owner(const std::string& relativePath) const {
    std::optional<std::string> best;
    std::size_t bestLength = 0;
    for (const auto& [name, library] : libraries_) {
        // A folder no longer than the best found so far is skipped, so the deepest folder wins.
        // Among equal folders the first name in map order keeps the path. With core at "core" and
        // app at "core/app", "core/app/x.h" belongs to app.
        if (!isUnder(relativePath, library.folder) || library.folder.size() <= bestLength) continue;
        const std::string& folder = library.folder;
        bool excluded = std::any_of(library.excluded.begin(), library.excluded.end(), [&](const std::string& sub) {
            return isUnder(relativePath, folder + "/" + sub);
        });
        // A path under one of this library's excluded subfolders is not claimed by it, which
        // leaves it to a shorter folder or to no owner at all.
        if (excluded) continue;
        best = name;
        bestLength = library.folder.size();
    }
    return best;
}

bool IncludeRules::mayInclude(const std::string& library, const std::string& includedLibrary) const {
    auto it = allowed_.find(library);
    // False when the library is not in allowed_, as for a name that was never declared.
    return it != allowed_.end() && it->second.count(includedLibrary) != 0;
}

std::vector<std::string> IncludeRules::violations(const fs::path& root) const {
    // Our headers are included in quotes; angle brackets are the system's.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<fs::path> files;
    for (const auto& [name, library] : libraries_) {
        // Folders that are not directories are skipped, so a declared but missing folder reports
        // nothing.
        fs::path folder = root / library.folder;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // Nested library folders are walked once for each library, so the sorted list is deduplicated
    // to scan each file only once.
    files.erase(std::unique(files.begin(), files.end()), files.end());

    std::vector<std::string> found;
    for (const auto& file : files) {
        // generic_string uses '/' separators, which is the form isUnder tests for.
        const std::string relative = fs::relative(file, root).generic_string();
        auto library = owner(relative);
        // Files that no library owns, for example those under an excluded subfolder, are not
        // checked.
        if (!library) continue;
        std::istringstream lines(readFile(file));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            auto first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] != '#') continue;  // spares the regex most lines
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            // The quoted text is treated as a path from the root, the same form files get. An
            // include no library owns is not reported. Each refused include gives one message of
            // the form "path:line: includes "x" of lib, which owner does not depend on".
            auto included = owner(match[1].str());
            if (!included || mayInclude(*library, *included)) continue;
            found.push_back(relative + ":" + std::to_string(number) + ": includes \"" + match[1].str() + "\" of " +
                            *included + ", which " + *library + " does not depend on");
        }
    }
    return found;
}
