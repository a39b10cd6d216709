// Sections: the table of families, shared pieces, interface pieces (backgrounds, panels, buttons, ...).
#include "Styles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "StyleParts.h"

namespace assets {
namespace {

// Maps the style word of a recipe to its drawing function. The table is built on the first call
// and shared afterwards; a new family needs an entry here before drawPicture can reach it.
const std::map<std::string, StyleRule>& rules() {
    static const std::map<std::string, StyleRule> table = {{"bg", drawBackground},
                                                           {"panel", drawPanel},
                                                           {"sheet", drawSheet},
                                                           {"box", drawBox},
                                                           {"button", drawButton},
                                                           {"button-off", drawButtonPressed},
                                                           {"title", drawTitle},
                                                           {"text", drawText},
                                                           {"pill", drawPill},
                                                           {"frame", drawFrame},
                                                           {"bar", drawBar},
                                                           {"arrow", drawArrow},
                                                           {"page", drawPage},
                                                           {"lights", drawLights},
                                                           {"symbol", drawSymbol},
                                                           {"cell", drawCell},
                                                           {"coin", drawCoin},
                                                           {"card-up", drawCardUpper},
                                                           {"card-down", drawCardLower},
                                                           {"dot", drawDot},
                                                           {"star", drawStar},
                                                           {"medal", drawMedal},
                                                           {"avatar", drawAvatar},
                                                           {"banner", drawBanner},
                                                           {"shine", drawShine},
                                                           {"pulse", drawPulse},
                                                           {"cup", drawCup}};
    return table;
}

// Dark and slightly see-through; serves as the outline colour behind most of the lettering.
const Rgba kInk = {20, 20, 30, 230};
const Rgba kWhite = {255, 255, 255, 255};

}  // namespace

bool hasStyle(const std::string& style) {
    return rules().count(style) != 0;
}

// Names come out in alphabetical order, because the map is sorted by key.
std::vector<std::string> styleNames() {
    std::vector<std::string> names;
    for (const auto& [name, rule] : rules()) names.push_back(name);
    return names;
}

// Returns false before drawing anything when the style is unknown or the canvas has no surface.
// Otherwise the rule draws straight onto the caller's canvas.
bool drawPicture(const PictureRecipe& recipe, TextPainter& text, Canvas& canvas) {
    auto rule = rules().find(recipe.style);
    if (rule == rules().end() || !canvas.surface()) return false;
    rule->second(canvas, recipe, text);
    return true;
}

// ---- shared pieces

float phaseOf(const PictureRecipe& recipe) {
    // Divides by count, not count - 1, so the last picture stays below 1 and a loop does not show
    // its first pose twice: numbers 1 to 4 give 0, 0.25, 0.5 and 0.75. The cast avoids integer
    // division.
    return recipe.count > 1 ? static_cast<float>(recipe.index - recipe.first) / recipe.count : 0.0f;
}

void caption(Canvas& canvas, TextPainter& text, const std::string& line, float cy) {
    // A ninth of the height, held between 8 and 14: a height of 90 gives 10, and 126 or more gives
    // 14.
    const int size = std::clamp(canvas.height() / 9, 8, 14);
    text.drawCentred(canvas, line, canvas.width() / 2.0f, cy, size, {235, 235, 240, 230}, kInk);
}

void label(Canvas& canvas, TextPainter& text, const std::string& line, const Box& box, float maxSize) {
    text.drawFitted(canvas, line, box, maxSize, kWhite, kInk);
}

// A raised button runs from light at the top to dark at the bottom. A pressed one starts from a
// darker base, reverses that gradient and loses the gloss, so it looks pushed in. The outline
// comes from the original colour and stays the same in both states.
void buttonFace(Canvas& canvas, const Box& box, Rgba colour, bool pressed) {
    const float radius = box.h / 3;
    const Rgba base = pressed ? darken(colour, 0.35f) : colour;
    const Rgba top = pressed ? darken(base, 0.2f) : lighten(base, 0.35f);
    const Rgba bottom = pressed ? lighten(base, 0.1f) : darken(base, 0.15f);
    canvas.roundRect(box, radius, top, bottom);
    canvas.roundRectStroke(box, radius, 2, darken(colour, 0.6f));
    if (!pressed) {
        // Covers the upper part of the face, with a smaller radius so that it follows the rounded
        // corners from inside.
        const Box gloss = {box.x + 4, box.y + 3, box.w - 8, box.h * 0.42f};
        canvas.roundRect(gloss, radius * 0.8f, {255, 255, 255, 70}, {255, 255, 255, 20});
    }
}

// A missing key leaves x and y untouched, so a caller can load them with defaults first.
bool optionPoint(const PictureRecipe& recipe, const char* key, float& x, float& y) {
    auto found = recipe.options.find(key);
    return found != recipe.options.end() && std::sscanf(found->second.c_str(), "%f,%f", &x, &y) == 2;
}

// Turns a centre and a size into a corner box: "100x60@200,150" gives x 150, y 120, w 100, h 60.
// Parsing goes into locals, so out changes only when all four numbers were read.
bool optionBox(const PictureRecipe& recipe, const char* key, Box& out) {
    auto found = recipe.options.find(key);
    float w = 0, h = 0, cx = 0, cy = 0;
    if (found == recipe.options.end() ||
        std::sscanf(found->second.c_str(), "%fx%f@%f,%f", &w, &h, &cx, &cy) != 4) {
        return false;
    }
    out = {cx - w / 2, cy - h / 2, w, h};
    return true;
}

// ---- interface pieces

void drawBackground(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    c.roundRect(c.bounds(), 0, lighten(s.colour, 0.25f), darken(s.colour, 0.55f));
    // A faint 80-point grid makes positions readable on screenshots.
    for (int x = 80; x < c.width(); x += 80)
        c.roundRect({x - 0.5f, 0, 1, float(c.height())}, 0, {255, 255, 255, 28}, {255, 255, 255, 28});
    // Lines start one step in and are centred on their coordinate: a height of 200 gets lines at
    // 80 and 160, none on the edge.
    for (int y = 80; y < c.height(); y += 80)
        c.roundRect({0, y - 0.5f, float(c.width()), 1}, 0, {255, 255, 255, 28}, {255, 255, 255, 28});
    // A centred box of 80 by 40 percent of the picture, for a large, faint label that lets the
    // grid show through.
    const Box middle = {c.width() * 0.1f, c.height() * 0.3f, c.width() * 0.8f, c.height() * 0.4f};
    t.drawFitted(c, s.label, middle, c.height() / 5.0f, {255, 255, 255, 90}, {0, 0, 0, 60});
    caption(c, t, s.name, c.height() - 12.0f);
}

void drawSheet(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    // An eighth of the height, capped at 28, which is reached from a height of 224.
    const float radius = std::min(28.0f, c.height() / 8.0f);
    c.roundRect(c.bounds(), radius, lighten(s.colour, 0.1f), darken(s.colour, 0.4f));
    c.roundRectStroke(c.bounds(), radius, 4, lighten(s.colour, 0.5f));
    // A small tag near the lower right corner shows the file name without folder or extension.
    t.drawCentred(c, stemOf(s.name), c.width() - 70.0f, c.height() - 14.0f, 11, {235, 235, 240, 160}, kInk);
}

void drawPanel(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    // The sheet has to come first, since the title band is painted over it.
    drawSheet(c, s, t);
    // Repeats the radius rule of drawSheet so the band's corners fit the sheet's; change both
    // together.
    const float radius = std::min(28.0f, c.height() / 8.0f);
    // A fifth of the height, held between 30 and 100: a height of 300 gives 60, while 100 gives 30
    // rather than 20.
    const float band = std::clamp(c.height() * 0.2f, 30.0f, 100.0f);
    const Box title = {8, 8, c.width() - 16.0f, band};
    c.roundRect(title, radius * 0.7f, withAlpha(lighten(s.colour, 0.3f), 200), withAlpha(s.colour, 160));
    label(c, t, s.label, inset(title, 6), band * 0.5f);
}

void drawBox(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    // The cap of 12 is reached from a height of 48; lower boxes get a quarter of their height.
    const float radius = std::min(12.0f, c.height() / 4.0f);
    c.roundRect(c.bounds(), radius, lighten(s.colour, 0.15f), darken(s.colour, 0.25f));
    c.roundRectStroke(c.bounds(), radius, 2, darken(s.colour, 0.5f));
    label(c, t, s.label, inset(c.bounds(), 4), c.height() * 0.5f);
}

void drawButton(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    buttonFace(c, inset(c.bounds(), 1), s.colour, false);
    label(c, t, s.label, inset(c.bounds(), 5), c.height() * 0.55f);
}

void drawButtonPressed(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    buttonFace(c, inset(c.bounds(), 1), s.colour, true);
    Box box = inset(c.bounds(), 5);
    // One pixel of shift and a greyer text colour make the label move with the pressed face,
    // compared with drawButton.
    box.y += 1;
    t.drawFitted(c, s.label, box, c.height() * 0.55f, {200, 200, 205, 255}, kInk);
}

void drawTitle(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    const Box box = inset(c.bounds(), 2);
    // A radius of half the height turns the ends into half circles.
    c.roundRect(box, box.h / 2, lighten(s.colour, 0.3f), darken(s.colour, 0.25f));
    c.roundRectStroke(box, box.h / 2, 3, lighten(s.colour, 0.6f));
    label(c, t, s.label, inset(box, box.h * 0.12f), c.height() * 0.6f);
}

// Paints no background, so only the lettering marks the canvas. The picture's colour is lightened
// for contrast with the dark outline.
void drawText(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    t.drawFitted(c, s.label, inset(c.bounds(), 2), c.height() * 0.9f, lighten(s.colour, 0.5f), kInk);
}

void drawPill(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    // The centre of the canvas is the default; an "at" option moves the pill. The result is
    // ignored because the option is optional.
    optionPoint(s, "at", cx, cy);
    // Size depends on the canvas height only: a height of 40 gives a pill 30 high and 57 wide.
    const float h = c.height() * 0.75f, w = h * 1.9f;
    const Box pill = {cx - w / 2, cy - h / 2, w, h};
    buttonFace(c, pill, s.colour, false);
    label(c, t, s.label, inset(pill, 4), h * 0.6f);
}

void drawFrame(Canvas& c, const PictureRecipe& s, TextPainter&) {
    c.roundRect(c.bounds(), 18, darken(s.colour, 0.15f), darken(s.colour, 0.6f));
    c.roundRectStroke(c.bounds(), 18, 3, lighten(s.colour, 0.3f));
    Box hole;
    // Without a readable "hole" option the picture stays a solid plate.
    if (!optionBox(s, "hole", hole)) return;
    // The gilt edge sits halfway between the window and the nearest outer edge.
    const float border =
        std::min({hole.x, hole.y, c.width() - hole.x - hole.w, c.height() - hole.y - hole.h});
    // Half the narrowest border, held between 1 and 6: a border of 8 gives 4, and one of 20 gives
    // 6 rather than 10.
    const float edge = std::clamp(border / 2, 1.0f, 6.0f);
    // The negative inset grows the box, which puts the stroke outside the window.
    c.roundRectStroke(inset(hole, -edge), 8, std::min(4.0f, edge), {230, 180, 60, 255});
    // The window is cleared last, so neither the plate nor the gilt stroke leaves paint inside it.
    c.clear(hole, 4);
}

void drawBar(Canvas& c, const PictureRecipe& s, TextPainter&) {
    const Box box = inset(c.bounds(), 1);
    c.roundRect(box, box.h / 2, lighten(s.colour, 0.35f), darken(s.colour, 0.2f));
    // A pale strip over the upper third gives the bar its shine; it is inset by 4 at both ends to
    // stay within the round caps.
    c.roundRect({box.x + 4, box.y + 2, box.w - 8, box.h * 0.35f}, box.h / 4, {255, 255, 255, 80},
                {255, 255, 255, 20});
}

void drawArrow(Canvas& c, const PictureRecipe& s, TextPainter&) {
    buttonFace(c, inset(c.bounds(), 1), s.colour, false);
    const float w = c.width(), h = c.height();
    // The triangle points left. On a 100x100 canvas the tip is at (28, 50) and the far corners are
    // at (68, 22) and (68, 78).
    c.polygon({{w * 0.28f, h * 0.5f}, {w * 0.68f, h * 0.22f}, {w * 0.68f, h * 0.78f}}, kWhite);
}

void drawPage(Canvas& c, const PictureRecipe& s, TextPainter& t) {
    c.roundRect(c.bounds(), 14, lighten(s.colour, 0.45f), lighten(s.colour, 0.2f));
    c.roundRectStroke(c.bounds(), 14, 3, darken(s.colour, 0.4f));
    // The heading takes the top 28 percent. Three equal rows share the rest, less a margin of 10
    // below: a height of 250 gives a heading of 70 and rows of about 56.7.
    const float top = c.height() * 0.28f;
    label(c, t, s.label, {10, 4, c.width() - 20.0f, top}, top * 0.7f);
    const float rowH = (c.height() - top - 10) / 3.0f;
    for (int row = 0; row < 3; ++row) {
        // Tiles are 70 percent of a row high, so starting 15 percent down leaves equal gaps above
        // and below.
        const float y = top + row * rowH + rowH * 0.15f;
        for (int tile = 0; tile < 3; ++tile) {
            // The tint is taken from the name plus a tile number from 0 to 8, so the tiles of one
            // page do not all ask for the same colour.
            const Rgba tint = hueFromText(s.name + std::to_string(row * 3 + tile));
            c.roundRect({20.0f + tile * rowH * 1.1f, y, rowH * 0.95f, rowH * 0.7f}, 6, tint,
                        darken(tint, 0.3f));
        }
        // The tiles end at 20 + 3.15 rows, so starting at 40 + 3.3 rows leaves a gap. The width
        // subtracts the same 3.3 rows, which puts the right end 30 short of the picture's edge.
        const Box line = {40 + rowH * 3.3f, y + rowH * 0.25f, c.width() - 70 - rowH * 3.3f, rowH * 0.22f};
        c.roundRect(line, line.h / 2, withAlpha(darken(s.colour, 0.5f), 150),
                    withAlpha(darken(s.colour, 0.5f), 150));
    }
}

// Bulbs round the top and the upper sides of the picture; every other bulb is lit, alternating by number.
void drawLights(Canvas& c, const PictureRecipe& s, TextPainter&) {
    const float spacing = 40, r = 9, edge = 12;
    // Counts bulbs across the top row and both sides; place captures it by reference, so the order
    // of calls decides which bulbs are lit.
    int bulb = 0;
    auto place = [&](float x, float y) {
        // Adding the picture's number swaps lit and dark between neighbours in a sequence: number
        // 0 lights bulbs 0, 2, 4 and number 1 lights 1, 3, 5.
        const bool lit = (bulb++ + s.index) % 2 == 0;
        // The glow goes down before the bulb so that the bulb covers its middle.
        if (lit) c.softDot(x, y, r * 2.4f, withAlpha(lighten(s.colour, 0.3f), 160));
        c.ellipse(x, y, r, r, lit ? lighten(s.colour, 0.2f) : withAlpha(darken(s.colour, 0.55f), 220));
    };
    // Starts at 20 and steps by 40: a width of 200 gets five bulbs, at 20, 60, 100, 140 and 180.
    for (float x = edge + 8; x <= c.width() - edge - 8; x += spacing) place(x, edge);
    // Starts one step below the top row so that the corners are not drawn twice. Left and right
    // take consecutive numbers, so one bulb of each pair is lit and the other dark.
    for (float y = edge + spacing; y <= c.height() * 0.55f; y += spacing) {
        place(edge, y);
        place(c.width() - edge, y);
    }
}

}  // namespace assets
