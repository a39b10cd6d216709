/*
 * Shares one texture among all users of a picture file, keyed by full path. Lookups by name go
 * through resolveImagePath first, so two names that lead to the same path share an entry. The map
 * holds a reference to each texture, which keeps it alive until one of the remove methods drops
 * the entry.
 */
#include "engine/render/TextureCache.h"

#include "engine/services/FileUtils.h"

namespace engine {
namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();  // process-wide, never destroyed
    return instance;
}

std::string TextureCache::resolveImagePath(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(name);
    static const std::string compressed = ".pvr.ccz";
    // If "ui.pvr.ccz" is missing, the path of "ui.png" is returned, and that path becomes the
    // cache key.
    if (endsWith(name, compressed) && !files->isFileExist(path)) {
        const std::string png = name.substr(0, name.size() - compressed.size()) + ".png";
        path = files->fullPathForFilename(png);
    }
    return path;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string path = resolveImagePath(name);
    auto found = textures_.find(path);
    if (found != textures_.end()) return found->second.get();
    Texture2D* texture = Texture2D::createWithFile(path);
    // A failed load is not stored, so the next request tries the file again.
    if (texture) textures_.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto found = textures_.find(resolveImagePath(name));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference; erase returns the next entry, which keeps the
        // loop valid.
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(resolveImagePath(name));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::reloadAllTextures() {
    // The texture objects stay the same, so their holders see the new pixels.
    for (auto& entry : textures_) entry.second->reload();
}

}  // namespace engine
