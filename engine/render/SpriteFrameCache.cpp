/*
 * Turns atlas plists into sprite frames that are looked up by name. Loading resolves the plist to
 * its full path, checks the format, gets the texture from TextureCache and then builds one frame
 * per usable entry. Two maps carry the state: frames_ holds a reference to each frame, and
 * framesOfPlist_ records which names a plist brought in and also serves as the list of loaded
 * plists. Code that drops frames has to update both, or a plist would still count as loaded with
 * its frames gone.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

std::string withPngExtension(const std::string& path) {
    // A dot before the last slash belongs to a directory, not to an extension: "ui/hero.plist"
    // becomes "ui/hero.png", but "ui.v2/hero" becomes "ui.v2/hero.png".
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

// One entry of "frames"; false when its rectangle is missing or malformed.
bool frameFromEntry(const PlistValue& entry, Texture2D* texture, SpriteFrame*& out) {
    Rect rect;
    if (!parsePlistRect(entry.stringFor("frame"), rect) || rect.size.width <= 0 || rect.size.height <= 0) {
        return false;
    }
    Vec2 offset;
    parsePlistPoint(entry.stringFor("offset", "{0,0}"), offset);
    // Preset to the trimmed size, so a parse that writes nothing leaves the picture counted as
    // untrimmed.
    Size source = rect.size;
    parsePlistSize(entry.stringFor("sourceSize"), source);
    out = SpriteFrame::createWithTexture(texture, rect, entry.boolFor("rotated"), offset, source);
    return out != nullptr;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();  // process-wide, never destroyed
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureName) {
    return load(plist, &textureName);
}

// A null `textureName` means the plist decides which texture to use.
bool SpriteFrameCache::load(const std::string& plist, const std::string* textureName) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    // The full path is the key, so different spellings that resolve to one file load once. A
    // repeated call succeeds here without looking at `textureName`.
    if (framesOfPlist_.count(path)) return true;
    PlistValue root;
    if (!loadPropertyList(path, root)) return false;
    const PlistValue* frames = root.find("frames");
    if (!frames || frames->type != PlistValue::Type::Dict) {
        log("SpriteFrameCache: \"%s\" has no frames", plist.c_str());
        return false;
    }
    const PlistValue* metadata = root.find("metadata");
    // A plist without metadata, or without a format in it, is read as format 2.
    const int format = metadata ? static_cast<int>(metadata->numberFor("format", 2)) : 2;
    if (format != 1 && format != 2) {
        log("SpriteFrameCache: \"%s\" has atlas format %d; formats 1 and 2 are read", plist.c_str(), format);
        return false;
    }
    std::string textureFile;
    if (textureName) {
        textureFile = *textureName;
    } else {
        const std::string named = metadata ? metadata->stringFor("textureFileName") : std::string();
        textureFile = named.empty() ? withPngExtension(path) : FileUtils::directoryOf(path) + named;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: no texture \"%s\" for \"%s\"", textureFile.c_str(), plist.c_str());
        return false;
    }
    // Creating this entry marks the plist as loaded, so it waits until the texture is there; after
    // a failure above, a later call tries again.
    std::set<std::string>& names = framesOfPlist_[path];
    for (const auto& [name, entry] : frames->entries) {
        SpriteFrame* frame = nullptr;
        // A bad entry costs only its own frame: the rest still load and the call still returns
        // true.
        if (entry.type != PlistValue::Type::Dict || !frameFromEntry(entry, texture, frame)) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" is malformed", name.c_str(), plist.c_str());
            continue;
        }
        frames_[name].reset(frame);
        names.insert(name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // The name is not entered in framesOfPlist_, so the frame belongs to no plist.
    if (frame) frames_[name].reset(frame);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto found = framesOfPlist_.find(FileUtils::getInstance()->fullPathForFilename(plist));
    if (found == framesOfPlist_.end()) return;
    for (const std::string& name : found->second) frames_.erase(name);
    framesOfPlist_.erase(found);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
    forgetName(name);
}

// A plist with none of its frames left counts as not loaded, so adding it again reads it again.
void SpriteFrameCache::forgetName(const std::string& name) {
    for (auto it = framesOfPlist_.begin(); it != framesOfPlist_.end();) {
        it->second.erase(name);
        if (it->second.empty()) {
            // erase returns the next valid iterator, which is why the loop header does not
            // advance.
            it = framesOfPlist_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    framesOfPlist_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // One reference left means it is the map's own.
        if (it->second->getReferenceCount() == 1) {
            // Copied because the key is destroyed with the entry, while forgetName still needs it.
            // forgetName leaves frames_ alone, so the iterator stays valid.
            const std::string name = it->first;
            it = frames_.erase(it);
            forgetName(name);
        } else {
            ++it;
        }
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    // The pointer is borrowed: a caller that keeps it past the frame's removal must hold its own
    // reference.
    return found == frames_.end() ? nullptr : found->second.get();
}

bool SpriteFrameCache::isPlistLoaded(const std::string& plist) const {
    return framesOfPlist_.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

}  // namespace engine
