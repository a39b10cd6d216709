/*
 * Keeps a list of output paths, one per line, and deletes files that have left that list. The old
 * list has to be read before the new one is written, because writing truncates the file.
 */
#include "Stamp.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace assets {

// A file that cannot be opened gives an empty list, so a first run has nothing to remove.
std::vector<std::string> readStamp(const std::string& stampPath) {
    std::vector<std::string> lines;
    std::ifstream in(stampPath);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

bool writeStamp(const std::string& stampPath, const std::vector<std::string>& written) {
    std::ofstream out(stampPath, std::ios::trunc);
    for (const std::string& path : written) out << path << '\n';
    out.close();
    return static_cast<bool>(out);
}

int removeStale(const std::vector<std::string>& previous, const std::vector<std::string>& written,
                const std::string& outDir) {
    // Paths are compared as exact text, so both runs must spell a path the same way.
    const std::set<std::string> keep(written.begin(), written.end());
    int removed = 0;
    for (const std::string& path : previous) {
        const std::filesystem::path relative(path);
        bool plain = relative.is_relative() && !relative.empty();
        // Checks part by part, so "a/../b" is refused while a name such as "a..b" passes.
        for (const auto& part : relative) plain = plain && part != "..";
        if (!plain || keep.count(path)) continue;
        std::error_code ignored;
        // A file already gone or not removable returns false here and is not counted.
        if (std::filesystem::remove(std::filesystem::path(outDir) / relative, ignored)) ++removed;
    }
    return removed;
}

}  // namespace assets
