// Turning a manifest into files under res/: pictures, atlases, sounds, fonts, particles, README.
#pragma once

#include <string>
#include <vector>

#include "Recipes.h"

namespace assets {

struct GeneratorOptions {
    std::string outDir;                 // res/
    std::vector<std::string> fontDirs;  // searched (recursively) for the font files the manifest names
    std::string readmeSource;           // copied to res/README.md
    int jobs = 0;                       // worker threads; 0 = one per core
};

struct GeneratorResult {
    std::vector<std::string> written;  // paths under res/, sorted
    std::string error;                 // the first failure; empty on success
    bool ok() const { return error.empty(); }
};

GeneratorResult generate(const Manifest& manifest, const GeneratorOptions& options);

}  // namespace assets
