// What the generator makes, as read from the manifest: pictures, atlases, sounds, fonts, particles.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Colour.h"

namespace assets {

// One picture: an atlas frame (name = frame name) or a file (name = path under res/).
struct PictureRecipe {
    std::string name;
    int width = 0;
    int height = 0;
    std::string style;
    Rgba colour;
    std::string label;                           // "|" breaks lines
    int index = 0;                               // number of this picture in its sequence
    int first = 0;                               // first number of the sequence
    int count = 1;                               // pictures in the sequence (1: not a sequence)
    std::map<std::string, std::string> options;  // style extras, e.g. hole=, at=
};

struct AtlasRecipe {
    std::string id;
    std::string plist;    // path under res/
    std::string texture;  // as the game names it (may end ".pvr.ccz"), beside the plist
    std::vector<PictureRecipe> frames;
};

struct SoundRecipe {
    std::string name;  // path under res/ as requested by the game (".mp3")
    std::string shape;
    double length = 0.5;
    int index = 0;
};

struct FontRecipe {
    std::string name;  // path under res/
    std::string from;  // file name searched in the system font folders
};

struct BitmapFontRecipe {
    std::string name;  // path of the ".fnt" under res/; its page is the ".png" beside it
    std::string from;
    int size = 0;
};

struct ParticleRecipe {
    std::string name;     // path of the plist under res/
    std::string texture;  // path of its picture under res/ (beside the plist)
    Rgba colour;
    double life = 1.0;
    double duration = -1.0;  // -1: emits forever
    int count = 50;
    double angle = 90.0;
    double speed = 100.0;
    double gravity = 0.0;
    double spread = 0.0;  // horizontal variance of the source position
};

struct Manifest {
    std::string labelFont;
    std::vector<AtlasRecipe> atlases;
    std::vector<PictureRecipe> images;
    std::vector<SoundRecipe> sounds;
    std::vector<FontRecipe> fonts;
    std::vector<BitmapFontRecipe> bitmapFonts;
    std::vector<ParticleRecipe> particles;
};

// True when a file name ends with `tail` (an extension such as ".png").
bool endsWith(const std::string& name, const std::string& tail);
// The last part of a path ("ui/a.pvr.ccz" -> "a.pvr.ccz"), and that part up to its first dot ("a").
std::string fileNameOf(const std::string& path);
std::string stemOf(const std::string& path);

// Output files derived from a recipe.
std::string textureFileOf(const AtlasRecipe& atlas);       // the PNG written for the texture
std::string textureNameInPlist(const AtlasRecipe& atlas);  // "textureFileName", relative to the plist
std::string soundFileOf(const SoundRecipe& sound);         // the ".wav" the engine falls back to
std::string bitmapFontPageOf(const BitmapFontRecipe& font);

}  // namespace assets
