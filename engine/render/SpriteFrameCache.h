// Named sprite frames from plist atlases, and the texture decryption key.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Loads the frames of an atlas; the texture is the plist's "textureFileName" (beside the plist),
    // or the plist's name ending ".png". A plist already loaded is not read again. False when the
    // plist or its texture cannot be read; frames already known keep their pictures.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture named by the caller (resolved through the search paths).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops the frames that only the cache still holds.
    void removeUnusedSpriteFrames();

    // Null when no atlas loaded so far has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isPlistLoaded(const std::string& plist) const;

    // Kept for encrypted textures; pictures are read as plain PNG or JPG.
    void setTextureKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) { textureKey_ = {k0, k1, k2, k3}; }
    const std::array<uint32_t, 4>& getTextureKey() const { return textureKey_; }

  private:
    bool load(const std::string& plist, const std::string* textureName);
    void forgetName(const std::string& name);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> framesOfPlist_;  // by the plist's full path
    std::array<uint32_t, 4> textureKey_{};
};

}  // namespace engine
