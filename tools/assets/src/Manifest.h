// Reading the manifest: one line per asset or per numbered sequence, "<kind> <name> key=value ...".
#pragma once

#include <string>

#include "Recipes.h"

namespace assets {

struct ManifestResult {
    Manifest manifest;
    std::string error;  // "line N: ..." when the text was refused; empty on success
    bool ok() const { return error.empty(); }
};

ManifestResult parseManifest(const std::string& text);
ManifestResult loadManifest(const std::string& path);

// A pattern's name for one number of its range: every "%d" becomes the number.
std::string expandPattern(const std::string& pattern, int number);

}  // namespace assets
