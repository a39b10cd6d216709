/*
 * These tests feed small manifest texts to the parser and check either the parsed recipes or the
 * error text. parse() puts a fixed header in front of each body, so the label font and the colour
 * sky are defined and body lines are numbered from 3. Accepted manifests are checked field by
 * field, while the refused ones run through one parameterised test fed by a table. A few cases
 * call the parser or its naming helpers directly.
 */
#include <gtest/gtest.h>

#include "Manifest.h"

namespace assets {
namespace {

// The header is exactly two lines long, and the line numbers expected in the refusal table depend
// on that. Adding a line here shifts the first body line from 3 to 4 and breaks those cases.
const char* kHeader = "set label-font=Face.ttf\ncolour sky #336699\n";

ManifestResult parse(const std::string& body) {
    return parseManifest(kHeader + body);
}

TEST(Manifest, ExpandsARangeIntoOnePicturePerNumberWithNumberedLabels) {
    const ManifestResult r = parse(
        "atlas a plist=ui/a.plist texture=ui/a.pvr.ccz\n"
        "frame coin_%d.png atlas=a size=48x40 style=coin colour=sky label=\"COIN %d\" "
        "range=3-5\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // Fatal checks on the sizes come before the indexing below, which would otherwise read past
    // the end of a vector.
    ASSERT_EQ(r.manifest.atlases.size(), 1u);
    const auto& frames = r.manifest.atlases[0].frames;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].name, "coin_3.png");
    EXPECT_EQ(frames[2].name, "coin_5.png");
    // The range 3-5 gives three frames, and frames[1] is the one for number 4. Its index is the
    // number itself, while first and count describe the whole range: 3 and 3.
    EXPECT_EQ(frames[1].label, "COIN 4");
    EXPECT_EQ(frames[1].index, 4);
    EXPECT_EQ(frames[1].first, 3);
    EXPECT_EQ(frames[1].count, 3);
    EXPECT_EQ(frames[1].width, 48);
    EXPECT_EQ(frames[1].height, 40);
    // The header's #336699 has no alpha part, so the colour comes out opaque with alpha 255.
    EXPECT_EQ(frames[1].colour, (Rgba{0x33, 0x66, 0x99, 255}));
}

TEST(Manifest, QuotedNamesAndLabelsKeepTheirBlanks) {
    const ManifestResult r = parse(
        "font \"fonts/Some Face.ttf\" from=x.otf\n"
        "image ui/b.png size=10x10 style=button label=\"BET +\" colour=#102030\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // The quotes group the words into one value and are not part of it.
    EXPECT_EQ(r.manifest.fonts.at(0).name, "fonts/Some Face.ttf");
    EXPECT_EQ(r.manifest.images.at(0).label, "BET +");
    EXPECT_EQ(r.manifest.images.at(0).colour, (Rgba{0x10, 0x20, 0x30, 255}));
}

TEST(Manifest, OutputNamesFollowTheEngineFallbacks) {
    const ManifestResult r = parse(
        "atlas a plist=ui/s/a.plist texture=ui/s/a.pvr.ccz\n"
        "frame x.png atlas=a size=2x2 style=box\n"
        "sound sound/s_%d.mp3 shape=click range=0-1\n"
        "bmfont fonts/f.fnt from=x.otf size=32\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // The file on disk and the name in the plist differ on purpose. The file keeps the folder and
    // takes .png, giving ui/s/a.png, whereas the plist keeps the declared extension and drops the
    // folder, giving a.pvr.ccz.
    EXPECT_EQ(textureFileOf(r.manifest.atlases[0]), "ui/s/a.png");
    EXPECT_EQ(textureNameInPlist(r.manifest.atlases[0]), "a.pvr.ccz");
    ASSERT_EQ(r.manifest.sounds.size(), 2u);
    // The same pattern holds for sounds: the manifest says .mp3 and the file is .wav. Range 0-1
    // makes sounds[1] number 1.
    EXPECT_EQ(soundFileOf(r.manifest.sounds[1]), "sound/s_1.wav");
    EXPECT_EQ(r.manifest.sounds[1].index, 1);
    EXPECT_EQ(bitmapFontPageOf(r.manifest.bitmapFonts.at(0)), "fonts/f.png");
}

TEST(Manifest, TheSameFrameMayLiveInSeveralAtlases) {
    // j.png is an entry in two different sheets, not a file of its own, so it does not clash the
    // way two image lines writing the same a.png do.
    const ManifestResult r = parse(
        "atlas a plist=a.plist texture=a.png\natlas b plist=b.plist texture=b.png\n"
        "frame j.png atlas=a size=2x2 style=box\nframe j.png atlas=b size=2x2 style=box\n");
    EXPECT_TRUE(r.ok()) << r.error;
}

TEST(Manifest, ParticleKeepsItsNumbers) {
    const ManifestResult r = parse(
        "image ui/dot.png size=8x8 style=dot\n"
        "particle ui/p.plist texture=ui/dot.png life=4 duration=5 count=20 angle=270 "
        "speed=50 gravity=-9.5 spread=100 colour=sky\n");
    ASSERT_TRUE(r.ok()) << r.error;
    const ParticleRecipe& p = r.manifest.particles.at(0);
    EXPECT_DOUBLE_EQ(p.life, 4);
    EXPECT_DOUBLE_EQ(p.duration, 5);
    EXPECT_EQ(p.count, 20);
    EXPECT_DOUBLE_EQ(p.gravity, -9.5);
    EXPECT_DOUBLE_EQ(p.spread, 100);
}

// One manifest body that must be refused, with the fragment its error has to contain.
struct Refusal {
    const char* body;
    const char* expected;  // part of the error text
};

class ManifestRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(ManifestRefuses, WithTheLineAndTheReason) {
    // The fragment is searched for anywhere in the message, so the rest of the wording can change
    // without touching the table.
    const ManifestResult r = parse(GetParam().body);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().expected), std::string::npos) << r.error;
}

// Most rows break one rule in an otherwise plausible line. A name with %d and no range fails with
// the same message as a range without %d, since each needs the other. Where a line number is
// expected it counts the header: the first body line is 3, and the second of two identical images
// is 4.
INSTANTIATE_TEST_SUITE_P(
    Lines, ManifestRefuses,
    testing::Values(Refusal{"bogus x\n", "line 3: unknown kind"},
                    Refusal{"image a.png size=10 style=box\n", "bad size"},
                    Refusal{"image a.png size=0x4 style=box\n", "bad size"},
                    Refusal{"image a_%d.png size=4x4 style=box\n", "needs range"},
                    Refusal{"image a.png size=4x4 style=box range=0-3\n", "needs range"},
                    Refusal{"image a_%d.png size=4x4 style=box range=3-1\n", "bad range"},
                    Refusal{"image a.png size=4x4 style=nosuch\n", "unknown style"},
                    Refusal{"image a.png size=4x4 style=box colour=nocolour\n", "unknown colour"},
                    Refusal{"image a.png size=4x4 style=box oops=1\n", "unknown key oops"},
                    Refusal{"image a.png size=4x4\n", "missing style="},
                    Refusal{"image a.gif size=4x4 style=box\n", "not a .png or .jpg"},
                    Refusal{"image a.png size=4x4 style=box\nimage a.png size=4x4 style=box\n",
                            "line 4: file a.png written twice"},
                    Refusal{"image ../a.png size=4x4 style=box\n", "bad path"},
                    Refusal{"image a.png size=4x4 style=frame hole=4x4\n", "bad hole"},
                    Refusal{"image \"a.png size=4x4 style=box\n", "unterminated quote"},
                    Refusal{"frame x.png atlas=nope size=1x1 style=box\n", "unknown atlas"},
                    Refusal{"atlas a plist=x/a.plist texture=y/a.png\n", "beside its plist"},
                    Refusal{"atlas a plist=a.plist texture=a.png\nframe d/x.png atlas=a size=1x1 style=box\n",
                            "is a path"},
                    Refusal{"atlas a plist=a.plist texture=a.png\n", "atlas a has no frames"},
                    Refusal{"sound s.wav shape=click\n", "ending .mp3"},
                    Refusal{"sound s.mp3 shape=hum\n", "unknown shape"},
                    Refusal{"sound s.mp3 shape=click length=0\n", "bad length"},
                    Refusal{"particle p.plist texture=q.png\n", "not an image of the manifest"},
                    Refusal{"bmfont f.txt from=x.otf size=32\n", "must end .fnt"}));

TEST(Manifest, PicturesNeedALabelFont) {
    // Skips parse(), whose header would supply the very setting that has to be absent.
    const ManifestResult r = parseManifest("image a.png size=4x4 style=box\n");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("label-font"), std::string::npos) << r.error;
}

TEST(Manifest, CommentsAndBlankLinesAreSkipped) {
    const ManifestResult r = parse("  # a comment\n\n   \nimage a.png size=4x4 style=box # not a comment\n");
    EXPECT_FALSE(r.ok()) << "a # after a word is part of the line, so the stray words are refused";
    // The commented line holds a size that would be refused, so a successful parse with one image
    // shows that its content was never read.
    const ManifestResult fine = parse("  # image b.png size=bad\n\nimage a.png size=4x4 style=box\n");
    ASSERT_TRUE(fine.ok()) << fine.error;
    EXPECT_EQ(fine.manifest.images.size(), 1u);
}

TEST(Manifest, ExpandPatternReplacesEveryMarker) {
    // Both markers in one name take the same number, and a name without a marker comes back
    // unchanged.
    EXPECT_EQ(expandPattern("a_%d_b_%d.png", 12), "a_12_b_12.png");
    EXPECT_EQ(expandPattern("plain.png", 3), "plain.png");
}

}  // namespace
}  // namespace assets
