// Every copy, fill and band the screens draw goes through these calls. They
// draw at once (the headless modes, the benchmarks, and whenever no canvas is
// open), or, while a frame is being recorded, are kept as a list of draw
// commands. At the end of a recorded frame the list is compared with the last
// frame's: when nothing differs nothing is drawn or shown; otherwise only the
// region the changed commands touch is drawn again onto a kept canvas at the
// window's pixel size, with exactly the pixels a full redraw would give. On
// the software renderer copies are compared by the whole pixels they land
// on, and scaled, turned and mirrored copies are drawn from copies made once
// at the size they land at (see draw_list.cpp).
#pragma once

#include <SDL.h>

// Generous: a busy frame (a 150-piece puzzle with confetti and text) records
// well under a thousand commands. A frame that records more is drawn in full.
constexpr int DRAW_LIST_CAPACITY = 4096;

// Figures of the last frame, for the benchmarks and tests.
struct FrameReport {
    int commands;     // commands recorded
    int drawn;        // commands drawn again (0 when nothing changed)
    bool full;        // the whole canvas was drawn
    bool changed;     // something differed: the canvas needs showing
    SDL_Rect region;  // the region drawn again, in canvas pixels
    int prescaled;    // faded copies drawn from a pre-scaled copy
    int kept_drawn;   // copies drawn from a copy scaled or turned once
    int kept_made;    // such copies made in this frame
    int cells_drawn;  // sprites turned from a copy scaled once
    int own_turns;    // of those, turned in the game's own code
    int own_shadows;  // shadows blended in the game's own code
    int own_pieces;   // pieces blended in the game's own code
    int own_fills;    // blended fills drawn in the game's own code
    int own_tints;    // copies modulated in colour or alpha blended in the game's own code
    int own_fades;    // cross-fades of the whole window blended in the game's own code
};

// The game's one renderer, which every command below draws on (null before
// load_assets hands it over).
void set_game_renderer(SDL_Renderer* renderer);
SDL_Renderer* game_renderer();

// SDL_RenderCopy on the game's renderer, integer destination (null: all).
void render_copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst);
// A backdrop: a texture opaque in every pixel, copied whole to a place that
// covers the whole Logical screen (the title's slides). On the software
// renderer, when its alpha modulation fades it, it is drawn from a copy
// scaled once to its place on a texture without an alpha channel, which SDL
// blends several times faster; recorded frames and frames drawn at once
// alike, so that both give the same pixels.
void render_copy_backdrop(SDL_Texture* texture, const SDL_Rect& dst);
// SDL_RenderCopyF, float destination.
void render_copy_f(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst);
// SDL_RenderCopyExF: turned by angle degrees about the centre, or mirrored.
void render_copy_ex(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                    SDL_RendererFlip flip);
// A blended filled rectangle in the packed colour (fill_rect).
void render_fill(const SDL_Rect& rect, uint32_t colour);
// A quadrilateral of four vertices as two triangles (draw_thick_line).
void render_quad(SDL_Texture* texture, const SDL_Vertex vertices[4]);
// Clipping of the following calls to rect, or none (the completion glint).
void render_clip(const SDL_Rect* rect);

// Makes the kept canvas (and its scratch twin) at the renderer's output size
// in the given pixel format, so that frames can be recorded; for the
// software renderer on a window, the window's own surface is the canvas.
// Made again when the window's size changes; false when the renderer
// cannot draw onto textures, and frames are then drawn directly.
bool canvas_open(SDL_Renderer* renderer, Uint32 pixel_format);
// Frees the canvas; drawing is direct again.
void canvas_close();
// Whether a canvas is open.
bool canvas_is_open();
// The next recorded frame is drawn in full: the window was exposed, textures
// were made or lost.
void canvas_invalidate();
// A texture was just made: where it sits at the address of one the last
// frames or the kept copies knew (freed since), the canvas is invalidated,
// since the two cannot be told apart; otherwise nothing needs drawing again.
void canvas_texture_made(SDL_Texture* texture);
// Lets go of every kept copy (and of the cross-fade's pixel copies when no
// fade is under way): the next frames make again what they draw. The loop
// calls it when the screen or the language changes, after which the copies
// of the screen left behind would only hold memory.
void canvas_forget_kept();
// Starts recording a frame, before its screen is drawn.
void frame_begin();
// Ends the recording: draws what changed onto the canvas. True when the
// canvas changed and should be shown.
bool frame_end();
// Copies the canvas to the window and presents it. Once frame_end returned
// true, and only while the window is seen.
void canvas_present();
// Figures of the last frame_end.
FrameReport last_frame_report();
