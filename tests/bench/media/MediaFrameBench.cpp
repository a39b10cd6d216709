// Software-rendered frames at 960 x 640, each reported against clearing an empty frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// An absolute path: the label benchmark depends on this font being installed on the machine.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A 64 x 64 picture with soft edges, like a symbol with its anti-aliased outline.
Texture2D* symbolTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y) {
        // Rows are found through pitch, which counts bytes and may be larger than 64 * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
            // Opaque inside radius 28, fading out by 32: at d near 30 alpha is about 127, and a
            // corner at d near 44.5 gets 0. A d of exactly 28 would give 256 and overflow the
            // byte, but both offsets are odd multiples of 0.5, so d * d always ends in .5 and
            // cannot be 784.
            const uint32_t a = d < 28 ? 255u : d < 32 ? static_cast<uint32_t>((32 - d) * 64) : 0u;
            row[x] = (a << 24) | (static_cast<uint32_t>(x * 4) << 16) | (static_cast<uint32_t>(y * 4) << 8) |
                     0x80u;
        }
    }
    return Texture2D::createWithSurface(s);
}

// A null root leaves only the clear, which is the baseline. Draining the pool is part of the timed
// frame and keeps autoreleased objects from piling up over the iterations.
void drawFrame(SoftwareRenderer& renderer, Node* root) {
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    if (root) root->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    AutoreleasePool::current().drain();
}

void Baseline_Frame(benchmark::State& state) {
    auto renderer = SoftwareRenderer::create(960, 640);
    for (auto _ : state) drawFrame(*renderer, nullptr);
}
BENCHMARK(Baseline_Frame)->Unit(benchmark::kMillisecond);

// 300 symbols spread over the frame; `turning` rotates each by a different angle every frame.
void drawSprites300(benchmark::State& state, bool turning) {
    auto renderer = SoftwareRenderer::create(960, 640);
    Scene* scene = Scene::create();
    // drawFrame drains the autorelease pool, so the scene needs a reference of its own until the
    // release after the loop. The raw sprite pointers are used only within that span.
    scene->retain();
    Texture2D* texture = symbolTexture();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        // Fixed steps scatter the sprites identically in every run: i = 25 gives x = 40 + 925 %
        // 880 = 85 and y = 40 + 1325 % 560 = 245.
        s->setPosition(static_cast<float>(40 + (i * 37) % 880), static_cast<float>(40 + (i * 53) % 560));
        s->setScale(0.8f + static_cast<float>(i % 5) * 0.1f, 0.9f + static_cast<float>(i % 3) * 0.1f);
        scene->addChild(s);
        sprites.push_back(s);
    }
    float turn = 0;
    for (auto _ : state) {
        turn += 3;
        if (turning) {
            for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->setRotation(turn + static_cast<float>(i));
        }
        drawFrame(*renderer, scene);
    }
    scene->release();
}

void FrameSprites300(benchmark::State& state) {
    drawSprites300(state, true);
}
BENCHMARK(FrameSprites300)->Unit(benchmark::kMillisecond);

// The rotated symbols against the same symbols upright.
void Baseline_Sprites300(benchmark::State& state) {
    drawSprites300(state, false);
}
BENCHMARK(Baseline_Sprites300)->Unit(benchmark::kMillisecond);

// The same work as FrameSprites300, but read against the upright sprites, so the difference is the
// cost of rotation alone.
void Sprites300Rotated(benchmark::State& state) {
    drawSprites300(state, true);
}
BENCHMARK(Sprites300Rotated)->Unit(benchmark::kMillisecond);

void FrameLabels40Changing(benchmark::State& state) {
    auto renderer = SoftwareRenderer::create(960, 640);
    Scene* scene = Scene::create();
    scene->retain();
    std::vector<LabelTTF*> labels;
    for (int i = 0; i < 40; ++i) {
        LabelTTF* l = LabelTTF::create("0", kFont, 24);
        // Four columns and ten rows: the last label, i = 39, sits at x = 840, y = 570.
        l->setPosition(static_cast<float>(120 + (i % 4) * 240), static_cast<float>(30 + (i / 4) * 60));
        scene->addChild(l);
        labels.push_back(l);
    }
    long long value = 1000000;
    for (auto _ : state) {
        // The counter moves on with each label, so no text repeats: the first frame shows 1000000
        // to 1000039, the second starts at 1000040.
        for (LabelTTF* l : labels) l->setString("$ " + std::to_string(value++));
        drawFrame(*renderer, scene);
    }
    scene->release();
}
BENCHMARK(FrameLabels40Changing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
