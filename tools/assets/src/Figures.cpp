// Sections: reel symbols and cells, coins and flip cards, decorations, animated pieces.
#include <algorithm>
#include <cmath>

#include "StyleParts.h"

namespace assets {
namespace {

// Paints placeholder pictures from plain shapes, back to front, so a later shape covers what lies
// under it and the order of calls in a function matters. The draw functions take the same three
// arguments and work mostly in fractions of the canvas size, which lets one style serve pictures
// of different sizes. Shades come from the recipe's colour through lighten and darken. Animated
// pieces depend on the recipe's place in its sequence alone: nothing is remembered from one call
// to the next, so frames can be drawn in any order.
constexpr float kPi = 3.14159265f;
const Rgba kInk = {20, 20, 30, 230};
const Rgba kWhite = {255, 255, 255, 255};

// Ten points 36 degrees apart, alternating between the two radii, give five tips. Starting at -90
// degrees puts the first tip at (cx, cy - outer), straight above the centre because y grows
// downwards.
std::vector<std::pair<float, float>> starPoints(float cx, float cy, float outer, float inner) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = -kPi / 2 + i * kPi / 5;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// One flip-card half: the digit is drawn at the full card's size, centred on the middle line.
void drawCardHalf(Canvas& c, const PictureRecipe& s, TextPainter& t, bool upper) {
    const float w = c.width(), h = c.height();
    c.roundRect(c.bounds(), 5, upper ? lighten(s.colour, 0.2f) : s.colour,
                upper ? s.colour : darken(s.colour, 0.3f));
    // The digit's centre sits on the fold: the bottom edge of the upper picture, the top edge of
    // the lower one. Both halves fit the text to the same box of 2 * h, so the glyphs meet only if
    // the two recipes share size and label.
    const float middle = upper ? h : 0.0f;
    const int size = t.fittedSize(s.label, {0, 0, w, 2 * h}, 2 * h * 0.9f);
    t.drawCentred(c, s.label, w / 2, middle, size, kWhite, kInk);
    c.roundRect({0, upper ? h - 1.5f : 0.0f, w, 1.5f}, 0, {0, 0, 0, 200}, {0, 0, 0, 200});
}

}  // namespace

// ---- reel symbols and cells

// Theme colour outside, the symbol's own hue inside, its name large; frames of a sequence pulse and
// show how far through the animation they are.
void drawSymbol(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    const Box inner = inset(c.bounds(), 3);
    const float w = c.width(), h = c.height();
    c.roundRect(inner, 10, lighten(s.colour, 0.2f), darken(s.colour, 0.3f));
    c.roundRectStroke(inner, 10, 2, darken(s.colour, 0.6f));
    // Frames of a sequence keep one hue as long as their label text is the same in each of them.
    const Rgba own = hueFromText(s.label.empty() ? s.name : s.label);
    // Shifts the sine from -1..1 to 0..1, so the glow radius below runs from 0.45 to 0.6 of the
    // shorter side.
    const float pulse = s.count > 1 ? 0.5f + 0.5f * std::sin(2 * kPi * phaseOf(s)) : 0.0f;
    if (s.count > 1) c.softDot(w / 2, h / 2, std::min(w, h) * (0.45f + 0.15f * pulse), {255, 255, 210, 200});
    c.ellipse(w / 2, h / 2, inner.w * 0.4f, inner.h * 0.38f, darken(own, 0.35f));
    c.ellipse(w / 2, h / 2 - 1, inner.w * 0.36f, inner.h * 0.33f, own);
    label(c, t, s.label, {inner.x + 4, h * 0.22f, inner.w - 8, h * 0.5f}, h * 0.42f);
    caption(c, t, stemOf(s.name), h - 10.0f);
    if (s.count > 1) {
        // Counts from the sequence's own first number and includes the current frame: for range
        // 5-14, index 5 gives 1/10 and index 14 gives a full bar.
        const float done = static_cast<float>(s.index - s.first + 1) / s.count;
        c.roundRect({inner.x + 6, inner.y + 4, (inner.w - 12) * done, 4}, 2, kWhite, kWhite);
    }
}

void drawCell(Canvas& c, const PictureRecipe& s, TextPainter&) {
    c.roundRect(c.bounds(), 8, darken(s.colour, 0.45f), darken(s.colour, 0.7f));
    c.roundRectStroke(inset(c.bounds(), 1), 8, 2, withAlpha(lighten(s.colour, 0.15f), 200));
}

// ---- coins and flip cards

// A coin seen turning: its width follows the cosine of the turn, so the 20 frames spin once.
void drawCoin(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    const float w = c.width(), h = c.height();
    // At a phase of 0.5 the cosine is 0 and the coin would vanish; the floor of 0.12 leaves a thin
    // edge. The sign is dropped because both faces look alike.
    const float turn = std::max(0.12f, std::fabs(std::cos(kPi * phaseOf(s))));
    const float rx = (w / 2 - 1) * turn, ry = h / 2 - 1;
    c.ellipse(w / 2, h / 2, rx, ry, darken(s.colour, 0.35f));
    c.ellipse(w / 2, h / 2, rx * 0.8f, ry * 0.8f, s.colour);
    // The sign is left out on a narrow coin, where its box of 1.4 * rx would squeeze it.
    if (turn > 0.5f) label(c, t, "$", {w / 2 - rx * 0.7f, h * 0.15f, rx * 1.4f, h * 0.7f}, h * 0.6f);
}

void drawCardUpper(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    drawCardHalf(c, s, t, true);
}

void drawCardLower(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    drawCardHalf(c, s, t, false);
}

// ---- decorations

void drawDot(Canvas& c, const PictureRecipe& s, TextPainter&) {
    c.softDot(c.width() / 2.0f, c.height() / 2.0f, std::min(c.width(), c.height()) / 2.0f, s.colour);
}

void drawStar(Canvas& c, const PictureRecipe& s, TextPainter&) {
    // A tip reaches r upwards but the lower tips only about 0.81 * r downwards, so the centre sits
    // one pixel low. A 40 by 40 picture gives centre (20, 21) and r = 19, with the top tip at y =
    // 2.
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f + 1, r = std::min(cx, cy) - 1;
    c.polygon(starPoints(cx, cy, r, r * 0.48f), darken(s.colour, 0.4f));
    c.polygon(starPoints(cx, cy, r * 0.82f, r * 0.4f), s.colour);
}

// A row background with a numbered medal in its top-right corner.
void drawMedal(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    const Rgba back = darken(s.colour, 0.6f);
    c.roundRect(c.bounds(), 10, lighten(back, 0.1f), darken(back, 0.2f));
    c.roundRectStroke(c.bounds(), 10, 2, s.colour);
    // The medal has a fixed size whatever the row measures: on a 300 wide row its centre is (279,
    // 21) and it spans x from 263 to 295.
    const float r = 16, cx = c.width() - r - 5, cy = r + 5;
    c.ellipse(cx, cy, r, r, darken(s.colour, 0.4f));
    c.ellipse(cx, cy, r - 3, r - 3, s.colour);
    label(c, t, s.label, {cx - r, cy - r, 2 * r, 2 * r}, r * 1.3f);
}

void drawAvatar(Canvas& c, const PictureRecipe& s, TextPainter&) {
    const float w = c.width(), h = c.height();
    c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, s.colour);
    // The shoulders start at 0.65 * h and the head below ends at 0.61 * h, which leaves a narrow
    // gap between them.
    c.ellipse(w / 2, h * 0.95f, w * 0.34f, h * 0.3f, lighten(s.colour, 0.5f));
    c.ellipse(w / 2, h * 0.42f, w * 0.19f, h * 0.19f, lighten(s.colour, 0.5f));
}

void drawCup(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    const float w = c.width(), h = c.height();
    c.polygon({{w * 0.05f, h * 0.1f}, {w * 0.95f, h * 0.1f}, {w * 0.78f, h * 0.82f}, {w * 0.22f, h * 0.82f}},
              darken(s.colour, 0.3f));
    c.polygon({{w * 0.1f, h * 0.13f}, {w * 0.9f, h * 0.13f}, {w * 0.75f, h * 0.79f}, {w * 0.25f, h * 0.79f}},
              s.colour);
    c.ellipse(w / 2, h * 0.9f, w * 0.3f, h * 0.06f, darken(s.colour, 0.3f));
    label(c, t, s.label, {w * 0.2f, h * 0.25f, w * 0.6f, h * 0.4f}, h * 0.3f);
}

// ---- animated pieces

// Rays turning behind a title ribbon: one twelfth of a turn over the sequence.
void drawBanner(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    const float w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, reach = std::hypot(w, h) / 2;
    const float turn = phaseOf(s) * 2 * kPi / 12;
    // Stepping by two fills every other one of twelve 30 degree sectors, giving six rays with
    // equal gaps.
    for (int i = 0; i < 12; i += 2) {
        const float a = turn + i * 2 * kPi / 12, b = a + 2 * kPi / 12;
        c.polygon({{cx, cy},
                   {cx + reach * std::cos(a), cy + reach * std::sin(a)},
                   {cx + reach * std::cos(b), cy + reach * std::sin(b)}},
                  withAlpha(lighten(s.colour, 0.5f), 110));
    }
    const Box ribbon = {w * 0.06f, h * 0.22f, w * 0.88f, h * 0.56f};
    c.roundRect(ribbon, ribbon.h / 2, lighten(s.colour, 0.3f), darken(s.colour, 0.3f));
    c.roundRectStroke(ribbon, ribbon.h / 2, 3, lighten(s.colour, 0.7f));
    label(c, t, s.label, inset(ribbon, ribbon.h * 0.1f), ribbon.h * 0.7f);
}

// A diagonal gleam sweeping from left to right over the sequence.
void drawShine(Canvas& c, const PictureRecipe& s, TextPainter&) {
    const float w = c.width(), h = c.height();
    // The foot of the band runs from -0.3 * w at phase 0 towards 1.3 * w at phase 1, so it starts
    // left of the picture and leaves on the right.
    const float x = -w * 0.3f + phaseOf(s) * w * 1.6f, band = w * 0.16f;
    c.polygon({{x, h}, {x + h * 0.6f, 0}, {x + h * 0.6f + band, 0}, {x + band, h}}, withAlpha(s.colour, 150));
}

void drawPulse(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    const float w = c.width(), h = c.height();
    // Swings between 0.6 and 1.0 of the full radius, starting from 0.8 at phase 0, so the largest
    // ellipse still keeps its one pixel margin.
    const float scale = 0.8f + 0.2f * std::sin(2 * kPi * phaseOf(s));
    const float rx = (w / 2 - 1) * scale, ry = (h / 2 - 1) * scale;
    c.ellipse(w / 2, h / 2, rx, ry, darken(s.colour, 0.35f));
    c.ellipse(w / 2, h / 2, rx - 3, ry - 3, s.colour);
    label(c, t, s.label, {w / 2 - rx * 0.7f, h / 2 - ry * 0.7f, rx * 1.4f, ry * 1.4f}, ry * 1.2f);
}

}  // namespace assets
