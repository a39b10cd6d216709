// Upright pictures copied texel for texel by the software renderer's own path: every pixel as
// SDL's surface blit makes it, in every mode and tint, and only for the quads that path may take;
// stretched ones as SDL's renderer draws them; rectangles of one colour as SDL's renderer fills them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/RectBlitter.h"
#include "engine/render/StretchCache.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Owns a 32-bit ARGB surface and frees it at the end of its scope. Pass it by reference: a copy
// would free the same pointer twice.
struct Surface {
    SDL_Surface* s;
    explicit Surface(int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t& at(int x, int y) {
        // The pitch is in bytes and may be more than the width times four, so the row is found on
        // a byte pointer before the cast. Nothing checks the range of x and y.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
};

// Pixels of every kind: clear, opaque and in between, so each branch of a blend is met.
void scatter(Surface& surface, unsigned seed) {
    // A fixed seed gives the same pixels on each run, so a reported difference can be reproduced.
    std::mt19937 random(seed);
    for (int y = 0; y < surface.s->h; ++y) {
        for (int x = 0; x < surface.s->w; ++x) {
            uint32_t pixel = static_cast<uint32_t>(random());
            // In row 0, pixels 0 to 3 are clear, 4 to 7 opaque, and 8 to 15 keep their random
            // alpha. Each row down shifts the pattern by one run, so a column meets the kinds as
            // well.
            const int kind = (x / 4 + y) % 4;  // runs of four: whole SIMD groups of one kind too
            if (kind == 0) pixel &= 0x00FFFFFFu;
            if (kind == 1) pixel |= 0xFF000000u;
            surface.at(x, y) = pixel;
        }
    }
}

// The quad of a `w` x `h` picture at pixel (x, y) showing as many texels from (sx, sy) of a
// `tw` x `th` texture (or `scale` and `scaleY` times as many across and down).
struct Quad {
    // Pixel positions as x, y pairs, apart from the vertices: `v` carries only colour and texture
    // coordinates here, and its own position stays at zero.
    float xy[8];
    Vertex2D v[4];
    int idx[6] = {0, 1, 2, 1, 3, 2};
    // `scale` counts texels per pixel, so 0.5 shows 10 texels over 20 pixels and enlarges the
    // picture. A `scaleY` of 0 means the same scale both ways.
    Quad(float x, float y, float w, float h, float sx, float sy, float tw, float th, Color4B c,
         float scale = 1, float scaleY = 0) {
        // Bottom left, bottom right, top left, top right, as sprites give them.
        const float px[4] = {x, x + w, x, x + w}, py[4] = {y + h, y + h, y, y};
        const float sw = w * scale, sh = h * (scaleY > 0 ? scaleY : scale);
        const float u[4] = {sx, sx + sw, sx, sx + sw}, t[4] = {sy + sh, sy + sh, sy, sy};
        for (int i = 0; i < 4; ++i) {
            xy[2 * i] = px[i];
            xy[2 * i + 1] = py[i];
            // Corners are worked out in texels above and divided by the texture size here, so
            // texel 5 of 50 becomes 0.1.
            v[i] = {Vec2(), c, Vec2(u[i] / tw, t[i] / th)};
        }
    }
    // Built from the quad's own arrays, so keep the quad alive for as long as the batch is in use.
    TriangleBatch batch() const { return {xy, v, 4, idx, 6}; }
};

// What is neither Opaque nor Additive is taken as alpha blending.
SDL_BlendMode sdlMode(BlendMode mode) {
    return mode == BlendMode::Opaque     ? SDL_BLENDMODE_NONE
           : mode == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                         : SDL_BLENDMODE_BLEND;
}

TEST(UprightCopyTest, EveryPixelIsSdlsBlitInEveryModeAndTint) {
    // No tint, colour only, alpha only, then both at once with an alpha near zero, where rounding
    // counts most.
    const Color4B tints[] = {
        {255, 255, 255, 255}, {255, 90, 90, 255}, {255, 255, 255, 128}, {40, 200, 120, 7}};
    const BlendMode modes[] = {BlendMode::Opaque, BlendMode::Alpha, BlendMode::Additive};
    Surface texture(50, 40);
    scatter(texture, 1);
    unsigned seed = 2;
    for (BlendMode mode : modes) {
        for (const Color4B& tint : tints) {
            Surface ours(64, 48), sdl(64, 48);
            scatter(ours, ++seed);
            // A surface with alpha blends by default. Without this the copy would be mixed over
            // the empty target, and the two sides would start from different pixels.
            SDL_SetSurfaceBlendMode(ours.s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(ours.s, nullptr, sdl.s, nullptr);
            // 37 x 29 texels from (5, 6), at (11, 7): odd sizes leave rows with a scalar tail.
            const Quad quad(11, 7, 37, 29, 5, 6, 50, 40, tint);
            // From the second round on, the texture surface still carries the mode and tint set
            // for SDL in the round before. The pixels match only if mode and tint are taken from
            // the arguments.
            ASSERT_TRUE(blitUprightQuads(ours.s, {0, 0, 64, 48}, texture.s, quad.batch(), mode));

            // SDL keeps mode and tint on the source surface, so all three are set each round and
            // nothing is left over from the last.
            SDL_SetSurfaceBlendMode(texture.s, sdlMode(mode));
            SDL_SetSurfaceColorMod(texture.s, tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(texture.s, tint.a);
            // SDL_BlitSurface writes the clipped rectangle back into `to`, which is why it is not
            // const and is made anew for each blit.
            SDL_Rect from{5, 6, 37, 29}, to{11, 7, 37, 29};
            SDL_BlitSurface(texture.s, &from, sdl.s, &to);

            int differing = 0;
            for (int y = 0; y < 48; ++y) {
                // Differences are counted instead of asserted one by one, so a bad combination
                // gives one message and the others still run.
                for (int x = 0; x < 64; ++x) differing += ours.at(x, y) != sdl.at(x, y);
            }
            EXPECT_EQ(differing, 0) << "mode " << static_cast<int>(mode) << " tint " << int(tint.r) << ","
                                    << int(tint.g) << "," << int(tint.b) << "," << int(tint.a);
        }
    }
}

// The quad drawn the way the renderer hands it to SDL: SDL's own texture and geometry call.
void drawThroughSdl(Surface& target, Surface& texture, const Quad& quad, BlendMode mode, bool linear,
                    const SDL_Rect& clip) {
    // Draws straight into the target's pixels, so the caller can compare the surfaces once this
    // returns.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.s);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer, texture.s);
    ASSERT_NE(uploaded, nullptr);
    SDL_SetTextureScaleMode(uploaded, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(uploaded, sdlMode(mode));
    SDL_RenderSetClipRect(renderer, &clip);
    const int stride = static_cast<int>(sizeof(Vertex2D));
    // Positions are packed two floats apart, while colour and texture coordinates sit inside
    // Vertex2D and step by its size. The cast to SDL_Color relies on Color4B being four bytes in
    // the order r, g, b, a.
    SDL_RenderGeometryRaw(renderer, uploaded, quad.xy, 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(&quad.v[0].color), stride, &quad.v[0].uv.x,
                          stride, 4, quad.idx, 6, sizeof(int));
    // Drawing is queued by the renderer; the flush makes sure the pixels are in the target before
    // the renderer goes. The texture belongs to the renderer and is destroyed before it.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(uploaded);
    SDL_DestroyRenderer(renderer);
}

TEST(UprightCopyTest, StretchedPicturesAreSdlsStretchInEveryModeTintAndScale) {
    const Color4B tints[] = {{255, 255, 255, 255}, {255, 90, 90, 200}};
    const BlendMode modes[] = {BlendMode::Opaque, BlendMode::Alpha, BlendMode::Additive};
    // Pixels by pixels showing texels by texels: larger, smaller, each way apart.
    const int sizes[][4] = {{41, 33, 20, 16}, {20, 16, 41, 33}, {53, 17, 37, 29}, {41, 33, 41, 25}};
    Surface texture(50, 40);
    scatter(texture, 7);
    unsigned seed = 40;
    // Two filters, three modes, two tints and four sizes make 48 comparisons, each on a fresh
    // target pattern.
    for (bool linear : {false, true}) {
        for (BlendMode mode : modes) {
            for (const Color4B& tint : tints) {
                for (const auto& size : sizes) {
                    Surface ours(96, 80), sdl(96, 80);
                    scatter(ours, ++seed);
                    SDL_SetSurfaceBlendMode(ours.s, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(ours.s, nullptr, sdl.s, nullptr);
                    const float w = static_cast<float>(size[0]), h = static_cast<float>(size[1]);
                    // The scale is texels over pixels: 20 texels over 41 pixels gives about 0.49,
                    // and Quad multiplies it by the width again to get 20. The last size changes
                    // only the height. From texel (3, 2), the widest case ends at 44 of 50 and the
                    // tallest at 35 of 40.
                    const Quad quad(9, 5, w, h, 3, 2, 50, 40, tint, static_cast<float>(size[2]) / w,
                                    static_cast<float>(size[3]) / h);
                    const SDL_Rect clip{0, 0, 96, 80};
                    ASSERT_TRUE(blitStretchedUprightQuads(ours.s, {0, 0, 96, 80}, texture.s, quad.batch(),
                                                          mode, linear));
                    drawThroughSdl(sdl, texture, quad, mode, linear, clip);
                    int differing = 0;
                    for (int y = 0; y < 80; ++y) {
                        for (int x = 0; x < 96; ++x) differing += ours.at(x, y) != sdl.at(x, y);
                    }
                    EXPECT_EQ(differing, 0)
                        << (linear ? "linear" : "nearest") << " mode " << static_cast<int>(mode)
                        << " tint alpha " << int(tint.a) << " size " << size[0] << "x" << size[1] << " of "
                        << size[2] << "x" << size[3];
                }
            }
        }
    }
}

TEST(UprightCopyTest, ClippedStretchesAreSdlsOrLeftToIt) {
    Surface texture(64, 32);  // texture coordinates exact in binary
    scatter(texture, 9);
    // Clips that cut the picture on the left and top, the right and bottom, and inside.
    const SDL_Rect clips[] = {{20, 10, 30, 30}, {0, 0, 30, 20}, {12, 9, 11, 7}, {0, 0, 64, 48}};
    // Inside the surface, and partly off it (SDL stretches those whole first).
    const Quad quads[] = {Quad(6, 5, 48, 40, 3, 2, 64, 32, {255, 255, 255, 200}, 0.75f, 0.625f),
                          Quad(-4, -3, 48, 40, 3, 2, 64, 32, {255, 255, 255, 200}, 0.75f, 0.625f)};
    for (bool linear : {false, true}) {
        for (const SDL_Rect& clip : clips) {
            // The quads show 48 * 0.75 = 36 by 40 * 0.625 = 25 texels, whole numbers that end at
            // 39 of 64 across and 27 of 32 down, so rounding cannot blur the comparison.
            for (const Quad& quad : quads) {
                // xy[4] is the x of the top-left corner, so this picks the quad that starts inside
                // the surface under each clip smaller than the surface.
                const bool cut = quad.xy[4] >= 0 && clip.w < 64;
                if (linear && cut) {  // narrowed by SDL in its own way: left to it
                    Surface target(64, 48);
                    // A refusal is the right answer here: the caller can then hand the quad to
                    // SDL, where a near match would change pixels. Three of the sixteen
                    // combinations end this way; the other thirteen must be equal.
                    EXPECT_FALSE(blitStretchedUprightQuads(target.s, {clip.x, clip.y, clip.w, clip.h},
                                                           texture.s, quad.batch(), BlendMode::Alpha, true));
                    continue;
                }
                Surface ours(64, 48), sdl(64, 48);
                SDL_FillRect(ours.s, nullptr, 0xFF102030u);
                SDL_FillRect(sdl.s, nullptr, 0xFF102030u);
                ASSERT_TRUE(blitStretchedUprightQuads(ours.s, {clip.x, clip.y, clip.w, clip.h}, texture.s,
                                                      quad.batch(), BlendMode::Alpha, linear));
                drawThroughSdl(sdl, texture, quad, BlendMode::Alpha, linear, clip);
                int differing = 0;
                for (int y = 0; y < 48; ++y) {
                    for (int x = 0; x < 64; ++x) differing += ours.at(x, y) != sdl.at(x, y);
                }
                EXPECT_EQ(differing, 0)
                    << (linear ? "linear" : "nearest") << " clip " << clip.x << "," << clip.y << " " << clip.w
                    << "x" << clip.h << " at " << quad.xy[4] << "," << quad.xy[5];
            }
        }
    }
}

TEST(UprightCopyTest, ALinearStretchKeptFromFrameToFrameIsTheSameAndDroppedOnceUnused) {
    Surface pixels(50, 40);
    scatter(pixels, 11);
    // The copy is handed to the texture and not freed here, while `pixels` goes on to free its own
    // surface.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels.s, SDL_PIXELFORMAT_ARGB8888, 0);
    Texture2D* texture = Texture2D::createWithSurface(copy);
    ASSERT_NE(texture, nullptr);
    // Holds the texture for the whole test, as the cache is given its pointer; the release near
    // the end balances it.
    texture->retain();
    // The uncached and the cached draws read this same surface, so a difference between them can
    // come only from the cache.
    SDL_Surface* own = const_cast<SDL_Surface*>(texture->getSurface());
    const Quad quad(9, 5, 41, 33, 3, 2, 50, 40, {255, 255, 255, 200}, 0.6f, 0.75f);
    StretchCache cache;
    Surface fresh(64, 48);
    SDL_FillRect(fresh.s, nullptr, 0xFF102030u);
    // Drawn without a cache, this is the reference for both frames below.
    ASSERT_TRUE(
        blitStretchedUprightQuads(fresh.s, {0, 0, 64, 48}, own, quad.batch(), BlendMode::Alpha, true));
    for (int frame = 0; frame < 2; ++frame) {  // made, then taken from the cache
        Surface kept(64, 48);
        SDL_FillRect(kept.s, nullptr, 0xFF102030u);
        ASSERT_TRUE(blitStretchedUprightQuads(kept.s, {0, 0, 64, 48}, own, quad.batch(), BlendMode::Alpha,
                                              true, &cache, texture));
        // An entry used since the last endFrame() must outlive this one, so the size stays 1 in
        // both rounds. A size of 2 would mean that the second frame made its own stretch instead
        // of finding the first.
        cache.endFrame();
        int differing = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) differing += kept.at(x, y) != fresh.at(x, y);
        }
        EXPECT_EQ(differing, 0) << "frame " << frame;
        EXPECT_EQ(cache.size(), 1u);
    }
    cache.endFrame();  // a frame that did not draw it
    EXPECT_EQ(cache.size(), 0u);
    texture->release();
    AutoreleasePool::current().drain();  // the texture's creation reference
}

TEST(UprightCopyTest, FilledRectanglesAreSdlsFillInEveryMode) {
    // Opaque, half clear, nearly clear and wholly clear. The last must leave the target alone when
    // blended, yet overwrite it with zeros in Opaque mode.
    const Color4B colours[] = {{200, 30, 90, 255}, {10, 240, 128, 128}, {255, 255, 255, 3}, {0, 0, 0, 0}};
    const BlendMode modes[] = {BlendMode::Opaque, BlendMode::Alpha, BlendMode::Additive};
    unsigned seed = 20;
    for (BlendMode mode : modes) {
        for (const Color4B& c : colours) {
            Surface ours(64, 48), sdl(64, 48);
            scatter(ours, ++seed);
            SDL_SetSurfaceBlendMode(ours.s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(ours.s, nullptr, sdl.s, nullptr);
            // The clip covers rows 3 to 42 and the box rows 1 to 33, so the two top rows of the
            // box are cut off and rows 3 to 33 are filled. Across, the box lies wholly inside the
            // clip.
            fillUprightRect(ours.s, {2, 3, 60, 40}, {7, 1, 45, 33}, c, mode);

            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.s);
            ASSERT_NE(renderer, nullptr);
            const SDL_Rect clip{2, 3, 60, 40};
            SDL_RenderSetClipRect(renderer, &clip);
            // A plain fill takes its mode from the renderer's draw state, not from a texture as
            // the picture tests do.
            SDL_SetRenderDrawBlendMode(renderer, sdlMode(mode));
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            const SDL_FRect box{7, 1, 45, 33};
            SDL_RenderFillRectF(renderer, &box);
            SDL_RenderFlush(renderer);
            SDL_DestroyRenderer(renderer);

            int differing = 0;
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 64; ++x) differing += ours.at(x, y) != sdl.at(x, y);
            }
            EXPECT_EQ(differing, 0) << "mode " << static_cast<int>(mode) << " colour " << int(c.r) << ","
                                    << int(c.g) << "," << int(c.b) << "," << int(c.a);
        }
    }
}

TEST(UprightCopyTest, DrawsOnlyInsideTheClip) {
    Surface texture(20, 20), target(40, 40);
    SDL_FillRect(texture.s, nullptr, 0xFF00FF00u);
    SDL_FillRect(target.s, nullptr, 0xFF000000u);
    const Quad quad(0, 0, 20, 20, 0, 0, 20, 20, {255, 255, 255, 255});
    // A clip of 10 x 8 at (5, 6) covers x 5 to 14 and y 6 to 13, with right and bottom edges left
    // out. The points below are its first and last pixels, then one just past the left, right and
    // bottom edges.
    ASSERT_TRUE(blitUprightQuads(target.s, {5, 6, 10, 8}, texture.s, quad.batch(), BlendMode::Alpha));
    EXPECT_EQ(target.at(5, 6), 0xFF00FF00u);
    EXPECT_EQ(target.at(14, 13), 0xFF00FF00u);
    EXPECT_EQ(target.at(4, 6), 0xFF000000u);
    EXPECT_EQ(target.at(15, 13), 0xFF000000u);
    EXPECT_EQ(target.at(14, 14), 0xFF000000u);
}

TEST(UprightCopyTest, LeavesScaledFlippedAndUnevenQuadsToTheCaller) {
    Surface texture(20, 20), target(40, 40);
    SDL_FillRect(target.s, nullptr, 0xFF000000u);
    const Color4B white(255, 255, 255, 255);
    // Each quad breaks one condition of the direct copy: 10 texels over 20 pixels, texels 5 to 25
    // of a texture 20 wide, and a start half way into a texel.
    const struct {
        const char* what;
        Quad quad;
    } cases[] = {
        {"scaled", Quad(0, 0, 20, 20, 0, 0, 20, 20, white, 0.5f)},
        {"off the texture", Quad(0, 0, 20, 20, 5, 0, 20, 20, white)},
        {"between texels", Quad(0, 0, 10, 10, 0.5f, 0, 20, 20, white)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(blitUprightQuads(target.s, {0, 0, 40, 40}, texture.s, c.quad.batch(), BlendMode::Alpha))
            << c.what;
    }
    Quad flipped(0, 0, 10, 10, 0, 0, 20, 20, white);
    // Swapping u in the bottom pair and the top pair mirrors the picture: u now runs from 0.5 down
    // to 0. The size still matches one texel per pixel, so only the direction can cause the
    // refusal.
    std::swap(flipped.v[0].uv.x, flipped.v[1].uv.x);
    std::swap(flipped.v[2].uv.x, flipped.v[3].uv.x);
    EXPECT_FALSE(blitUprightQuads(target.s, {0, 0, 40, 40}, texture.s, flipped.batch(), BlendMode::Alpha));
    Quad shaded(0, 0, 10, 10, 0, 0, 20, 20, white);
    // One corner of another colour asks for a gradient, which a copy with a single tint for the
    // whole quad cannot make.
    shaded.v[3].color = Color4B(255, 0, 0, 255);
    EXPECT_FALSE(blitUprightQuads(target.s, {0, 0, 40, 40}, texture.s, shaded.batch(), BlendMode::Alpha));
    EXPECT_EQ(target.at(3, 3), 0xFF000000u);  // nothing drawn by any of them
}

}  // namespace
}  // namespace engine
