/*
 * Checks generated sounds as raw 16-bit samples and then the WAV bytes that wrap them. Sounds are
 * described by name, shape, length and index; the tests pin down that the result is repeatable for
 * equal recipes, yet changes with the name or the index alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Synth.h"

namespace assets {
namespace {

SoundRecipe sound(const std::string& name, const std::string& shape, double length, int index = 0) {
    SoundRecipe s;
    s.name = name;
    s.shape = shape;
    s.length = length;
    s.index = index;
    return s;
}

// Starts at the highest byte and shifts down: 22050 is stored as 22 56 in hex, so 56 is taken
// first and then gives 5622. The unsigned cast keeps bytes above 127 from being sign-extended into
// the upper bits.
uint32_t readLittle(const std::string& bytes, size_t at, int width) {
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(Synth, EveryShapeFillsItsLengthAndIsAudible) {
    for (const char* shape :
         {"click", "thud", "chime", "jingle", "fanfare", "sweep", "buzz", "pulse", "coins", "melody"}) {
        const std::vector<int16_t> samples = synthesise(sound("sound/x.mp3", shape, 0.5));
        ASSERT_EQ(samples.size(), static_cast<size_t>(0.5 * kSampleRate)) << shape;
        int peak = 0;
        // As an int, -32768 becomes 32768, which 16 bits could not hold, and so fails the upper
        // limit.
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << shape;
        EXPECT_LT(peak, 32000) << shape << " would clip";
    }
}

TEST(Synth, AnUnknownShapeGivesNoSamples) {
    EXPECT_FALSE(hasSoundShape("hum"));
    EXPECT_TRUE(synthesise(sound("sound/x.mp3", "hum", 0.5)).empty());
}

TEST(Synth, SoundsDifferByNameButNotFromRunToRun) {
    const auto a = synthesise(sound("sound/win_sound/tiny_win/tiny_win_sound_0.mp3", "jingle", 0.5));
    const auto b = synthesise(sound("sound/win_sound/tiny_win/tiny_win_sound_1.mp3", "jingle", 0.5));
    // Shape, length and index are equal; one digit in the name makes the difference.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, synthesise(sound("sound/win_sound/tiny_win/tiny_win_sound_0.mp3", "jingle", 0.5)));
}

TEST(Synth, NumberedVariantsOfOneNameStillDiffer) {
    const auto low = synthesise(sound("sound/same.mp3", "chime", 0.4, 0));
    const auto high = synthesise(sound("sound/same.mp3", "chime", 0.4, 4));
    EXPECT_NE(low, high);
}

TEST(Synth, WavFileIsPcmMonoSixteenBit) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768};
    const std::string wav = wavFile(samples, 22050);
    // A 44 byte header, then five samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first eight bytes: 54 - 8 = 46.
    EXPECT_EQ(readLittle(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(readLittle(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(readLittle(wav, 22, 2), 1u);      // channels
    EXPECT_EQ(readLittle(wav, 24, 4), 22050u);  // rate
    EXPECT_EQ(readLittle(wav, 28, 4), 44100u);  // bytes per second
    EXPECT_EQ(readLittle(wav, 34, 2), 16u);     // bits
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(readLittle(wav, 40, 4), 10u);
    // Sample 3 starts at byte 50; the cast to int16_t brings back the sign, as the last sample
    // needs.
    EXPECT_EQ(static_cast<int16_t>(readLittle(wav, 44 + 2 * 3, 2)), 32767);
    EXPECT_EQ(static_cast<int16_t>(readLittle(wav, 44 + 2 * 4, 2)), -32768);
}

}  // namespace
}  // namespace assets
