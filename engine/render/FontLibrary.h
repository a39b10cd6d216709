// TrueType fonts by name and size, opened once. "Arial" and any font file that cannot be found map
// to the default font.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
  public:
    static FontLibrary* getInstance();

    // The file a font name is drawn with; empty when not even a default font exists.
    std::string resolve(const std::string& fontName);
    // An open font at a pixel size, with an outline of `outline` pixels (0 = none); null when no
    // font file can be opened. Owned by the library.
    TTF_Font* font(const std::string& fontName, int pixelSize, int outline = 0);

    // res/fonts/Arial.ttf if present, else Liberation Sans, else DejaVu Sans.
    std::string defaultFontPath() const;

  private:
    FontLibrary();

    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;  // owned
    std::set<std::string> reportedMissing_;
    bool ready_ = false;
};

}  // namespace engine
