// The five tunes: tempo, voices and note strings.
//
// A duration unit is a sixteenth note (a quarter of a beat). Every voice of a
// tune adds up to the same number of units, so the voices loop together.
// The melody is voice 0, a quiet broken-chord accompaniment in eighths is
// voice 1, the bass in quarters is voice 2.
#include "sound/synth.h"

namespace {

// Tune 0 (title and map; tune 3 plays it slower): E major, 3/4, ten bars of
// 12 units. Two five-bar phrases: the first rests on the dominant, the second
// comes home. Chord plan, bar by bar, with the bass in each bar:
//   1 E      e2 b2 b2     melody g# f# e d# e f#
//   2 C#m    c#3 g#2 g#2         g# a b c# b g#
//   3 A      a2 e3 e3            a b c# b a g#
//   4 F#m7   f#2 c#3 c#3         a g# f# g# f# e  (the 7th e falls to d#)
//   5 B      b2 f#2 a2           d#, a whole bar
//   6 E      e2 b2 b2            g# f# e d# e f#  (the opening again)
//   7 C#m    c#3 g#2 g#2         g# a b g# c# b
//   8 A      a2 e3 c#3           a c# b a g# a
//   9 B7     b2 f#2 a2           b a g# f# e d#   (scale down to the tonic)
//  10 E      e2 b2 e3            e, a whole bar
const char kMelody0[] =
    "g#5/2 f#5/2 e5/2 d#5/2 e5/2 f#5/2 "
    "g#5/2 a5/2 b5/2 c#6/2 b5/2 g#5/2 "
    "a5/2 b5/2 c#6/2 b5/2 a5/2 g#5/2 "
    "a5/2 g#5/2 f#5/2 g#5/2 f#5/2 e5/2 "
    "d#5/12 "
    "g#5/2 f#5/2 e5/2 d#5/2 e5/2 f#5/2 "
    "g#5/2 a5/2 b5/2 g#5/2 c#6/2 b5/2 "
    "a5/2 c#6/2 b5/2 a5/2 g#5/2 a5/2 "
    "b5/2 a5/2 g#5/2 f#5/2 e5/2 d#5/2 "
    "e5/12";
const char kChords0[] =
    "e4/2 g#4/2 b4/2 e5/2 b4/2 g#4/2 "     // E
    "e4/2 g#4/2 c#5/2 e5/2 c#5/2 g#4/2 "   // C#m
    "a4/2 c#5/2 e5/2 a5/2 e5/2 c#5/2 "     // A
    "f#4/2 a4/2 c#5/2 e5/2 c#5/2 a4/2 "    // F#m7
    "f#4/2 b4/2 d#5/2 f#5/2 d#5/2 b4/2 "   // B
    "e4/2 g#4/2 b4/2 e5/2 b4/2 g#4/2 "     // E
    "e4/2 g#4/2 c#5/2 e5/2 c#5/2 g#4/2 "   // C#m
    "e4/2 a4/2 c#5/2 e5/2 c#5/2 a4/2 "     // A
    "f#4/2 a4/2 b4/2 d#5/2 b4/2 a4/2 "     // B7
    "e4/2 g#4/2 b4/2 e5/2 b4/2 g#4/2";     // E
const char kBass0[] =
    "e2/4 b2/4 b2/4 c#3/4 g#2/4 g#2/4 a2/4 e3/4 e3/4 f#2/4 c#3/4 c#3/4 "
    "b2/4 f#2/4 a2/4 "
    "e2/4 b2/4 b2/4 c#3/4 g#2/4 g#2/4 a2/4 e3/4 c#3/4 b2/4 f#2/4 a2/4 "
    "e2/4 b2/4 e3/4";

// Tune 1 (puzzle): D major, 3/4, fifteen bars of 12 units. The melody starts
// after two beats of rest with a pick-up into bar 2; every phrase breathes
// with a rest. Chord plan:
//   1 G    g2 d3 d3    rest, f#            9 Bm   b2 f#2 f#2   rest, d f#
//   2 D    d2 a2 a2    a g f#             10 F#m  f#2 c#3 c#3  c# a f#
//   3 Em   e2 b2 b2    g (half) e         11 G    g2 d3 b2     b (half) d
//   4 A    a2 e2 e2    c#, a whole bar    12 A    a2 e2 a2     c# (half) a
//   5 G    g2 d3 d3    rest, b d          13 G    g2 d3 d3     rest, g f#
//   6 D    d2 a2 a2    a (half) f#        14 A7   a2 e2 g2     e c# e
//   7 A7   a2 e2 g2    g e c#             15 D    d2 a2 a2     d, a whole bar
//   8 D    d2 a2 d3    d, a whole bar
const char kMelody1[] =
    "r/8 f#5/4 "
    "a5/4 g5/4 f#5/4 "
    "g5/8 e5/4 "
    "c#5/12 "
    "r/4 b4/4 d5/4 "
    "a5/8 f#5/4 "
    "g5/4 e5/4 c#5/4 "
    "d5/12 "
    "r/4 d5/4 f#5/4 "
    "c#5/4 a4/4 f#4/4 "
    "b4/8 d5/4 "
    "c#5/8 a4/4 "
    "r/4 g5/4 f#5/4 "
    "e5/4 c#5/4 e5/4 "
    "d5/12";
const char kChords1[] =
    "g4/2 b4/2 d5/2 g5/2 d5/2 b4/2 "       // G
    "f#4/2 a4/2 d5/2 f#5/2 d5/2 a4/2 "     // D
    "e4/2 g4/2 b4/2 e5/2 b4/2 g4/2 "       // Em
    "e4/2 a4/2 c#5/2 e5/2 c#5/2 a4/2 "     // A
    "g4/2 b4/2 d5/2 g5/2 d5/2 b4/2 "       // G
    "f#4/2 a4/2 d5/2 f#5/2 d5/2 a4/2 "     // D
    "e4/2 a4/2 c#5/2 g5/2 c#5/2 a4/2 "     // A7
    "d4/2 f#4/2 a4/2 d5/2 a4/2 f#4/2 "     // D
    "f#4/2 b4/2 d5/2 f#5/2 d5/2 b4/2 "     // Bm
    "f#4/2 a4/2 c#5/2 f#5/2 c#5/2 a4/2 "   // F#m
    "g4/2 b4/2 d5/2 g5/2 d5/2 b4/2 "       // G
    "e4/2 a4/2 c#5/2 e5/2 c#5/2 a4/2 "     // A
    "g4/2 b4/2 d5/2 g5/2 d5/2 b4/2 "       // G
    "e4/2 a4/2 c#5/2 g5/2 c#5/2 a4/2 "     // A7
    "d4/2 f#4/2 a4/2 d5/2 a4/2 f#4/2";     // D
const char kBass1[] =
    "g2/4 d3/4 d3/4 d2/4 a2/4 a2/4 e2/4 b2/4 b2/4 a2/4 e2/4 e2/4 "
    "g2/4 d3/4 d3/4 d2/4 a2/4 a2/4 a2/4 e2/4 g2/4 d2/4 a2/4 d3/4 "
    "b2/4 f#2/4 f#2/4 f#2/4 c#3/4 c#3/4 g2/4 d3/4 b2/4 a2/4 e2/4 a2/4 "
    "g2/4 d3/4 d3/4 a2/4 e2/4 g2/4 d2/4 a2/4 a2/4";

// Tune 2 (puzzle): E major, 4/4, eight bars of 16 units, the I-vi-IV-V
// round twice with a ii-V turn before the end. The accompaniment and the
// bass rest for the first beat. Chord plan:
//   1 E      (rest) e2 b2 g#2   melody e g# g# g#
//   2 C#m7   c#3 g#2 b2 g#2            f# e b (held)
//   3 A      a2 e3 a2 c#3              a c# c# c#
//   4 B      b2 f#3 b2 d#3             b a f# (rest)
//   5 E      e2 b2 e3 b2               e g# b e  (up to the top)
//   6 C#m    c#3 g#2 e2 g#2            d# c# b g#
//   7 F#m7 B7 f#2 c#3 b2 a2            a g# f# | d# b
//   8 E      e2 b2 g#2 b2              g# f# e (held)
const char kMelody2[] =
    "e5/4 g#5/4 g#5/4 g#5/4 "
    "f#5/2 e5/2 b5/12 "
    "a5/4 c#6/4 c#6/4 c#6/4 "
    "b5/2 a5/2 f#5/8 r/4 "
    "e5/4 g#5/4 b5/4 e6/4 "
    "d#6/2 c#6/2 b5/4 g#5/8 "
    "a5/2 g#5/2 f#5/4 d#5/4 b4/4 "
    "g#5/2 f#5/2 e5/12";
const char kChords2[] =
    "r/4 e4/2 g#4/2 b4/2 e5/2 b4/2 g#4/2 "             // E
    "e4/2 g#4/2 c#5/2 e5/2 g#5/2 e5/2 c#5/2 g#4/2 "   // C#m7
    "e4/2 a4/2 c#5/2 e5/2 a5/2 e5/2 c#5/2 a4/2 "      // A
    "f#4/2 b4/2 d#5/2 f#5/2 b5/2 f#5/2 d#5/2 b4/2 "   // B
    "e4/2 g#4/2 b4/2 e5/2 g#5/2 e5/2 b4/2 g#4/2 "     // E
    "e4/2 g#4/2 c#5/2 e5/2 g#5/2 e5/2 c#5/2 g#4/2 "   // C#m
    "f#4/2 a4/2 c#5/2 e5/2 f#4/2 a4/2 b4/2 d#5/2 "    // F#m7, B7
    "e4/2 g#4/2 b4/2 e5/2 g#5/2 e5/2 b4/2 g#4/2";     // E
const char kBass2[] =
    "r/4 e2/4 b2/4 g#2/4 c#3/4 g#2/4 b2/4 g#2/4 a2/4 e3/4 a2/4 c#3/4 "
    "b2/4 f#3/4 b2/4 d#3/4 e2/4 b2/4 e3/4 b2/4 c#3/4 g#2/4 e2/4 g#2/4 "
    "f#2/4 c#3/4 b2/4 a2/4 e2/4 b2/4 g#2/4 b2/4";

// Tune 4 (the fanfare of the sound test): C major with drums, 80 units.
#define FOUR_BEATS "c4/2 e4/2 g4/2 c5/2"
#define TWO_BEATS_BASS "c2/4 g2/4"
#define TWO_BEATS_DRUMS "k/4 s/4"
#define TEN_TIMES(x) x " " x " " x " " x " " x " " x " " x " " x " " x " " x
const char kMelody4[] = "c5/4 e5/4 g5/4 c6/4 g5/2 c6/2 e6/12 c6/4 g5/4 e5/4 c6/16 r/20";
const char kChords4[] = TEN_TIMES(FOUR_BEATS);
const char kBass4[] = TEN_TIMES(TWO_BEATS_BASS);
const char kDrums4[] = TEN_TIMES(TWO_BEATS_DRUMS);
#undef TEN_TIMES
#undef TWO_BEATS_DRUMS
#undef TWO_BEATS_BASS
#undef FOUR_BEATS

// The three voice settings shared by tunes 0 to 3.
constexpr float kMelodyPulse = 0.5f, kMelodyVolume = 0.55f;
constexpr float kChordsPulse = 0.125f, kChordsVolume = 0.05f;
constexpr float kBassPulse = 0.5f, kBassVolume = 0.42f;

constexpr Tune kTunes[TUNES] = {
    {52, 3, {{WAVE_TRIANGLE, kMelodyPulse, kMelodyVolume, kMelody0},
             {WAVE_PULSE, kChordsPulse, kChordsVolume, kChords0},
             {WAVE_TRIANGLE, kBassPulse, kBassVolume, kBass0},
             {}}},
    {66, 3, {{WAVE_TRIANGLE, kMelodyPulse, kMelodyVolume, kMelody1},
             {WAVE_PULSE, kChordsPulse, kChordsVolume, kChords1},
             {WAVE_TRIANGLE, kBassPulse, kBassVolume, kBass1},
             {}}},
    {84, 3, {{WAVE_TRIANGLE, kMelodyPulse, kMelodyVolume, kMelody2},
             {WAVE_PULSE, kChordsPulse, kChordsVolume, kChords2},
             {WAVE_TRIANGLE, kBassPulse, kBassVolume, kBass2},
             {}}},
    {48, 3, {{WAVE_TRIANGLE, kMelodyPulse, kMelodyVolume, kMelody0},
             {WAVE_PULSE, kChordsPulse, kChordsVolume, kChords0},
             {WAVE_TRIANGLE, kBassPulse, kBassVolume, kBass0},
             {}}},
    {200, 4, {{WAVE_PULSE, 0.25f, 0.2f, kMelody4},
              {WAVE_PULSE, 0.125f, 0.06f, kChords4},
              {WAVE_TRIANGLE, 0.5f, 0.42f, kBass4},
              {WAVE_NOISE, 0.0f, 0.2f, kDrums4}}},
};

}  // namespace

const Tune& tune_record(int index) { return kTunes[(unsigned)index < TUNES ? index : 0]; }
