// slots-assets: writes the placeholder pictures, atlases, fonts and sounds of the manifest into res/.
//   slots-assets --manifest FILE --out DIR --readme FILE --stamp FILE [--font-dir DIR]... [--jobs N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Generator.h"
#include "Manifest.h"
#include "Stamp.h"

namespace {

// What the command line supplies: the two paths main uses itself and the options handed on to the
// generator.
struct Arguments {
    std::string manifest, stamp;
    assets::GeneratorOptions options;
};

// Reads key and value pairs. A repeated key replaces the earlier value, except --font-dir, which
// collects. False for an unknown key, a key without a value or a missing required path.
bool readArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--manifest")
            args.manifest = value;
        else if (key == "--out")
            args.options.outDir = value;
        else if (key == "--readme")
            args.options.readmeSource = value;
        else if (key == "--stamp")
            args.stamp = value;
        else if (key == "--font-dir")
            args.options.fontDirs.push_back(value);
        else if (key == "--jobs")
            args.options.jobs = std::atoi(value.c_str());
        else
            return false;
    }
    // The system directory is a fallback, used just when no --font-dir was given.
    if (args.options.fontDirs.empty()) args.options.fontDirs.push_back("/usr/share/fonts");
    // With the program name, complete pairs make argc odd. The loop stops before a lone last key,
    // so this test is what rejects it.
    return argc % 2 == 1 && !args.manifest.empty() && !args.options.outDir.empty() &&
           !args.options.readmeSource.empty() && !args.stamp.empty();
}

}  // namespace

// Loads the manifest, generates the files, removes stale ones and records the new list. Exit code
// 2 means wrong usage, 1 a failed step.
int main(int argc, char** argv) {
    Arguments args;
    if (!readArguments(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: slots-assets --manifest FILE --out DIR --readme FILE --stamp FILE "
                     "[--font-dir DIR]... [--jobs N]\n");
        return 2;
    }
    // A steady clock, so a change of the system time cannot distort the duration.
    const auto started = std::chrono::steady_clock::now();
    const assets::ManifestResult manifest = assets::loadManifest(args.manifest);
    if (!manifest.ok()) {
        std::fprintf(stderr, "slots-assets: %s: %s\n", args.manifest.c_str(), manifest.error.c_str());
        return 1;
    }
    const assets::GeneratorResult result = assets::generate(manifest.manifest, args.options);
    if (!result.ok()) {
        std::fprintf(stderr, "slots-assets: %s\n", result.error.c_str());
        return 1;
    }
    // The old stamp has to be read before writeStamp replaces it, since it is compared with the
    // files just written. A failed run returns earlier and leaves both the stamp and the old files
    // alone.
    assets::removeStale(assets::readStamp(args.stamp), result.written, args.options.outDir);
    if (!assets::writeStamp(args.stamp, result.written)) {
        std::fprintf(stderr, "slots-assets: cannot write %s\n", args.stamp.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("slots-assets: %zu files in %s (%.2f s)\n", result.written.size(),
                args.options.outDir.c_str(), seconds);
    return 0;
}
