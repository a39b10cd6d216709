// Sections: notes and envelopes, the shapes, the WAV container.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Colour.h"

namespace assets {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A small deterministic random source so every run writes the same bytes.
struct Lcg {
    // Seeded from the hash of the sound's name, so each name has its own repeatable sequence of
    // draws.
    uint32_t state;
    double next() {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus, so no explicit
        // remainder is needed.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in such a generator, and divides the
        // remaining 24 by 2^24. The result lies in [0, 1) and never reaches 1, so next() * 8
        // truncates to 0..7 and can index an eight-entry table.
        return (state >> 8) / 16777216.0;
    }
};

// Mixes notes into a buffer it refers to but does not own; the buffer must outlive it and keep its
// size while a shape is writing.
struct Voice {
    std::vector<double>& out;
    // Adds one decaying note to what is already in the buffer, so notes may overlap freely. Times
    // are in seconds; decay is the exponential rate, so 80 brings the level down to 1/e after 12.5
    // ms.
    void tone(double start, double length, double freq, double gain, double decay, double overtone = 0.4) {
        const size_t first = static_cast<size_t>(start * kSampleRate);
        const size_t n = static_cast<size_t>(length * kSampleRate);
        // The second condition cuts a note that runs past the end of the buffer, so shapes may let
        // their last notes ring over.
        for (size_t i = 0; i < n && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // Linear ramps of 4 ms in and 10 ms out keep the wave from jumping at either end,
            // which would be heard as a click. At t = 0.002 the attack factor is 0.5.
            const double attack = std::min(1.0, t / 0.004), release = std::min(1.0, (length - t) / 0.01);
            // The overtone is one octave above the note, at twice its frequency.
            const double wave = std::sin(kTwoPi * freq * t) + overtone * std::sin(kTwoPi * 2 * freq * t);
            out[first + i] += gain * attack * release * std::exp(-decay * t) * wave;
        }
    }
};

// Equal temperament: 12 semitones double the frequency, so note(440, 12) is 880; negative steps go
// down.
double note(double base, int semitones) {
    return base * std::pow(2.0, semitones / 12.0);
}

// Semitone offsets of a major pentatonic scale running past the octave. Users index it with 0..7,
// so a shorter table needs their limits changed too.
const int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};

// ---- the shapes: each writes into a buffer of the sound's length

using Shape = void (*)(Voice&, double length, double base, Lcg& random, int index);

void click(Voice& v, double length, double base, Lcg&, int) {
    v.tone(0, length, base * 3, 0.8, 80, 0.6);
}

// A falling sine with a burst of noise on top. The noise decays about four times as fast as the
// tone (90 against 22), so it colours just the onset.
void thud(Voice& v, double length, double base, Lcg& random, int) {
    for (size_t i = 0; i < v.out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // f sits inside the sine together with t, so the heard pitch is base / 3 * (1 - t /
        // length), gliding down over the whole sound.
        const double f = base / 3 * (1.0 - 0.5 * t / length);
        v.out[i] += 0.9 * std::exp(-t * 22) * std::sin(kTwoPi * f * t) +
                    0.2 * std::exp(-t * 90) * (random.next() - 0.5);
    }
}

// A rising major triad. The notes start at 0, 1/4 and 1/2 of the length and all ring to the end;
// each step of index lifts the chord by two semitones, so index 1 plays 2, 6 and 9.
void chime(Voice& v, double length, double base, Lcg&, int index) {
    const int steps[] = {0, 4, 7};
    for (int i = 0; i < 3; ++i)
        v.tone(i * length / 4, length - i * length / 4, note(base, steps[i] + 2 * index), 0.45, 6);
}

void jingle(Voice& v, double length, double base, Lcg& random, int) {
    const int notes = std::max(4, static_cast<int>(length * 8));
    // A note lasts three steps and the last one starts at step notes - 1, so dividing by notes + 2
    // makes it end exactly with the sound. For 2 s: 16 notes, step 2/18 s, last note from step 15
    // to 18.
    const double step = length / (notes + 2);
    for (int i = 0; i < notes; ++i) {
        // Climbs the scale evenly over the run, with a random extra degree of 0 or 1. The cap
        // matters at the end, where 7 + 1 would leave the table.
        const int degree = std::min(7, i * 8 / notes + static_cast<int>(random.next() * 2));
        v.tone(i * step, step * 3, note(base, kPentatonic[degree]), 0.35, 5);
    }
}

// Four major chords on the roots 0, 5, 7 and 12, an octave below base. Each is held 1.3 times its
// slot, so it blends into the next.
void fanfare(Voice& v, double length, double base, Lcg&, int index) {
    const int roots[] = {0, 5, 7, 12};
    const double chord = length / 4;
    for (int i = 0; i < 4; ++i) {
        for (int third : {0, 4, 7})
            v.tone(i * chord, chord * 1.3, note(base / 2, roots[i] + third + index), 0.22, 2);
    }
}

void sweep(Voice& v, double length, double base, Lcg&, int) {
    double phase = 0;
    for (size_t i = 0; i < v.out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The phase is summed sample by sample because the frequency changes all the time; this
        // keeps the wave continuous. The frequency rises by two octaves, from base / 2 to base *
        // 2.
        phase += kTwoPi * (base / 2) * std::pow(4.0, t / length) / kSampleRate;
        // The first sine covers half a cycle over the length, so the sound swells from silence and
        // fades back to it.
        v.out[i] += 0.6 * std::sin(kTwoPi * t / length / 2) * std::sin(phase);
    }
}

void buzz(Voice& v, double length, double base, Lcg&, int) {
    for (int beep = 0; beep < 2; ++beep) {
        // The second beep starts at half the length and is a quarter lower in frequency. Each
        // lasts 0.4 of the length, which leaves a gap of 0.1 between them.
        const double start = beep * length / 2, f = base / 4 * (beep == 0 ? 1.0 : 0.75);
        const size_t first = static_cast<size_t>(start * kSampleRate);
        for (size_t i = 0; i < static_cast<size_t>(length * 0.4 * kSampleRate) && first + i < v.out.size();
             ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The sign of the sine gives a square wave, harsher than the plain tones.
            v.out[first + i] += 0.4 * (std::sin(kTwoPi * f * t) > 0 ? 1.0 : -1.0) * std::min(1.0, t / 0.005);
        }
    }
}

// A steady pulse that starts and ends at the same point of its cycle, so it loops without a click.
void pulse(Voice& v, double length, double base, Lcg&, int index) {
    // A whole number of beats, at least one, fills the length exactly. With length 2 and index 0
    // there are 12 beats; a higher index beats faster.
    const int beats = std::max(1, static_cast<int>(length * (6 + index)));
    for (int i = 0; i < beats; ++i) v.tone(i * length / beats, length / beats, base / 2, 0.35, 12, 0.8);
}

void coins(Voice& v, double length, double base, Lcg& random, int) {
    const int count = static_cast<int>(length * 24);
    for (int i = 0; i < count; ++i)
        v.tone(random.next() * (length - 0.08), 0.08, base * (4 + 2 * random.next()), 0.25, 40);
}

// Music: a pentatonic tune over a bass line, four notes to a beat.
void melody(Voice& v, double length, double base, Lcg& random, int) {
    const double step = 0.25;
    // Stopping half a step early keeps rounding from adding a note at the very end: a length of 1
    // gives starts 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i * step < length - step / 2; ++i) {
        const int degree = static_cast<int>(random.next() * 8);
        v.tone(i * step, step * 1.5, note(base, kPentatonic[degree]), 0.25, 4);
        // Every fourth note starts a bass note two octaves down, held for four steps. It walks
        // through the first four scale degrees and then repeats.
        if (i % 4 == 0) v.tone(i * step, step * 4, note(base / 4, kPentatonic[i / 4 % 4]), 0.3, 1.5, 0.2);
    }
}

// The single list of shapes, used both to check a name and to play it; a new shape needs its
// function and an entry here. It is built on the first call.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"click", click}, {"thud", thud}, {"chime", chime}, {"jingle", jingle}, {"fanfare", fanfare},
        {"sweep", sweep}, {"buzz", buzz}, {"pulse", pulse}, {"coins", coins},   {"melody", melody}};
    return table;
}

// Appends the low bytes of value, lowest first, whatever the byte order of the machine: 0x1234 in
// 2 bytes becomes 34 12.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

bool hasSoundShape(const std::string& shape) {
    return shapes().count(shape) != 0;
}

// Looks up the shape, derives pitch and random seed from the name, lets the shape mix in floating
// point, then scales the result to 16 bits. Renaming a sound can therefore change how it sounds.
std::vector<int16_t> synthesise(const SoundRecipe& recipe) {
    auto shape = shapes().find(recipe.shape);
    if (shape == shapes().end()) return {};
    const uint32_t hash = hashText(recipe.name);
    Lcg random{hash};
    // Pitch: the family (the name without its digits) picks one of twelve semitones above A4, so a
    // family's numbered variants step from a common root; the full name adds a slight detune.
    std::string family;
    for (char c : recipe.name) {
        if (c < '0' || c > '9') family += c;
    }
    // Between 1.0 and 1.0315, at most about half a semitone upwards.
    const double detune = 1.0 + (hash % 64) / 2000.0;
    const double base = note(440.0, static_cast<int>(hashText(family) % 12)) * detune;
    std::vector<double> mixed(static_cast<size_t>(recipe.length * kSampleRate), 0.0);
    Voice voice{mixed};
    shape->second(voice, recipe.length, base, random, recipe.index);
    // The tiny floor keeps the gain finite when the buffer is silent or empty.
    double peak = 1e-9;
    for (double s : mixed) peak = std::max(peak, std::fabs(s));
    std::vector<int16_t> samples(mixed.size());
    // Brings the loudest sample to 70 % of full scale, about 22937. The gains inside a shape thus
    // set just the balance between its own notes, not the loudness of the sound.
    const double gain = 0.7 * 32767.0 / peak;
    for (size_t i = 0; i < mixed.size(); ++i) samples[i] = static_cast<int16_t>(std::lround(mixed[i] * gain));
    return samples;
}

std::string wavFile(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: 44 bytes of header less 8, plus the data.
    // One second at 22050 Hz has 44100 data bytes, so 44136 is written here.
    putLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
    // mono 16-bit samples and must change together with that format.
    putLittleEndian(out, static_cast<uint32_t>(sampleRate * 2), 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (int16_t s : samples) putLittleEndian(out, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace assets
