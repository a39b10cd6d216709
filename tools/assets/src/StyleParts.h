// Shared pieces of the picture families and the drawing rule of each family.
#pragma once

#include <string>

#include "Canvas.h"
#include "Specs.h"
#include "TextPainter.h"

namespace assets {

using StyleRule = void (*)(Canvas&, const PictureSpec&, TextPainter&);

// Where a picture stands in its sequence, from 0 (first) towards 1.
float phaseOf(const PictureSpec& spec);
// The name without its folder and extension, written small on pictures that need identifying.
std::string stemOf(const std::string& name);
void caption(Canvas& canvas, TextPainter& text, const std::string& line, float cy);
// The label as large as fits the box, white with a dark outline.
void label(Canvas& canvas, TextPainter& text, const std::string& line, const Box& box, float maxSize);
void buttonFace(Canvas& canvas, const Box& box, Rgba colour, bool pressed);
bool optionBox(const PictureSpec& spec, const char* key, Box& out);              // "WxH@cx,cy"
bool optionPoint(const PictureSpec& spec, const char* key, float& x, float& y);  // "x,y"

// Interface pieces.
void drawBackground(Canvas&, const PictureSpec&, TextPainter&);
void drawPanel(Canvas&, const PictureSpec&, TextPainter&);  // a sheet with a title band
void drawSheet(Canvas&, const PictureSpec&, TextPainter&);  // a plain sheet, for pages laid over it
void drawBox(Canvas&, const PictureSpec&, TextPainter&);
void drawButton(Canvas&, const PictureSpec&, TextPainter&);
void drawButtonPressed(Canvas&, const PictureSpec&, TextPainter&);
void drawTitle(Canvas&, const PictureSpec&, TextPainter&);
void drawText(Canvas&, const PictureSpec&, TextPainter&);
void drawPill(Canvas&, const PictureSpec&, TextPainter&);
void drawFrame(Canvas&, const PictureSpec&, TextPainter&);
void drawBar(Canvas&, const PictureSpec&, TextPainter&);
void drawArrow(Canvas&, const PictureSpec&, TextPainter&);
void drawPage(Canvas&, const PictureSpec&, TextPainter&);
void drawLights(Canvas&, const PictureSpec&, TextPainter&);

// Figures and animated pieces.
void drawSymbol(Canvas&, const PictureSpec&, TextPainter&);
void drawCell(Canvas&, const PictureSpec&, TextPainter&);
void drawCoin(Canvas&, const PictureSpec&, TextPainter&);
void drawCardUpper(Canvas&, const PictureSpec&, TextPainter&);
void drawCardLower(Canvas&, const PictureSpec&, TextPainter&);
void drawDot(Canvas&, const PictureSpec&, TextPainter&);
void drawStar(Canvas&, const PictureSpec&, TextPainter&);
void drawMedal(Canvas&, const PictureSpec&, TextPainter&);
void drawAvatar(Canvas&, const PictureSpec&, TextPainter&);
void drawBanner(Canvas&, const PictureSpec&, TextPainter&);
void drawShine(Canvas&, const PictureSpec&, TextPainter&);
void drawPulse(Canvas&, const PictureSpec&, TextPainter&);
void drawCup(Canvas&, const PictureSpec&, TextPainter&);

}  // namespace assets
