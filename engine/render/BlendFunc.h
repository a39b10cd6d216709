// Blend factors as the common GL numbers (the particle and atlas formats store them so), and the
// backend blend mode they mean.
#pragma once

#include "engine/core/Renderer.h"

namespace engine {

struct BlendFunc {
    static constexpr unsigned kZero = 0;
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSrcAlpha = 770;
    static constexpr unsigned kOneMinusSrcAlpha = 771;

    unsigned src = kSrcAlpha;
    unsigned dst = kOneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

constexpr BlendFunc kBlendAlpha{BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha};
constexpr BlendFunc kBlendAdditive{BlendFunc::kSrcAlpha, BlendFunc::kOne};
constexpr BlendFunc kBlendDisable{BlendFunc::kOne, BlendFunc::kZero};

// Any destination factor of one adds; "one, zero" copies; everything else blends by alpha. An alpha
// blend of a fully opaque picture at full opacity copies too (the cheaper path, same pixels).
inline BlendMode blendModeFor(const BlendFunc& f, bool pictureHasAlpha, unsigned char opacity) {
    if (f.dst == BlendFunc::kOne) return BlendMode::Additive;
    if (f.src == BlendFunc::kOne && f.dst == BlendFunc::kZero) return BlendMode::Opaque;
    return (!pictureHasAlpha && opacity == 255) ? BlendMode::Opaque : BlendMode::Alpha;
}

}  // namespace engine
