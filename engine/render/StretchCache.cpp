/*
 * Finds a finished stretch by texture, version, source rectangle and target size, or makes and
 * stores it. Each lookup marks its entry as used; endFrame frees the unmarked entries and clears
 * the marks on the others, so it has to run once per frame, after the drawing.
 */
#include "engine/render/StretchCache.h"

namespace engine {

StretchCache::~StretchCache() {
    for (Entry& e : entries_) SDL_FreeSurface(e.pixels);
}

const SDL_Surface* StretchCache::linear(const Texture2D* texture, SDL_Surface* pixels, const SDL_Rect& from,
                                        int w, int h) {
    for (Entry& e : entries_) {
        // The version is compared too, so changed pixels in the same texture do not get an old
        // stretch.
        if (e.texture.get() == texture && e.version == texture->getVersion() && e.from.x == from.x &&
            e.from.y == from.y && e.from.w == from.w && e.from.h == from.h && e.w == w && e.h == h) {
            e.used = true;
            return e.pixels;
        }
    }
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!stretched) return nullptr;
    SDL_Rect source = from;
    if (SDL_SoftStretchLinear(pixels, &source, stretched, nullptr) != 0) {
        SDL_FreeSurface(stretched);
        return nullptr;
    }
    // A cached texture is the renderer's to hold: the texture itself is not changed.
    entries_.push_back({RefPtr<Texture2D>(const_cast<Texture2D*>(texture)), texture->getVersion(), from, w, h,
                        stretched, true});
    return stretched;
}

void StretchCache::endFrame() {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.used) {
            SDL_FreeSurface(e.pixels);
            continue;
        }
        e.used = false;
        // Survivors close the gaps in order: with the middle one of three dropped, the third moves
        // to slot 1 and two remain.
        if (kept != i) entries_[kept] = std::move(e);
        ++kept;
    }
    entries_.resize(kept);
}

}  // namespace engine
