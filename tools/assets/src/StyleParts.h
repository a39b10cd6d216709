// Shared pieces of the picture families and the drawing rule of each family.
#pragma once

#include <string>

#include "Canvas.h"
#include "Recipes.h"
#include "TextPainter.h"

namespace assets {

using StyleRule = void (*)(Canvas&, const PictureRecipe&, TextPainter&);

// Where a picture stands in its sequence, from 0 (first) towards 1.
float phaseOf(const PictureRecipe& recipe);
void caption(Canvas& canvas, TextPainter& text, const std::string& line, float cy);
// The label as large as fits the box, white with a dark outline.
void label(Canvas& canvas, TextPainter& text, const std::string& line, const Box& box, float maxSize);
void buttonFace(Canvas& canvas, const Box& box, Rgba colour, bool pressed);
bool optionBox(const PictureRecipe& recipe, const char* key, Box& out);              // "WxH@cx,cy"
bool optionPoint(const PictureRecipe& recipe, const char* key, float& x, float& y);  // "x,y"

// Interface pieces.
void drawBackground(Canvas&, const PictureRecipe&, TextPainter&);
void drawPanel(Canvas&, const PictureRecipe&, TextPainter&);  // a sheet with a title band
void drawSheet(Canvas&, const PictureRecipe&, TextPainter&);  // a plain sheet, for pages laid over it
void drawBox(Canvas&, const PictureRecipe&, TextPainter&);
void drawButton(Canvas&, const PictureRecipe&, TextPainter&);
void drawButtonPressed(Canvas&, const PictureRecipe&, TextPainter&);
void drawTitle(Canvas&, const PictureRecipe&, TextPainter&);
void drawText(Canvas&, const PictureRecipe&, TextPainter&);
void drawPill(Canvas&, const PictureRecipe&, TextPainter&);
void drawFrame(Canvas&, const PictureRecipe&, TextPainter&);
void drawBar(Canvas&, const PictureRecipe&, TextPainter&);
void drawArrow(Canvas&, const PictureRecipe&, TextPainter&);
void drawPage(Canvas&, const PictureRecipe&, TextPainter&);
void drawLights(Canvas&, const PictureRecipe&, TextPainter&);

// Figures and animated pieces.
void drawSymbol(Canvas&, const PictureRecipe&, TextPainter&);
void drawCell(Canvas&, const PictureRecipe&, TextPainter&);
void drawCoin(Canvas&, const PictureRecipe&, TextPainter&);
void drawCardUpper(Canvas&, const PictureRecipe&, TextPainter&);
void drawCardLower(Canvas&, const PictureRecipe&, TextPainter&);
void drawDot(Canvas&, const PictureRecipe&, TextPainter&);
void drawStar(Canvas&, const PictureRecipe&, TextPainter&);
void drawMedal(Canvas&, const PictureRecipe&, TextPainter&);
void drawAvatar(Canvas&, const PictureRecipe&, TextPainter&);
void drawBanner(Canvas&, const PictureRecipe&, TextPainter&);
void drawShine(Canvas&, const PictureRecipe&, TextPainter&);
void drawPulse(Canvas&, const PictureRecipe&, TextPainter&);
void drawCup(Canvas&, const PictureRecipe&, TextPainter&);

}  // namespace assets
