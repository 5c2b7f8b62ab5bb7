// The five tunes: tempo, voices and note strings.
//
// A duration unit is a sixteenth note (a quarter of a beat). Every voice of a
// tune adds up to the same number of units, so the voices loop together.
// The melody is voice 0, a quiet broken-chord accompaniment in eighths is
// voice 1, the bass in quarters is voice 2.
#include "sound/synth.h"

namespace {

// Tune 0 (title and map; tune 3 plays it slower): E major, 3/4, ten bars of
// 12 units. A four-bar question that stops on the dominant, then a six-bar
// answer: the opening turn a third higher, a rise through G#7 to the one C#6
// of the tune, held over the bass walking down, the full close in bar 9, and
// a last bar on B7 whose falling A leads back into the opening G#. The
// accompaniment keeps to the chord of the moment with a passing tone or two;
// the bass moves against the melody.
const char kMelody0[] =
    "g#5/2 f#5/2 e5/2 d#5/2 e5/2 f#5/2 "        //  1 the opening turn
    "e5/2 g#5/2 b5/2 a5/2 g#5/2 f#5/2 "         //  2 up to B and down
    "a5/2 b5/2 a5/2 f#5/2 e5/2 g#5/2 "          //  3
    "f#5/12 "                                   //  4 half close
    "b5/2 a5/2 g#5/2 f#5/2 g#5/2 a5/2 "         //  5 the turn a third higher
    "g#5/2 f#5/2 d#5/2 f#5/2 g#5/2 b#5/2 "      //  6 up through B#
    "c#6/12 "                                   //  7 the climax
    "b5/2 a5/2 g#5/2 f#5/2 e5/2 d#5/2 "         //  8 down the scale
    "e5/2 f#5/2 g#5/2 e5/2 b5/2 g#5/2 "         //  9 full close
    "a5/2 f#5/2 d#5/2 f#5/2 b5/2 a5/2";         // 10 A falls to the opening G#
const char kChords0[] =
    "e4/2 g#4/2 b4/2 e5/2 b4/2 a4/2 "           //  1 E
    "g#4/2 e4/2 g#4/2 c#5/2 e5/2 c#5/2 "        //  2 C#m
    "c#5/2 a4/2 f#4/2 a4/2 c#5/2 e5/2 "         //  3 F#m7
    "d#5/2 b4/2 f#4/2 a4/2 b4/2 d#5/2 "         //  4 B7
    "e5/2 b4/2 g#4/2 e4/2 g#4/2 b4/2 "          //  5 E
    "b#4/2 f#4/2 g#4/2 b#4/2 d#5/2 f#5/2 "      //  6 G#7, dominant of C#m
    "e5/2 g#5/2 e5/2 b4/2 c#5/2 a5/2 "          //  7 C#m7, A on beat 3
    "f#5/2 e5/2 c#5/2 a4/2 b4/2 a4/2 "          //  8 F#m7, B7 on beat 3
    "g#4/2 e4/2 b4/2 g#4/2 e5/2 b4/2 "          //  9 E
    "b4/2 a4/2 f#4/2 a4/2 b4/2 f#4/2";          // 10 B7
const char kBass0[] =
    "e2/4 b2/4 b2/4 c#3/4 c#3/4 e2/4 f#2/4 a2/4 c#3/4 d#3/4 b2/4 f#2/4 "  // 1-4
    "e2/4 b2/4 e3/4 g#2/4 b#2/4 d#3/4 c#3/4 b2/4 a2/4 "                   // 5-7
    "f#2/4 c#3/4 b2/4 e2/4 b2/4 g#2/4 b2/4 d#3/4 f#2/4";                   // 8-10

// Tune 1 (puzzle): D major, 3/4, fifteen bars of 12 units, starting on the
// subdominant. Four phrases: the first falls from the one A5 of the tune to a
// half close on A; the second rises in answer to the full close of bar 8; the
// third goes to B minor through its dominant F#7, down to the low F#4, and
// back to a half close on A through E7; the last
// echoes the opening a step lower and closes with a 9-8 suspension over D,
// which turns into D7 so that the seam resolves into the G of bar 1.
const char kMelody1[] =
    "r/8 f#5/4 "                                //  1
    "a5/4 g5/4 f#5/4 "                          //  2 the top note
    "e5/4 b4/8 "                                //  3
    "c#5/8 r/4 "                                //  4 half close
    "d5/4 e5/4 f#5/4 "                          //  5 the answer rises
    "g5/8 e5/4 "                                //  6
    "b4/4 c#5/8 "                               //  7
    "d5/12 "                                    //  8 full close
    "r/4 e5/4 d5/4 "                            //  9 towards B minor
    "c#5/4 a#4/4 f#4/4 "                        // 10
    "b4/8 d5/4 "                                // 11
    "c#5/4 r/4 d5/4 "                           // 12 half close, pick-up
    "g5/4 f#5/4 e5/4 "                          // 13 the opening a step lower
    "c#5/8 e5/8 "                               // 14 E held over the bar line
    "d5/8";                                     // 15 resolves to D
const char kChords1[] =
    "g4/2 b4/2 d5/2 g5/2 d5/2 a4/2 "            //  1 G, D on beat 3
    "a4/2 d5/2 e5/2 d5/2 a4/2 f#4/2 "           //  2 D
    "g4/2 b4/2 g4/2 e4/2 g4/2 e4/2 "            //  3 Em7
    "e4/2 a4/2 e4/2 a4/2 c#5/2 e5/2 "           //  4 A
    "b4/2 f#4/2 a4/2 b4/2 d5/2 b4/2 "           //  5 Bm7
    "e5/2 b4/2 g4/2 e4/2 g4/2 b4/2 "            //  6 Em7
    "a4/2 e4/2 g4/2 e4/2 a4/2 g4/2 "            //  7 A7
    "f#4/2 e4/2 d4/2 e4/2 f#4/2 a4/2 "          //  8 D
    "f#5/2 d5/2 b4/2 f#4/2 d4/2 f#4/2 "         //  9 Bm
    "a#4/2 e4/2 f#4/2 e4/2 c#5/2 a#4/2 "        // 10 F#7, dominant of Bm
    "f#4/2 d4/2 e4/2 f#4/2 g#4/2 e4/2 "         // 11 Bm, E7 on beat 3
    "a4/2 e4/2 a4/2 c#5/2 a4/2 e4/2 "           // 12 A
    "g4/2 b4/2 d5/2 b4/2 g#4/2 d5/2 "           // 13 G, E7 on beat 3
    "a4/2 e4/2 g4/2 e4/2 c#5/2 a4/2 "           // 14 A7
    "d4/2 f#4/2 a4/2 c5/2 a4/2 f#4/2";          // 15 D, D7 from beat 2
const char kBass1[] =
    "g2/4 d3/4 d3/4 f#2/4 e2/4 d2/4 e2/4 g2/4 b2/4 a2/4 c#3/4 a2/4 "      // 1-4
    "b2/4 d3/4 f#2/4 e2/4 b2/4 g2/4 a2/4 e2/4 g2/4 f#2/4 a2/4 d3/4 "      // 5-8
    "b2/4 f#2/4 d2/4 f#2/4 c#3/4 e2/4 d2/4 b2/4 g#2/4 a2/4 e2/4 a2/4 "     // 9-12
    "g2/4 d3/4 g#2/4 a2/4 e2/4 c#3/4 d3/4 a2/4 f#2/4";                    // 13-15

// Tune 2 (puzzle): E major, 4/4, eight bars of 16 units. The accompaniment
// and the bass rest for the first beat. The first phrase climbs to a half
// close on B; the second sweeps from B4 to the one E6 of the tune and comes
// down through the dominants of A, C#m and B (E7, G#7, F#7) to B7, so the
// last bar is the dominant and the cadence falls on the opening E of the
// next round.
const char kMelody2[] =
    "e5/4 g#5/4 g#5/4 g#5/4 "                   //  1
    "f#5/2 e5/2 b5/12 "                         //  2
    "a5/4 c#6/2 b5/2 a5/4 f#5/4 "               //  3
    "g#5/4 f#5/8 r/4 "                          //  4 half close
    "b4/2 e5/2 g#5/2 b5/2 e6/8 "                //  5 the climax
    "c#6/4 b5/2 a5/2 g#5/4 b#5/4 "              //  6
    "c#6/4 a#5/4 c#6/8 "                        //  7
    "b5/8 f#5/4 d#5/4";                         //  8 D# leads to the opening E
const char kChords2[] =
    "r/4 e4/2 g#4/2 b4/2 e5/2 b4/2 g#4/2 "              //  1 E
    "c#5/2 g#4/2 e4/2 g#4/2 b4/2 e5/2 g#5/2 e5/2 "      //  2 C#m7
    "e5/2 c#5/2 a4/2 c#5/2 f#4/2 a4/2 c#5/2 e5/2 "      //  3 A, F#m7 on beat 3
    "d#5/2 b4/2 f#4/2 b4/2 d#5/2 b4/2 f#5/2 d#5/2 "     //  4 B
    "e4/2 g#4/2 b4/2 e5/2 g#5/2 b5/2 g#5/2 d5/2 "       //  5 E, E7 on beat 4
    "c#5/2 a4/2 e5/2 c#5/2 b#4/2 d#5/2 f#5/2 d#5/2 "    //  6 A, G#7 on beat 3
    "g#4/2 e4/2 f#4/2 a#4/2 c#5/2 a#4/2 c#5/2 e5/2 "    //  7 C#m, F#7 from beat 2
    "d#5/2 a4/2 f#4/2 a4/2 b4/2 d#5/2 b4/2 f#4/2";      //  8 B7
const char kBass2[] =
    "r/4 e2/4 b2/4 g#2/4 c#3/4 b2/4 a2/4 g#2/4 "    // 1-2
    "a2/4 e2/4 f#2/4 a2/4 b2/4 d#3/4 f#3/4 d#3/4 "   // 3-4
    "e3/4 b2/4 g#2/4 e2/4 a2/4 c#3/4 g#2/4 d#3/4 "   // 5-6
    "c#3/4 f#2/4 a#2/4 f#2/4 b2/4 a2/4 g#2/4 f#2/4";  // 7-8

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
