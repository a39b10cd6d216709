// Every texture loaded from a file, once, by full path.
#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache* getInstance();

    // Resolves the name through the file utilities and loads it once; null when it cannot be read.
    Texture2D* addImage(const std::string& name);
    // The cached texture of a name, or null; never loads.
    Texture2D* textureForKey(const std::string& name) const;

    // Drops the textures that only the cache still holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    // Re-reads every cached texture from its file (after the drawing surface was re-created).
    void reloadAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

    // Full path of a picture; a "*.pvr.ccz" that does not exist resolves to the same name ending ".png".
    static std::string resolveImagePath(const std::string& name);

  private:
    std::map<std::string, RefPtr<Texture2D>> textures_;  // by full path
};

}  // namespace engine
