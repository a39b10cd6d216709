// Text on the placeholders: one TrueType face at any size, outlined so it reads on any colour.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace assets {

// Not shared between threads: each worker owns one (font files are opened under a common lock).
class TextPainter {
  public:
    explicit TextPainter(std::string fontPath);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The label ("|" breaks lines) as large as fits the box, at most maxSize pixels, centred.
    void drawFitted(Canvas& canvas, const std::string& text, const Box& box, float maxSize, Rgba fill,
                    Rgba outline);
    // The label's pixel size when fitted to the box, for callers that lay out around it.
    int fittedSize(const std::string& text, const Box& box, float maxSize);
    // One line of a given size centred on a point.
    void drawCentred(Canvas& canvas, const std::string& line, float cx, float cy, int size, Rgba fill,
                     Rgba outline);
    // The face at a size (and outline width), opened on first use; null when the file cannot be read.
    TTF_Font* font(int size, int outline = 0);

  private:
    std::string path_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

}  // namespace assets
