// Linear stretches of pictures kept from one frame to the next: a picture drawn at the same size
// every frame (a bar, a panel, a button) is stretched once rather than every frame. What a frame did
// not use is dropped at its end, so the cache holds at most the stretches of the last frame.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class StretchCache {
  public:
    StretchCache() = default;
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    // The texels `from` of `texture` (its pixels `pixels`) stretched linearly over `w` x `h`, made on
    // a miss; borrowed until the end of the frame after its last use. Null when it cannot be made.
    const SDL_Surface* linear(const Texture2D* texture, SDL_Surface* pixels, const SDL_Rect& from, int w,
                              int h);
    // Drops what the frame did not use.
    void endFrame();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        RefPtr<Texture2D> texture;  // held, so its address names no other picture while cached
        unsigned version;
        SDL_Rect from;
        int w, h;
        SDL_Surface* pixels;  // owned
        bool used;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
