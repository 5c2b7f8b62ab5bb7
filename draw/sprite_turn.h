// Sprites turned by an angle in the game's own code, giving exactly the
// pixels of the software renderer's smooth turn (which it makes on a fresh
// surface with every copy, the slowest thing in a frame where the mascot
// leans toward a dragged piece): the same bounding box, the same fixed-point
// walk over the source and the same bilinear blend, with the transparent
// stretches of the sprite skipped. Only turns by an angle that is not a
// multiple of 90 degrees, without mirroring; the draw list checks the result
// against the renderer's own before it trusts it.
#pragma once

#include <SDL.h>
#include <cstdint>

// Where a turned sprite lands, in pixels from the corner of its destination
// rectangle: the box the renderer makes its turned surface in.
struct TurnBox {
    int x, y, w, h;
};

// The box a w x h sprite lands in when turned by angle degrees (clockwise)
// about centre (pixels from its corner); false for a multiple of 90 degrees,
// which the renderer turns another way.
bool turn_box(int w, int h, double angle, SDL_FPoint centre, TurnBox* box);

// The smallest rectangle holding every pixel of the w x h sprite src that
// is not 0 (clear); empty (w = h = 0) when the sprite is all clear.
// turn_pixels skips what lies outside it.
SDL_Rect sprite_opaque_area(const uint32_t* src, int w, int h, int src_pitch);

// Turns the w x h sprite src (32-bit pixels, src_pitch pixels a row) into
// out (box.w x box.h, out_pitch pixels a row): every pixel of out is written,
// those outside the sprite with 0 (clear), as the renderer's turned surface.
// opaque is the sprite's sprite_opaque_area (or any rectangle holding all
// of its pixels that are not clear) for a caller that keeps it, or null to
// have it found here.
void turn_pixels(const uint32_t* src, int w, int h, int src_pitch, double angle, SDL_FPoint centre,
                 const TurnBox& box, uint32_t* out, int out_pitch, const SDL_Rect* opaque = nullptr);

// The ways turn_pixels can blend, plainest first; it takes the widest the
// processor has (SSE2 and AVX2 only on x86 processors), all giving the
// same pixels.
enum class TurnLanes { PLAIN, SSE2, AVX2 };

#ifdef TAVLIO_TEST_SEAMS
// Test seams, only in the test build (TAVLIO_TEST_SEAMS), so that each way
// can be checked on a processor that has a wider one.

// The way turn_pixels blends now.
TurnLanes turn_lanes();

// Makes turn_pixels blend that way; false, and nothing changed, when the
// processor or the build does not have it.
bool set_turn_lanes(TurnLanes lanes);
#endif
