/*
 * Opens TrueType fonts through SDL_ttf and keeps the open handles for reuse. font has resolve turn
 * a name into a file, with defaultFontPath as the fallback, then looks up path, size and outline
 * together before opening anything.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

FontLibrary* FontLibrary::getInstance() {
    static FontLibrary* instance = new FontLibrary();  // process-wide, never destroyed
    return instance;
}

FontLibrary::FontLibrary() {
    // TTF_Init counts its calls, so it is skipped when the library is already up.
    ready_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ready_) log("FontLibrary: SDL_ttf unavailable: %s", TTF_GetError());
}

std::string FontLibrary::defaultFontPath() const {
    FileUtils* files = FileUtils::getInstance();
    const std::string bundled = files->fullPathForFilename("fonts/Arial.ttf");
    if (files->isFileExist(bundled)) return bundled;
    for (const char* path : kSystemFonts) {
        if (files->isFileExist(path)) return path;
    }
    return std::string();
}

std::string FontLibrary::resolve(const std::string& fontName) {
    FileUtils* files = FileUtils::getInstance();
    if (fontName != "Arial" && !fontName.empty()) {
        const std::string path = files->fullPathForFilename(fontName);
        if (files->isFileExist(path)) return path;
        // insert reports true the first time a name is added, so a missing font is logged once,
        // not at each lookup.
        if (reportedMissing_.insert(fontName).second) {
            log("FontLibrary: font \"%s\" not found, using the default font", fontName.c_str());
        }
    }
    return defaultFontPath();
}

TTF_Font* FontLibrary::font(const std::string& fontName, int pixelSize, int outline) {
    if (!ready_) return nullptr;
    const std::string path = resolve(fontName);
    if (path.empty()) return nullptr;
    // Keyed by resolved path, so "Arial" and a missing name share a handle. Size 0 becomes 1,
    // outline -2 becomes 0.
    const auto key = std::make_tuple(path, pixelSize < 1 ? 1 : pixelSize, outline < 0 ? 0 : outline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* opened = TTF_OpenFont(path.c_str(), std::get<1>(key));
    if (!opened) {
        log("FontLibrary: cannot open \"%s\": %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    // The outline is a setting of the handle itself, which is why it belongs in the key.
    TTF_SetFontOutline(opened, std::get<2>(key));
    fonts_.emplace(key, opened);
    return opened;
}

}  // namespace engine
