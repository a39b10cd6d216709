// Sections: tokens of a line, typed values, one reader per kind, checks across lines.
#include "Manifest.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "Styles.h"
#include "Synth.h"

namespace assets {
namespace {

// ---- tokens of a line

struct Line {
    // Never empty once a line reaches Reader::read, because parseManifest skips blank lines;
    // words[0] relies on that.
    std::vector<std::string> words;  // kind, name and other bare words
    std::map<std::string, std::string> props;
};

// The first word is the kind; later words of the form key=value are properties, the others names.
bool addWord(Line& line, const std::string& word, std::string& error) {
    // Only the first '=' splits, so a value may hold more of them. Quotes are already gone by now,
    // so a quoted word with '=' in it becomes a property too.
    const size_t eq = word.find('=');
    if (eq == std::string::npos || line.words.empty()) {
        line.words.push_back(word);
    } else if (!line.props.emplace(word.substr(0, eq), word.substr(eq + 1)).second) {
        error = "key " + word.substr(0, eq) + " given twice";
        return false;
    }
    return true;
}

// Words split at blanks; double quotes group blanks into a word and are dropped.
bool readLine(const std::string& text, Line& line, std::string& error) {
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            // Marks a word as begun even if nothing stands between the quotes, so "" yields an
            // empty word while a run of blanks yields none. For label="Big Win" the collected word
            // is label=Big Win.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (inWord && !addWord(line, word, error)) return false;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "unterminated quote";
        return false;
    }
    // The last word has no blank after it to close it, so it is added here.
    return !inWord || addWord(line, word, error);
}

// ---- typed values

bool parseInt(const std::string& text, int& out) {
    // Needed because strtol reads an empty text as 0 and stops at its end, which would look like
    // success.
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Trailing characters are refused, as in 12px. The bounds also catch overflow, where strtol
    // returns its extreme value, and make the cast to int lossless. The caller's value changes
    // only on success.
    if (*end != '\0' || v < -100000 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // Unlike parseInt, this overwrites the target even when the text is bad, so callers must give
    // up the line on false.
    out = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

bool parsePair(const std::string& text, char separator, int& a, int& b) {
    // Searching from the second character keeps a leading minus from being taken for the
    // separator: "-3-5" splits into -3 and 5, which parseRange then turns down for its negative
    // start.
    const size_t at = text.find(separator, 1);
    return at != std::string::npos && parseInt(text.substr(0, at), a) && parseInt(text.substr(at + 1), b);
}

bool parseSize(const std::string& text, int& w, int& h) {
    return parsePair(text, 'x', w, h) && w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

bool parseRange(const std::string& text, int& first, int& last) {
    // At most 1000 numbers: 0-999 passes and 0-1000 does not. A range of one number, such as 4-4,
    // is fine.
    return parsePair(text, '-', first, last) && first >= 0 && last >= first && last - first < 1000;
}

bool validOption(const std::string& key, const std::string& value) {
    // The parsed numbers are thrown away: this only checks the form, and readPictures stores the
    // text itself.
    int a = 0, b = 0, c = 0, d = 0;
    if (key == "at") return parsePair(value, ',', a, b);
    // The form is WxH@X,Y, as in 30x20@5,-4. The size must be positive, but the offset may be
    // negative.
    if (key == "hole") {
        const size_t at = value.find('@');
        return at != std::string::npos && parseSize(value.substr(0, at), a, b) &&
               parsePair(value.substr(at + 1), ',', c, d);
    }
    return false;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // The slash is kept, so "ui/a.png" gives "ui/" and a bare file name gives an empty text; two
    // such names count as being in the same folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// ---- one reader per kind

class Reader {
  public:
    // Call it once per line in file order, then finish. Both return an empty text on success.
    // After an error the manifest may hold part of a line's recipes and must not be used.
    std::string read(const Line& line);
    std::string finish();
    Manifest manifest;

  private:
    using KindReader = std::string (Reader::*)(const Line&);
    std::string readColour(const Line& line);
    std::string readSetting(const Line& line);
    std::string readAtlas(const Line& line);
    std::string readFrame(const Line& line);
    std::string readImage(const Line& line);
    std::string readSound(const Line& line);
    std::string readFont(const Line& line);
    std::string readBitmapFont(const Line& line);
    std::string readParticle(const Line& line);

    std::string checkKeys(const Line& line, const std::set<std::string>& allowed,
                          const std::set<std::string>& required, size_t words) const;
    std::string colourOf(const Line& line, Rgba& out) const;
    std::string claimFile(const std::string& path);
    std::string forEachNumber(const Line& line, const std::function<std::string(int, int, int)>& make);
    // Frames pass the name set of their atlas and files = false; images pass files = true and no
    // set, because their names are claimed as output files instead.
    std::string readPictures(const Line& line, std::vector<PictureRecipe>& into, std::set<std::string>* names,
                             bool files);

    std::map<std::string, Rgba> colours_;
    // Holds positions in manifest.atlases, since pointers would dangle when that vector grows.
    std::map<std::string, size_t> atlasById_;
    // Frame names already used, one set per atlas at the same position as in manifest.atlases.
    std::vector<std::set<std::string>> atlasFrames_;
    // Output paths taken so far, across all kinds, so that no two tasks write the same file.
    std::set<std::string> files_;
};

const std::set<std::string> kPictureKeys = {"size", "style", "colour", "label", "range", "hole", "at"};

std::string Reader::read(const Line& line) {
    static const std::map<std::string, KindReader> kinds = {
        {"colour", &Reader::readColour},    {"set", &Reader::readSetting},
        {"atlas", &Reader::readAtlas},      {"frame", &Reader::readFrame},
        {"image", &Reader::readImage},      {"sound", &Reader::readSound},
        {"font", &Reader::readFont},        {"bmfont", &Reader::readBitmapFont},
        {"particle", &Reader::readParticle}};
    // An unknown first word is an error rather than being skipped, so a misspelt kind cannot
    // silently drop an output.
    auto kind = kinds.find(line.words[0]);
    if (kind == kinds.end()) return "unknown kind \"" + line.words[0] + "\"";
    return (this->*kind->second)(line);
}

std::string Reader::checkKeys(const Line& line, const std::set<std::string>& allowed,
                              const std::set<std::string>& required, size_t words) const {
    // The count includes the kind itself: 2 means the kind and one name. Readers can use words[1]
    // after this check.
    if (line.words.size() != words) return line.words[0] + " takes " + std::to_string(words - 1) + " name(s)";
    for (const auto& [key, value] : line.props) {
        if (!allowed.count(key)) return "unknown key " + key;
    }
    // Once this loop has passed, props.at cannot throw for a required key.
    for (const std::string& key : required) {
        if (!line.props.count(key)) return "missing " + key + "=";
    }
    return {};
}

std::string Reader::colourOf(const Line& line, Rgba& out) const {
    auto given = line.props.find("colour");
    if (given == line.props.end()) {
        // Without colour= the result is an opaque mid grey, not an error.
        out = {128, 128, 128, 255};
        return {};
    }
    if (parseHexColour(given->second, out)) return {};
    // Names are tried after the hex form and must come from an earlier line, because the lookup
    // happens while this line is being read.
    auto named = colours_.find(given->second);
    if (named == colours_.end()) return "unknown colour " + given->second;
    out = named->second;
    return {};
}

std::string Reader::claimFile(const std::string& path) {
    // Keeps outputs relative to the output folder. The search for ".." is plain text, so a name
    // like a..b.png is refused as well.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return "bad path " + path;
    if (!files_.insert(path).second) return "file " + path + " written twice";
    return {};
}

// Runs make(number, first, count) for each number of range=, or once with (0, 0, 1) without it.
std::string Reader::forEachNumber(const Line& line, const std::function<std::string(int, int, int)>& make) {
    const std::string& name = line.words[1];
    const bool pattern = name.find("%d") != std::string::npos;
    auto range = line.props.find("range");
    // Both or neither: a range without %d would give the same name again and again, and %d without
    // a range has no number to take.
    if (pattern != (range != line.props.end())) return "a %d name needs range= and range= needs a %d name";
    if (!pattern) return make(0, 0, 1);
    int first = 0, last = 0;
    if (!parseRange(range->second, first, last)) return "bad range " + range->second;
    // For range=3-5 the calls are (3, 3, 3), (4, 3, 3) and (5, 3, 3). The first error ends the
    // loop, with the recipes of earlier numbers already stored.
    for (int n = first; n <= last; ++n) {
        std::string error = make(n, first, last - first + 1);
        if (!error.empty()) return error;
    }
    return {};
}

std::string Reader::readPictures(const Line& line, std::vector<PictureRecipe>& into,
                                 std::set<std::string>* names, bool files) {
    // Holds what the pictures of this line have in common; the lambda below copies it and fills in
    // name, label and numbering.
    PictureRecipe base;
    if (!parseSize(line.props.at("size"), base.width, base.height))
        return "bad size " + line.props.at("size");
    base.style = line.props.at("style");
    if (!hasStyle(base.style)) return "unknown style " + base.style;
    std::string error = colourOf(line, base.colour);
    if (!error.empty()) return error;
    for (const char* key : {"hole", "at"}) {
        auto option = line.props.find(key);
        if (option == line.props.end()) continue;
        if (!validOption(key, option->second)) return std::string("bad ") + key + " " + option->second;
        base.options[key] = option->second;
    }
    auto label = line.props.find("label");
    return forEachNumber(line, [&](int n, int first, int count) -> std::string {
        PictureRecipe recipe = base;
        recipe.name = expandPattern(line.words[1], n);
        // Without a range n is 0, so a %d in the label turns into 0.
        recipe.label = label == line.props.end() ? std::string() : expandPattern(label->second, n);
        recipe.index = n;
        recipe.first = first;
        recipe.count = count;
        if (files) {
            if (!endsWith(recipe.name, ".png") && !endsWith(recipe.name, ".jpg"))
                return "not a .png or .jpg: " + recipe.name;
            std::string claimed = claimFile(recipe.name);
            if (!claimed.empty()) return claimed;
        } else if (recipe.name.find('/') != std::string::npos || !names->insert(recipe.name).second) {
            return "frame " + recipe.name + " is a path or is twice in its atlas";
        }
        into.push_back(recipe);
        return {};
    });
}

std::string Reader::readColour(const Line& line) {
    if (line.words.size() != 3 || !line.props.empty()) return "colour takes a name and #rrggbb";
    Rgba c;
    if (!parseHexColour(line.words[2], c)) return "bad colour " + line.words[2];
    // A later line may redefine a name. Recipes hold a copy of the colour, so those read before
    // keep the old one.
    colours_[line.words[1]] = c;
    return {};
}

std::string Reader::readSetting(const Line& line) {
    // One word, the kind alone: the setting is given as a property. If it appears again, the last
    // one counts.
    std::string error = checkKeys(line, {"label-font"}, {"label-font"}, 1);
    if (error.empty()) manifest.labelFont = line.props.at("label-font");
    return error;
}

std::string Reader::readAtlas(const Line& line) {
    std::string error = checkKeys(line, {"plist", "texture"}, {"plist", "texture"}, 2);
    if (!error.empty()) return error;
    AtlasRecipe atlas{line.words[1], line.props.at("plist"), line.props.at("texture"), {}};
    if (atlasById_.count(atlas.id)) return "atlas " + atlas.id + " defined twice";
    if (!endsWith(atlas.plist, ".plist")) return "atlas plist must end .plist";
    if (directoryOf(atlas.texture) != directoryOf(atlas.plist))
        return "atlas texture must sit beside its plist";
    if (!endsWith(atlas.texture, ".png") && !endsWith(atlas.texture, ".pvr.ccz")) {
        return "atlas texture must end .png or .pvr.ccz";
    }
    error = claimFile(atlas.plist);
    // Claims the file the generator will really write, which textureFileOf derives from the
    // recipe, not the texture name as typed.
    if (error.empty()) error = claimFile(textureFileOf(atlas));
    if (!error.empty()) return error;
    // Taken before push_back, so it is the new atlas's position. The frame sets must grow in the
    // same step or the two vectors fall out of line.
    atlasById_[atlas.id] = manifest.atlases.size();
    manifest.atlases.push_back(atlas);
    atlasFrames_.emplace_back();
    return {};
}

std::string Reader::readFrame(const Line& line) {
    std::set<std::string> allowed = kPictureKeys;
    allowed.insert("atlas");
    std::string error = checkKeys(line, allowed, {"atlas", "size", "style"}, 2);
    if (!error.empty()) return error;
    auto atlas = atlasById_.find(line.props.at("atlas"));
    if (atlas == atlasById_.end()) return "unknown atlas " + line.props.at("atlas");
    // The references into both vectors stay valid during the call, because only the frames and the
    // name set of this one atlas grow.
    return readPictures(line, manifest.atlases[atlas->second].frames, &atlasFrames_[atlas->second], false);
}

std::string Reader::readImage(const Line& line) {
    std::string error = checkKeys(line, kPictureKeys, {"size", "style"}, 2);
    return error.empty() ? readPictures(line, manifest.images, nullptr, true) : error;
}

std::string Reader::readSound(const Line& line) {
    std::string error = checkKeys(line, {"shape", "length", "range"}, {"shape"}, 2);
    if (!error.empty()) return error;
    SoundRecipe base;
    base.shape = line.props.at("shape");
    if (!hasSoundShape(base.shape)) return "unknown shape " + base.shape;
    auto length = line.props.find("length");
    // A missing length keeps the recipe's default. Zero is refused and 30 is still allowed.
    if (length != line.props.end() &&
        (!parseNumber(length->second, base.length) || base.length <= 0 || base.length > 30)) {
        return "bad length " + length->second;
    }
    // Only the number matters here; the first number and the count are of no use to a sound.
    return forEachNumber(line, [&](int n, int, int) -> std::string {
        SoundRecipe sound = base;
        sound.name = expandPattern(line.words[1], n);
        sound.index = n;
        if (!endsWith(sound.name, ".mp3")) return "a sound is named as the game asks for it, ending .mp3";
        std::string claimed = claimFile(soundFileOf(sound));
        if (claimed.empty()) manifest.sounds.push_back(sound);
        return claimed;
    });
}

std::string Reader::readFont(const Line& line) {
    std::string error = checkKeys(line, {"from"}, {"from"}, 2);
    if (error.empty()) error = claimFile(line.words[1]);
    // Stored only once the path is claimed. Whether the source font exists is found out during
    // generation, when the font folders are searched.
    if (error.empty()) manifest.fonts.push_back({line.words[1], line.props.at("from")});
    return error;
}

std::string Reader::readBitmapFont(const Line& line) {
    std::string error = checkKeys(line, {"from", "size"}, {"from", "size"}, 2);
    if (!error.empty()) return error;
    BitmapFontRecipe font{line.words[1], line.props.at("from"), 0};
    if (!endsWith(font.name, ".fnt")) return "a bitmap font must end .fnt";
    if (!parseInt(line.props.at("size"), font.size) || font.size < 8 || font.size > 200) return "bad size";
    error = claimFile(font.name);
    // The font has a second output, its page, whose derived name could clash with an image, so it
    // is claimed too.
    if (error.empty()) error = claimFile(bitmapFontPageOf(font));
    if (error.empty()) manifest.bitmapFonts.push_back(font);
    return error;
}

std::string Reader::readParticle(const Line& line) {
    std::string error = checkKeys(
        line, {"texture", "colour", "life", "duration", "count", "angle", "speed", "gravity", "spread"},
        {"texture"}, 2);
    if (!error.empty()) return error;
    ParticleRecipe p;
    p.name = line.words[1];
    p.texture = line.props.at("texture");
    if (!endsWith(p.name, ".plist")) return "a particle system must end .plist";
    if (directoryOf(p.texture) != directoryOf(p.name)) return "particle texture must sit beside its plist";
    error = colourOf(line, p.colour);
    if (!error.empty()) return error;
    // Pairs each key with the field it fills, so a new numeric key needs an entry here and in the
    // allowed keys above. Keys left out keep the recipe's defaults.
    const std::pair<const char*, double*> numbers[] = {{"life", &p.life},       {"duration", &p.duration},
                                                       {"angle", &p.angle},     {"speed", &p.speed},
                                                       {"gravity", &p.gravity}, {"spread", &p.spread}};
    for (const auto& [key, target] : numbers) {
        auto found = line.props.find(key);
        if (found != line.props.end() && !parseNumber(found->second, *target))
            return std::string("bad ") + key;
    }
    auto count = line.props.find("count");
    if (count != line.props.end() && (!parseInt(count->second, p.count) || p.count < 1)) return "bad count";
    // Comes after the loop so that it tests the value just read. The other numbers in the table
    // may be zero or negative.
    if (p.life <= 0) return "life must be positive";
    error = claimFile(p.name);
    if (error.empty()) manifest.particles.push_back(p);
    return error;
}

// ---- checks across lines

std::string Reader::finish() {
    bool pictures = !manifest.images.empty();
    for (const AtlasRecipe& atlas : manifest.atlases) {
        if (atlas.frames.empty()) return "atlas " + atlas.id + " has no frames";
        pictures = true;
    }
    // A manifest of only sounds, fonts or particles draws nothing and may do without a label font.
    if (pictures && manifest.labelFont.empty()) return "no set label-font=";
    // Waits until the last line is in, so a particle line may stand before the image it uses. The
    // texture must match the image's full path, after %d is replaced.
    for (const ParticleRecipe& p : manifest.particles) {
        bool drawn = false;
        for (const PictureRecipe& image : manifest.images) drawn = drawn || image.name == p.texture;
        if (!drawn) return "particle texture " + p.texture + " is not an image of the manifest";
    }
    return {};
}

}  // namespace

std::string expandPattern(const std::string& pattern, int number) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Replaces each %d without padding: "coin%d.png" with 7 gives "coin7.png". A lone % at the
        // end is copied, because the comparison then sees just one character.
        if (pattern.compare(i, 2, "%d") == 0) {
            out += std::to_string(number);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

ManifestResult parseManifest(const std::string& text) {
    Reader reader;
    std::istringstream in(text);
    std::string raw;
    // The number also advances over blank and comment lines, so it matches what an editor shows.
    for (int number = 1; std::getline(in, raw); ++number) {
        const size_t start = raw.find_first_not_of(" \t\r");
        // '#' starts a comment only as the first visible character, which leaves colours such as
        // #ff0000 usable later in a line.
        if (start == std::string::npos || raw[start] == '#') continue;
        Line line;
        std::string error;
        if (readLine(raw, line, error)) error = reader.read(line);
        // Reading stops at the first bad line and hands back an empty manifest, never a partial
        // one.
        if (!error.empty()) return {{}, "line " + std::to_string(number) + ": " + error};
    }
    std::string error = reader.finish();
    // These errors concern the manifest as a whole, so they carry no line number.
    if (!error.empty()) return {{}, error};
    return {reader.manifest, {}};
}

ManifestResult loadManifest(const std::string& path) {
    // Binary mode passes line ends through unchanged; readLine treats the leftover '\r' as a
    // blank. An empty file gives an empty manifest without an error.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, "cannot read " + path};
    std::ostringstream text;
    text << in.rdbuf();
    return parseManifest(text.str());
}

}  // namespace assets
