/*
 * Puts finished data on disk and reports failure as text rather than by exception. The byte
 * writer, the picture writer and the copier share one pattern: create the parent folder, stop with
 * its error if that fails, then replace the target file. An empty string means success.
 */
#include "OutputFiles.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "Recipes.h"

namespace assets {
namespace {

// The error_code overload keeps file system errors from throwing; a folder that already exists is
// no error.
std::string makeParent(const std::string& path) {
    std::error_code failed;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failed);
    return failed ? "cannot create the folder of " + path + ": " + failed.message() : std::string();
}

}  // namespace

std::string writeBytes(const std::string& path, const std::string& bytes) {
    std::string error = makeParent(path);
    if (!error.empty()) return error;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a late write error. A failed open
    // ends there too, because the stream stays in its failed state.
    out.close();
    return out ? std::string() : "cannot write " + path;
}

std::string writePicture(const std::string& path, const Canvas& canvas) {
    if (!canvas.surface()) return "no picture for " + path;
    std::string error = makeParent(path);
    if (!error.empty()) return error;
    // The match is case-sensitive and anything but ".jpg" is saved as PNG.
    const int failed = endsWith(path, ".jpg") ? IMG_SaveJPG(canvas.surface(), path.c_str(), 85)
                                              : IMG_SavePNG(canvas.surface(), path.c_str());
    return failed == 0 ? std::string() : "cannot save " + path + ": " + IMG_GetError();
}

std::string copyFile(const std::string& source, const std::string& path, const std::string& name) {
    std::string error = makeParent(path);
    if (!error.empty()) return error;
    std::error_code failed;
    // Without overwrite_existing a second run would fail on the file left by the first.
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing, failed);
    return failed ? "cannot copy " + name + ": " + failed.message() : std::string();
}

}  // namespace assets
