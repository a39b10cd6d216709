/*
 * Draws the part of a sprite's frame that a percentage selects. shownOutline() describes that part
 * as a polygon in a unit square, from barOutline() or radialOutline(), and draw() maps each point
 * to both a position and a texture coordinate and sends the result as one triangle fan. The
 * outline's points must therefore stay in order around the shape.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/QuadBatch.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Clockwise angle from straight up, 0..2pi (mirrored when reversed).
float sweepAngle(const Vec2& from, const Vec2& to, float sign) {
    // The arguments are x then y, the reverse of the usual order, so 0 points up and angles grow
    // clockwise: a point straight to the right gives a quarter turn.
    const float a = std::atan2(sign * (to.x - from.x), to.y - from.y);
    return a < 0 ? a + kTwoPi : a;
}

// Where a ray from `m` (inside the unit square) along `d` leaves the square.
Vec2 exitPoint(const Vec2& m, const Vec2& d) {
    // Takes the nearest wall the ray is heading for; a component close to 0 is skipped, as it
    // would never reach its wall. From (0.5, 0.5) along (1, 0), t is 0.5 and the exit is (1, 0.5).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    return m + d * t;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createRef<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_.reset(sprite);
    // The size is copied now; a later change of the sprite's size is not followed until
    // setSprite() runs again.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    // exitPoint() relies on the midpoint lying within the unit square.
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

std::vector<Vec2> ProgressTimer::shownOutline() const {
    if (percentage_ <= 0) return {};
    return type_ == Type::Bar ? barOutline() : radialOutline();
}

std::vector<Vec2> ProgressTimer::barOutline() const {
    const float alpha = percentage_ / 100;
    const float ex = 1 - barChangeRate_.x + barChangeRate_.x * alpha;
    const float ey = 1 - barChangeRate_.y + barChangeRate_.y * alpha;
    // Shares the hidden part between both sides by the midpoint: at 25 % with rate 1, a midpoint
    // of 0.5 shows 0.375 to 0.625, and one of 0 shows 0 to 0.25.
    const float x0 = midpoint_.x * (1 - ex);
    const float y0 = midpoint_.y * (1 - ey);
    return {Vec2(x0, y0), Vec2(x0 + ex, y0), Vec2(x0 + ex, y0 + ey), Vec2(x0, y0 + ey)};
}

std::vector<Vec2> ProgressTimer::radialOutline() const {
    const float sign = reverse_ ? -1.0f : 1.0f;
    const float sweep = kTwoPi * percentage_ / 100;
    const Vec2& m = midpoint_;
    std::vector<Vec2> corners = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    // The order in which the sweep meets the corners depends on its direction, so they are sorted
    // by angle; otherwise the fan would cross itself.
    std::sort(corners.begin(), corners.end(),
              [&](const Vec2& a, const Vec2& b) { return sweepAngle(m, a, sign) < sweepAngle(m, b, sign); });
    std::vector<Vec2> fan = {m, Vec2(m.x, 1)};
    for (const Vec2& c : corners) {
        if (sweepAngle(m, c, sign) < sweep) fan.push_back(c);
    }
    // Closes the fan where the sweep stops. At 30 % around the centre the sweep is 108 degrees:
    // corner (1, 1) at 45 is passed, (1, 0) at 135 is not, and the edge is left at about (1,
    // 0.34).
    fan.push_back(exitPoint(m, Vec2(sign * std::sin(sweep), std::cos(sweep))));
    return fan;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!sprite_ || !sprite_->getSpriteFrame()) return;
    const uint8_t opacity =
        static_cast<uint8_t>(getDisplayedOpacity() * sprite_->getDisplayedOpacity() / 255);
    const std::vector<Vec2> outline = shownOutline();
    if (opacity == 0 || outline.size() < 3) return;
    SpriteFrame* frame = sprite_->getSpriteFrame();
    const Rect q = frame->getTrimmedRect();
    Vec2 uv[4];
    frame->getCornerUVs(uv);
    const Color3B& a = getDisplayedColor();
    const Color3B& b = sprite_->getDisplayedColor();
    const Color4B color(static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                        static_cast<uint8_t>(a.b * b.b / 255), opacity);
    std::vector<Vertex2D> vertices;
    vertices.reserve(outline.size());
    for (const Vec2& p : outline) {
        const Vec2 local(q.origin.x + p.x * q.size.width, q.origin.y + p.y * q.size.height);
        // Follows the frame's own corner vectors instead of assuming that u goes with x, so it
        // also holds for a frame whose corners are turned in the texture.
        const Vec2 texel = uv[0] + (uv[1] - uv[0]) * p.x + (uv[2] - uv[0]) * p.y;
        vertices.push_back(Vertex2D{nodeToWorld.apply(local), color, texel});
    }
    QuadBatch batch;
    batch.addFan(vertices.data(), vertices.size());
    batch.draw(renderer, frame->getTexture(), blendModeFor(sprite_->getBlendFunc(), true, opacity));
}

}  // namespace engine
