// The record of what the last run wrote, so that files dropped from the manifest are removed.
#pragma once

#include <string>
#include <vector>

namespace assets {

std::vector<std::string> readStamp(const std::string& stampPath);
bool writeStamp(const std::string& stampPath, const std::vector<std::string>& written);

// Deletes the files of the previous run that this run did not write. Only plain relative paths inside
// outDir are ever touched; returns how many files were removed.
int removeStale(const std::vector<std::string>& previous, const std::vector<std::string>& written,
                const std::string& outDir);

}  // namespace assets
