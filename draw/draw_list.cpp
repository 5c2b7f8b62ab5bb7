// Draw commands: drawn at once, or recorded, compared with the last frame's
// and drawn again only where they changed, onto a kept canvas.
//
// Why a scratch canvas as well: on the software renderer a scaled copy that
// the clip rectangle cuts is resampled from a rounded source rectangle, so its
// pixels inside the clip differ from an uncut copy. Fills are cut exactly.
// So a changed region is drawn onto the scratch canvas with fills clipped to
// it and every other command that touches it drawn whole, and then only the
// region is copied onto the kept canvas: exactly the pixels of a full redraw.
//
// On the software renderer two frames are compared by what reaches the
// pixels: a float destination counts by the whole pixels the renderer cuts it
// to, so the mascot's breathing, which moves it by fractions of a pixel most
// frames, changes nothing until it moves a whole pixel. And every scaled copy
// there is a copy of the texture scaled once to the pixel size it lands at
// (the renderer scales into a scratch surface of that size and blends that
// onto the target, so blending the kept copy gives the same pixels); turned
// and mirrored sprites likewise, turned once onto a clear texture. A piece,
// its shadow, a sprite are then drawn, and drawn again, without resampling.
#include "draw/draw_list.h"

#include "draw/sprite_turn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Canvas pixels by their corners: from (x0, y0) up to, not including,
// (x1, y1). Empty when x0 >= x1 or y0 >= y1.
struct Box {
    int x0, y0, x1, y1;
};

// The SDL rectangle (position and size) of a box.
SDL_Rect to_rect(const Box& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }

enum CommandKind : uint8_t { CMD_COPY, CMD_COPY_F, CMD_COPY_EX, CMD_FILL, CMD_QUAD };

// One recorded call with every bit of state it draws with, so that two
// frames' commands compare with memcmp (the padding is zeroed).
struct DrawCommand {
    uint8_t kind;
    uint8_t has_src, has_dst, flip;
    uint8_t r, g, b, a;        // texture modulation, or the fill colour
    uint8_t blend;             // the texture's blend mode
    uint8_t clipped;           // a clip rectangle of the screen's own applies
    uint8_t backdrop;          // an opaque picture over the whole screen
    uint8_t keyed;             // dst is the pixel rectangle the copy lands on
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_Rect rect;             // integer destination, fill rectangle, clip
    SDL_Rect clip;
    SDL_FRect dst;             // float destination; when keyed, its pixels
    SDL_FPoint centre;         // turned copies: the centre in pixels, as the renderer turns about it
    double angle;
    SDL_Vertex vertices[4];
    Box bounds;                // canvas pixels it may touch
    // Not compared: the float destination as the screen gave it, when keyed.
    SDL_FRect real;
};

// Two commands draw the same pixels when they agree up to here.
constexpr size_t COMPARED_BYTES = offsetof(DrawCommand, real);

constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
constexpr int LOGICAL_W = 1000;
constexpr int LOGICAL_H = 736;
constexpr int MARGIN = 2;      // pixels of slack around every command's bounds

struct ListState {
    SDL_Renderer* game = nullptr;       // every command draws on it
    SDL_Renderer* renderer = nullptr;   // the one the canvas was made on
    SDL_Texture* canvas = nullptr;
    SDL_Texture* scratch = nullptr;
    SDL_Texture* base = nullptr;   // the frame's large leading commands alone
    int base_count = -1;           // how many they are; -1: base not made
    int w = 0, h = 0;
    float sx = 1, sy = 1, ox = 0, oy = 0;   // Logical units to canvas pixels
    bool recording = false;
    bool spilled = false;      // list full: the rest of the frame drawn directly
    bool invalid = true;       // next frame in full
    bool clip_on = false;
    SDL_Rect clip{};
    int current = 0;
    int count[2] = {0, 0};
    bool previous_valid = false;
    FrameReport report{};
    // The software renderer on a window's surface: the surface itself is
    // the kept canvas (it holds the last frame between frames), and only the
    // regions that changed are shown. Null for every other renderer, which
    // draws onto a canvas texture and shows the whole of it.
    SDL_Window* surface_window = nullptr;
    bool show_whole = true;    // the next present shows the whole canvas
    // The software renderer: a backdrop faded in or out is drawn from this
    // copy of it, scaled once to its place on a target of the canvas's size
    // (draw_backdrop_faded). Kept while frames fade a backdrop, freed by the
    // first frame that does not (the title between its cross-fades, and
    // every other screen).
    SDL_Texture* prescaled = nullptr;
    bool fading = false;       // the frame being recorded fades a backdrop
    int prescaled_w = 0, prescaled_h = 0;
    SDL_Texture* prescaled_texture = nullptr;   // the picture scaled into it; null: to scale again
    SDL_Rect prescaled_rect{};
    // Counted up whenever the base or the pre-scaled copy is drawn again:
    // the game's own copies of their pixels (fade_pixels) say which they hold.
    unsigned base_drawn = 1, prescaled_drawn = 1;
    // The software renderer: float destinations are compared by their
    // pixels (the viewport's corner vx, vy in whole pixels), and at a scale
    // of 1 scaled and turned copies come from kept copies.
    bool pixel_keys = false;
    bool kept_copies = false;
    int vx = 0, vy = 0, vw = 0, vh = 0;
    unsigned frame = 0;        // frames ended, the clock of the kept copies
    // Sprites turned in the game's own code are laid on this texture; how
    // many such turns were checked against the renderer's, and whether one
    // differed (then the renderer turns them all).
    SDL_Texture* turn = nullptr;
    int turn_w = 0, turn_h = 0;
    int own_turns_checked = 0;
    bool own_turns_wrong = false;
    // A region being drawn in place on the canvas (at a scale of 1), cut to
    // it; set when a command in it had to be drawn as the clip would change
    // it, and the region is drawn again through the scratch canvas.
    const Box* in_place = nullptr;
    bool inexact = false;
};

ListState g_list;
DrawCommand g_commands[2][DRAW_LIST_CAPACITY];

// Of the first this many commands, those up to the last that covers a
// quarter of the canvas or more (backgrounds, the board, a bar between
// them) are kept drawn on the base canvas, so that a changed region starts
// from a copy of them.
constexpr int BASE_MAX = 8;
DrawCommand g_base[BASE_MAX];

// Changed regions are kept apart while they lie apart (a dragged piece and
// the clock, markers across the map); overlapping or close ones merge.
constexpr int REGIONS_MAX = 64;
constexpr int REGION_SLACK = 8;   // pixels: regions closer than this merge
struct Regions {
    int n = 0;
    Box r[REGIONS_MAX];
};

SDL_Renderer* renderer() { return g_list.game; }

bool is_open() { return g_list.canvas || g_list.surface_window; }

// The kept canvas as a render target: its texture, or the window's own
// surface (the renderer's default target).
SDL_Texture* canvas_target() { return g_list.canvas; }

// The renderer's clip rectangle on the window, in Logical units, or none:
// set through here so that the game's own fills know it.
struct ClipNow {
    bool on = false;
    SDL_Rect rect{};
};
ClipNow g_clip_now;

void set_clip(const SDL_Rect* rect) {
    g_clip_now.on = rect != nullptr;
    if (rect) g_clip_now.rect = *rect;
    SDL_RenderSetClipRect(renderer(), rect);
}

bool draw_own_fill(const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// An opaque fill is written, not blended: blending at full alpha keeps none
// of what lay under it and gives the colour itself, so the pixels are the
// same, several times faster on the software renderer. A blended one on the
// window's surface the game may blend itself (draw_own_fill).
void draw_fill(const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Renderer* ren = renderer();
    if (a < 255 && draw_own_fill(rect, r, g, b, a)) return;
    SDL_SetRenderDrawBlendMode(ren, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ren, r, g, b, a);
    SDL_RenderFillRect(ren, &rect);
}

void target(SDL_Texture* texture);

bool software_renderer(SDL_Renderer* ren) {
    SDL_RendererInfo info;
    return ren && SDL_GetRendererInfo(ren, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

// Scales the backdrop, opaque, to its place on the Logical screen of the
// target pre (black where it does not reach: the letterbox bars), and goes
// back to the target that was current.
void scale_backdrop(SDL_Texture* pre, SDL_Texture* texture, const SDL_Rect& dst, SDL_Texture* current) {
    SDL_Renderer* ren = renderer();
    Uint8 a;
    SDL_BlendMode blend;
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    target(pre);
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(ren, texture, nullptr, &dst);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    // The window's own state (its Logical screen) comes back with it.
    if (current)
        target(current);
    else
        SDL_SetRenderTarget(ren, nullptr);
}

// A faded backdrop on the software renderer, in two steps, whether recorded
// or drawn at once, so that both give the same pixels: the picture scaled to
// its place on a texture of the target's size that has no alpha channel,
// then that texture copied unscaled onto the whole target with the fade.
// SDL blends a texture without an alpha channel several times faster than
// one with it, and scaling once saves resampling the picture on every frame.
// Outside the Logical screen the scaled copy is black over the black bars.
// While the canvas is open the scaled copy is kept, and made again only for
// another picture, place or target size; otherwise it is made for the one
// copy. False where this cannot be done: the caller copies it plainly.
bool draw_backdrop_faded(SDL_Texture* texture, const SDL_Rect& dst, bool counted) {
    ListState& s = g_list;
    SDL_Renderer* ren = renderer();
    if (!texture || !software_renderer(ren) || !SDL_RenderTargetSupported(ren) || SDL_RenderIsClipEnabled(ren))
        return false;
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    if (a == 255 || r != 255 || g != 255 || b != 255 || blend != SDL_BLENDMODE_BLEND) return false;
    // Only a backdrop that covers the whole Logical screen: the scaled copy
    // is drawn over all of the target.
    if (dst.x > 0 || dst.y > 0 || dst.x + dst.w < LOGICAL_W || dst.y + dst.h < LOGICAL_H) return false;
    SDL_Texture* current = SDL_GetRenderTarget(ren);
    int w = 0, h = 0;
    if (current ? SDL_QueryTexture(current, nullptr, nullptr, &w, &h) != 0 : SDL_GetRendererOutputSize(ren, &w, &h) != 0)
        return false;
    const bool keep = is_open() && ren == s.renderer;
    SDL_Texture* pre = keep ? s.prescaled : nullptr;
    if (pre && (s.prescaled_w != w || s.prescaled_h != h)) {
        SDL_DestroyTexture(pre);
        pre = s.prescaled = nullptr;
        s.prescaled_texture = nullptr;
    }
    const bool made = !pre;
    if (made) {
        pre = SDL_CreateTexture(ren, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!pre) return false;
        SDL_SetTextureBlendMode(pre, SDL_BLENDMODE_BLEND);
        if (keep) {
            s.prescaled = pre;
            s.prescaled_w = w;
            s.prescaled_h = h;
        }
    }
    const bool up_to_date = !made && s.prescaled_texture == texture &&
                            std::memcmp(&s.prescaled_rect, &dst, sizeof dst) == 0;
    if (!up_to_date) {
        s.prescaled_drawn++;
        scale_backdrop(pre, texture, dst, current);
        if (keep) {
            s.prescaled_texture = texture;
            s.prescaled_rect = dst;
        }
    }
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(ren, &lw, &lh);
    SDL_SetTextureAlphaMod(pre, a);
    SDL_RenderSetLogicalSize(ren, 0, 0);
    SDL_RenderCopy(ren, pre, nullptr, nullptr);
    SDL_RenderSetLogicalSize(ren, lw, lh);
    if (!keep) SDL_DestroyTexture(pre);
    if (counted) s.report.prescaled++;
    return true;
}


// Kept copies (the software renderer at a scale of 1): a texture scaled once
// to the pixel size its copies land at, or a sprite turned or mirrored once
// onto a clear texture, for as long as copies of it land at that size and
// angle. Few and small (pieces, sprites, thumbnails, the logo), bounded in
// number and bytes; all are let go when textures are made (a new one may
// sit where a freed one was), when the screen or the language changes, and
// when the canvas closes.
constexpr int KEPT_MAX = 640;
constexpr long KEPT_BYTES = 16L << 20;
// A turned copy is made on a square this much larger than the sprite's, so
// that it holds the sprite turned by any angle.
constexpr float TURN_ROOM = 1.42f;
constexpr int TURN_SLACK = 4;

// What a kept copy holds.
enum KeptKind : uint8_t {
    KEPT_SCALED,   // the texture scaled, in its own pixel format
    KEPT_TURNED,   // a sprite turned or mirrored by one angle, on a clear square
    KEPT_CELL,     // a sprite scaled into 32-bit ARGB, to be turned from
    KEPT_PLAIN,    // an unscaled copy's pixels alone, for the game to blend
};

struct KeptCopy {
    SDL_Texture* source;   // null: a free slot
    SDL_Rect src;          // the source rectangle; w 0 for the whole texture
    int w, h;              // the pixel size the copies land at
    uint8_t kind, flip;    // a turned or mirrored sprite: its angle and centre too
    double angle;
    SDL_FPoint centre;
    SDL_Texture* copy;     // null: a turned copy seen once, made when seen again
    uint32_t* pixels;      // pixels read back once: a cell's to be turned from, a copy's to blend
    SDL_Rect opaque;       // a cell's: the rectangle holding all its pixels that are not clear
    Uint32 format;         // the source's pixel format, which a plain or scaled copy keeps
    int cw, ch;            // the copy's size
    int ox, oy;            // where the destination's corner lies on the copy
    unsigned used;         // the frame it was last drawn in
};

KeptCopy g_kept[KEPT_MAX];
long g_kept_bytes = 0;

void free_kept(KeptCopy& k) {
    if (k.copy) {
        SDL_DestroyTexture(k.copy);
        g_kept_bytes -= (long)k.cw * k.ch * 4;
    }
    if (k.pixels) {
        SDL_free(k.pixels);
        g_kept_bytes -= (long)k.w * k.h * 4;
    }
    k = KeptCopy{};
}

void free_kept_copies() {
    for (KeptCopy& k : g_kept) free_kept(k);
    g_kept_bytes = 0;
}

bool same_key(const KeptCopy& k, const DrawCommand& c, KeptKind kind) {
    const SDL_Rect src = c.has_src ? c.src : SDL_Rect{0, 0, 0, 0};
    return k.source == c.texture && k.w == (int)c.dst.w && k.h == (int)c.dst.h && k.kind == kind &&
           std::memcmp(&k.src, &src, sizeof src) == 0 &&
           (kind != KEPT_TURNED || (k.angle == c.angle && k.flip == c.flip && k.centre.x == c.centre.x &&
                                    k.centre.y == c.centre.y));
}

// The slot of a command's kept copy of that kind, or a fresh one (the least
// recently used given up when every slot is taken).
KeptCopy* kept_slot(const DrawCommand& c, KeptKind kind, bool* found) {
    KeptCopy* free_slot = nullptr;
    KeptCopy* oldest = nullptr;
    for (KeptCopy& k : g_kept) {
        if (!k.source) {
            if (!free_slot) free_slot = &k;
            continue;
        }
        if (same_key(k, c, kind)) {
            *found = true;
            return &k;
        }
        if (!oldest || k.used < oldest->used) oldest = &k;
    }
    *found = false;
    if (free_slot) return free_slot;
    free_kept(*oldest);
    return oldest;
}

// Makes room for bytes more of kept copies by letting the least recently
// used go, never those of the frame being drawn.
void make_room(long bytes) {
    while (g_kept_bytes + bytes > KEPT_BYTES) {
        KeptCopy* oldest = nullptr;
        for (KeptCopy& k : g_kept)
            if ((k.copy || k.pixels) && (!oldest || k.used < oldest->used)) oldest = &k;
        if (!oldest || oldest->used == g_list.frame) return;
        free_kept(*oldest);
    }
}

// Makes the kept copy of a scaled, turned or cell command in slot k. The
// renderer scales a blended copy into a surface of the source's format and
// the destination's size and blends that onto the target: the same scaling,
// unblended, onto a texture of that format and size gives those pixels. A
// sprite turned or mirrored it scales into 32-bit ARGB (the cell) and turns
// into a surface of its own: the same, copied unblended onto a clear ARGB
// texture larger than any turn of it, lays those pixels down at the same
// offset; turned from the cell, when there is one, it is not scaled again.
// (Neither turned nor mirrored, it is a plain scaled copy.) False when it
// cannot be made.
bool make_kept(KeptCopy& k, const DrawCommand& c, SDL_Texture* cell) {
    SDL_Renderer* ren = renderer();
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    const bool turned = k.kind == KEPT_TURNED;
    const bool plain = k.kind == KEPT_SCALED || k.kind == KEPT_PLAIN || (turned && k.angle == 0.0 && k.flip == SDL_FLIP_NONE);
    if (plain && SDL_QueryTexture(c.texture, &format, nullptr, nullptr, nullptr) != 0) return false;
    if (plain) cell = nullptr;
    k.cw = k.w, k.ch = k.h, k.ox = 0, k.oy = 0;
    if (turned) {
        k.cw = k.ch = (int)std::ceil(TURN_ROOM * std::max(k.w, k.h)) + TURN_SLACK;
        k.ox = (k.cw - k.w) / 2;
        k.oy = (k.ch - k.h) / 2;
    }
    make_room((long)k.cw * k.ch * 4);
    SDL_Texture* copy = SDL_CreateTexture(ren, format, SDL_TEXTUREACCESS_TARGET, k.cw, k.ch);
    if (!copy) return false;
    // A cell is turned as smoothly as the sheet it was cut from.
    SDL_ScaleMode mode;
    if (SDL_GetTextureScaleMode(c.texture, &mode) == 0) SDL_SetTextureScaleMode(copy, mode);
    SDL_Texture* source = cell ? cell : c.texture;
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Texture* current = SDL_GetRenderTarget(ren);
    SDL_SetRenderTarget(ren, copy);
    SDL_RenderSetLogicalSize(ren, 0, 0);
    SDL_RenderSetClipRect(ren, nullptr);
    const SDL_Rect* src = c.has_src && !cell ? &c.src : nullptr;
    if (turned) {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 0);
        SDL_RenderClear(ren);
        const SDL_FRect d = {(float)k.ox, (float)k.oy, c.real.w, c.real.h};
        SDL_RenderCopyExF(ren, source, src, &d, c.angle, nullptr, (SDL_RendererFlip)c.flip);
    } else {
        SDL_RenderCopy(ren, source, src, nullptr);
    }
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    if (current) {
        target(current);
    } else {
        SDL_SetRenderTarget(ren, nullptr);
        SDL_RenderSetLogicalSize(ren, LOGICAL_W, LOGICAL_H);
    }
    k.copy = copy;
    g_kept_bytes += (long)k.cw * k.ch * 4;
    g_list.report.kept_made++;
    return true;
}

// A fresh slot k keyed for command c as a copy of that kind.
void key_slot(KeptCopy& k, const DrawCommand& c, KeptKind kind) {
    k = KeptCopy{};
    k.source = c.texture;
    k.src = c.has_src ? c.src : SDL_Rect{0, 0, 0, 0};
    k.w = (int)c.dst.w;
    k.h = (int)c.dst.h;
    k.kind = kind;
    SDL_QueryTexture(c.texture, &k.format, nullptr, nullptr, nullptr);
    if (kind == KEPT_TURNED) {
        k.flip = c.flip;
        k.angle = c.angle;
        k.centre = c.centre;
    }
    k.used = g_list.frame;
}

// The cell of a turned sprite: the sprite scaled into 32-bit ARGB at the
// pixel size it lands at, made once. Null when it cannot be made.
KeptCopy* kept_cell(const DrawCommand& c) {
    bool found = false;
    KeptCopy* k = kept_slot(c, KEPT_CELL, &found);
    if (!found) key_slot(*k, c, KEPT_CELL);
    if (!k->copy && !make_kept(*k, c, nullptr)) {
        *k = KeptCopy{};
        return nullptr;
    }
    k->used = g_list.frame;
    return k;
}

// The pixels of a texture the renderer draws on, read back (in 32-bit ARGB
// unless told).
bool read_target(SDL_Texture* texture, int w, int h, uint32_t* out, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    SDL_Renderer* ren = renderer();
    SDL_Texture* current = SDL_GetRenderTarget(ren);
    SDL_SetRenderTarget(ren, texture);
    SDL_RenderSetLogicalSize(ren, 0, 0);
    const SDL_Rect all = {0, 0, w, h};
    const bool read = SDL_RenderReadPixels(ren, &all, format, out, w * 4) == 0;
    if (current) {
        target(current);
    } else {
        SDL_SetRenderTarget(ren, nullptr);
        SDL_RenderSetLogicalSize(ren, LOGICAL_W, LOGICAL_H);
    }
    return read;
}

// The first turns the game makes itself are checked against the renderer's
// own: its turn of the same cell laid unblended on a clear square, as a kept
// turned copy is made. One that differs (another renderer's arithmetic) and
// every later sprite is turned by the renderer.
constexpr int OWN_TURN_CHECKS = 3;

bool same_as_renderers_turn(const DrawCommand& c, const KeptCopy& cell, const TurnBox& box, const uint32_t* own) {
    SDL_Renderer* ren = renderer();
    const int side = (int)std::ceil(TURN_ROOM * std::max(cell.w, cell.h)) + TURN_SLACK;
    const int ox = (side - cell.w) / 2, oy = (side - cell.h) / 2;
    if (box.x + ox < 0 || box.y + oy < 0 || box.x + ox + box.w > side || box.y + oy + box.h > side) return false;
    SDL_Texture* square = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
    uint32_t* theirs = (uint32_t*)SDL_malloc(sizeof(uint32_t) * (size_t)side * side);
    bool same = square && theirs;
    if (same) {
        SDL_Texture* current = SDL_GetRenderTarget(ren);
        SDL_SetRenderTarget(ren, square);
        SDL_RenderSetLogicalSize(ren, 0, 0);
        SDL_RenderSetClipRect(ren, nullptr);
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 0);
        SDL_RenderClear(ren);
        SDL_SetTextureColorMod(cell.copy, 255, 255, 255);
        SDL_SetTextureAlphaMod(cell.copy, 255);
        SDL_SetTextureBlendMode(cell.copy, SDL_BLENDMODE_NONE);
        const SDL_FRect d = {(float)ox, (float)oy, c.real.w, c.real.h};
        SDL_RenderCopyExF(ren, cell.copy, nullptr, &d, c.angle, nullptr, SDL_FLIP_NONE);
        if (current) {
            target(current);
        } else {
            SDL_SetRenderTarget(ren, nullptr);
            SDL_RenderSetLogicalSize(ren, LOGICAL_W, LOGICAL_H);
        }
        same = read_target(square, side, side, theirs);
        for (int y = 0; same && y < side; ++y)
            for (int x = 0; same && x < side; ++x) {
                const int bx = x - ox - box.x, by = y - oy - box.y;
                const bool in = bx >= 0 && by >= 0 && bx < box.w && by < box.h;
                same = theirs[(size_t)y * side + x] == (in ? own[(size_t)by * box.w + bx] : 0u);
            }
    }
    if (square) SDL_DestroyTexture(square);
    SDL_free(theirs);
    return same;
}

// A streaming texture of at least w x h to lay turned sprites on.
SDL_Texture* turn_texture(int w, int h) {
    ListState& s = g_list;
    if (s.turn && s.turn_w >= w && s.turn_h >= h) return s.turn;
    if (s.turn) SDL_DestroyTexture(s.turn);
    s.turn_w = std::max(w, s.turn_w);
    s.turn_h = std::max(h, s.turn_h);
    s.turn = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s.turn_w, s.turn_h);
    if (!s.turn) s.turn_w = s.turn_h = 0;
    return s.turn;
}

// Whether the game turns this sprite itself (draw_own_turn): blended,
// not mirrored, by an angle that is not a quarter turn, while its turns
// have matched the renderer's.
bool turned_by_the_game(const DrawCommand& c) {
    const int quarters = (int)(c.angle / 90);
    return !g_list.own_turns_wrong && c.flip == SDL_FLIP_NONE && c.blend == SDL_BLENDMODE_BLEND &&
           quarters != c.angle / 90;
}


// A sample pixel of pass p at (x, y): every alpha along a row, colours and
// target values spread by a hash, and in the first passes runs of equal
// channels, where a borrow between the outer two shows.
Uint32 piece_sample(int p, int x, int y, bool target) {
    Uint32 h = (Uint32)x * 73856093u ^ (Uint32)y * 19349663u ^ (Uint32)p * 83492791u ^ (target ? 0x9e3779b9u : 0);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    if (p < 2) {
        const Uint32 c = (Uint32)y & 255, other = (h >> 8) & 255;
        h = target ? (h & 0xff000000u) | c << 16 | other << 8 | (p == 0 ? c : (c + 1) & 255)
                   : (h & 0x00ff0000u) | (Uint32)(p == 0 ? y : y + 2) << 8 | ((Uint32)y & 255);
    }
    return target ? h : ((h & 0x00ffffffu) | (Uint32)x << 24);
}

constexpr int SAMPLE_W = 256;   // sample pixels a row: every alpha along it

// Whether the game's own blend gives the renderer's blit of sample pixels of
// src_format over 32-bit RGB, modulated by mods (r, g, b, a packed): passes
// samples of SAMPLE_W x rows pixels, row y of pass p made from piece_sample
// (first + p + step * y). row(src, dst, n) blends a row of n pixels four at
// a time, pixel(src, dst) one pixel; both must give every pixel.
template <typename Row, typename Pixel>
bool renderer_agrees(Uint32 src_format, Uint32 mods, int first, int passes, int rows, int step, Row row,
                     Pixel pixel) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, SAMPLE_W, rows, 32, src_format);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, SAMPLE_W, rows, 32, SDL_PIXELFORMAT_RGB888);
    bool ok = src && dst && SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND) == 0 &&
              SDL_SetSurfaceColorMod(src, mods & 255, mods >> 8 & 255, mods >> 16 & 255) == 0 &&
              SDL_SetSurfaceAlphaMod(src, mods >> 24) == 0;
    Uint32 s_row[SAMPLE_W], four[SAMPLE_W], one[SAMPLE_W];
    for (int p = 0; ok && p < passes; ++p) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < SAMPLE_W; ++x) {
                ((Uint32*)((Uint8*)src->pixels + y * src->pitch))[x] = piece_sample(first + p + step * y, x, y, false);
                ((Uint32*)((Uint8*)dst->pixels + y * dst->pitch))[x] = piece_sample(first + p + step * y, x, y, true);
            }
        ok = SDL_BlitSurface(src, nullptr, dst, nullptr) == 0;
        for (int y = 0; ok && y < rows; ++y) {
            for (int x = 0; x < SAMPLE_W; ++x) {
                s_row[x] = piece_sample(first + p + step * y, x, y, false);
                four[x] = one[x] = piece_sample(first + p + step * y, x, y, true);
            }
            row(s_row, four, SAMPLE_W);
            for (int x = 0; x < SAMPLE_W; ++x) one[x] = pixel(s_row[x], one[x]);
            const Uint32* want = (const Uint32*)((const Uint8*)dst->pixels + y * dst->pitch);
            ok = std::memcmp(four, want, sizeof four) == 0 && std::memcmp(one, want, sizeof one) == 0;
        }
    }
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    return ok;
}

// A turned sprite (32-bit ARGB with its own alpha, unmodulated) over the
// window's 32-bit RGB, as the renderer blends it: each channel's share of
// the sprite and of what lay under taken apart, each in 16 bits shifted
// down a byte, and added; the sprite's own alpha byte taken whole, and clear
// and opaque pixels left or copied as they are.
constexpr int TURN_SAMPLE_H = 32;

struct TurnBlendState {
    int known = 0;             // 1: the game blends turned sprites; -1: the renderer does
    Uint32* pixels = nullptr;  // the turned sprite, laid out by the game
    size_t size = 0;           // pixels it holds room for
};
TurnBlendState g_turn_blend;

inline Uint32 turn_blend_pixel(Uint32 src, Uint32 dst) {
    const Uint32 a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 m = shift == 24 ? 255 : a;
        const Uint32 v = ((src >> shift & 255) * m >> 8) + ((dst >> shift & 255) * (255 - a) >> 8);
        out |= (v > 255 ? 255 : v) << shift;
    }
    return out;
}

#ifdef __SSE2__
// Four source pixels with their own alpha over four target pixels: each
// source's alpha in its 32-bit lane, and which sources are clear or opaque.
struct FourPixels {
    __m128i src, dst, alpha, clear, opaque;
};

inline FourPixels load_four(const Uint32* src, const Uint32* dst) {
    FourPixels f;
    f.src = _mm_loadu_si128((const __m128i*)src);
    f.dst = _mm_loadu_si128((const __m128i*)dst);
    f.alpha = _mm_srli_epi32(f.src, 24);
    f.clear = _mm_cmpeq_epi32(f.alpha, _mm_setzero_si128());
    f.opaque = _mm_cmpeq_epi32(f.alpha, _mm_set1_epi32(255));
    return f;
}

// The four blended pixels, with solid where a source is opaque and the
// target as it lay where a source is clear.
inline __m128i settle(const FourPixels& f, __m128i solid, __m128i blended) {
    const __m128i out = _mm_or_si128(_mm_and_si128(f.opaque, solid), _mm_andnot_si128(f.opaque, blended));
    return _mm_or_si128(_mm_and_si128(f.clear, f.dst), _mm_andnot_si128(f.clear, out));
}
#endif

void turn_blend_row(const Uint32* src, Uint32* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32((int)0xff000000u);
    for (; i + 4 <= n; i += 4) {
        const FourPixels f = load_four(src + i, dst + i);
        if (_mm_movemask_epi8(f.clear) == 0xffff) continue;   // all clear: the target stays
        const __m128i sp = f.src, dp = f.dst, alpha = f.alpha;
        // Each pixel's alpha in its three colour lanes and 255 in its alpha
        // lane; 255 less the alpha in all four.
        const __m128i a32 = _mm_or_si128(_mm_or_si128(alpha, _mm_slli_epi32(alpha, 8)), _mm_slli_epi32(alpha, 16));
        const __m128i mult = _mm_or_si128(a32, top);
        const __m128i keep = _mm_sub_epi8(_mm_set1_epi8((char)255), _mm_or_si128(a32, _mm_slli_epi32(alpha, 24)));
        const __m128i slo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(mult, zero)), 8);
        const __m128i shi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(mult, zero)), 8);
        const __m128i dlo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), _mm_unpacklo_epi8(keep, zero)), 8);
        const __m128i dhi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), _mm_unpackhi_epi8(keep, zero)), 8);
        __m128i out = _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi));
        _mm_storeu_si128((__m128i*)(dst + i), settle(f, sp, out));
    }
#endif
    for (; i < n; ++i) dst[i] = turn_blend_pixel(src[i], dst[i]);
}

// Whether the game's blend of turned sprites gives the renderer's blend of
// sample pixels of 32-bit ARGB over 32-bit RGB.
bool turn_blend_matches() {
    return renderer_agrees(SDL_PIXELFORMAT_ARGB8888, 0xffffffffu, 31, 1, TURN_SAMPLE_H, 1, turn_blend_row,
                           turn_blend_pixel);
}

// Turns a sprite from its cell into the game's own buffer and blends it
// straight onto the window's surface, cut as the renderer would cut its
// copy (to the clip rectangle and the viewport). False where the game does
// not: the caller has the renderer blend it.
bool blend_own_turn(const DrawCommand& c, KeptCopy& cell, const TurnBox& box) {
    ListState& s = g_list;
    if (!s.surface_window || !s.kept_copies || c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255 ||
        SDL_GetRenderTarget(renderer()) != nullptr)
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(s.surface_window);
    if (!surface || surface->w != s.w || surface->h != s.h || SDL_MUSTLOCK(surface) ||
        surface->format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    TurnBlendState& t = g_turn_blend;
    if (t.known == 0) t.known = turn_blend_matches() ? 1 : -1;
    if (t.known < 0) return false;
    const size_t need = (size_t)box.w * box.h;
    if (t.size < need) {
        SDL_free(t.pixels);
        t.pixels = (Uint32*)SDL_malloc(sizeof(Uint32) * need);
        t.size = t.pixels ? need : 0;
        if (!t.pixels) return false;
    }
    turn_pixels(cell.pixels, cell.w, cell.h, cell.w, c.angle, c.centre, box, t.pixels, box.w, &cell.opaque);
    const int x = (int)c.dst.x + box.x, y = (int)c.dst.y + box.y;
    Box cut = {std::max({x, s.vx, 0}), std::max({y, s.vy, 0}), std::min({x + box.w, s.vx + s.vw, s.w}),
               std::min({y + box.h, s.vy + s.vh, s.h})};
    if (g_clip_now.on) {
        const SDL_Rect& k = g_clip_now.rect;
        cut = {std::max(cut.x0, k.x + s.vx), std::max(cut.y0, k.y + s.vy), std::min(cut.x1, k.x + s.vx + k.w),
               std::min(cut.y1, k.y + s.vy + k.h)};
    }
    SDL_RenderFlush(renderer());
    for (int py = cut.y0; py < cut.y1; ++py)
        turn_blend_row(t.pixels + (size_t)(py - y) * box.w + (cut.x0 - x),
                       (Uint32*)((Uint8*)surface->pixels + (size_t)py * surface->pitch) + cut.x0, cut.x1 - cut.x0);
    s.report.own_turns++;
    return true;
}

// Turns a sprite from its cell in the game's own code (sprite_turn.h) and
// blends it where the renderer blends its own turn: the same pixels,
// without the renderer's fresh surfaces and its walk over the clear
// margins. False where that is not done: the caller has the renderer turn it.
bool draw_own_turn(const DrawCommand& c, KeptCopy& cell) {
    ListState& s = g_list;
    TurnBox box;
    if (s.own_turns_wrong || c.flip != SDL_FLIP_NONE || !turn_box(cell.w, cell.h, c.angle, c.centre, &box))
        return false;
    if (!cell.pixels) {
        make_room((long)cell.w * cell.h * 4);
        cell.pixels = (uint32_t*)SDL_malloc(sizeof(uint32_t) * (size_t)cell.w * cell.h);
        if (!cell.pixels) return false;
        g_kept_bytes += (long)cell.w * cell.h * 4;
        if (!read_target(cell.copy, cell.w, cell.h, cell.pixels)) {
            s.own_turns_wrong = true;
            return false;
        }
        cell.opaque = sprite_opaque_area(cell.pixels, cell.w, cell.h, cell.w);
    }
    // Once the game's turns have matched the renderer's, they are blended
    // by the game too, where it can.
    if (s.own_turns_checked >= OWN_TURN_CHECKS && blend_own_turn(c, cell, box)) return true;
    SDL_Texture* turn = turn_texture(box.w, box.h);
    const SDL_Rect area = {0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (!turn || SDL_LockTexture(turn, &area, &pixels, &pitch) != 0) return false;
    turn_pixels(cell.pixels, cell.w, cell.h, cell.w, c.angle, c.centre, box, (uint32_t*)pixels, pitch / 4,
                &cell.opaque);
    if (s.own_turns_checked < OWN_TURN_CHECKS) {
        uint32_t* own = (uint32_t*)SDL_malloc(sizeof(uint32_t) * (size_t)box.w * box.h);
        for (int y = 0; own && y < box.h; ++y)
            std::memcpy(own + (size_t)y * box.w, (const char*)pixels + (size_t)y * pitch, sizeof(uint32_t) * box.w);
        SDL_UnlockTexture(turn);
        const bool same = own && same_as_renderers_turn(c, cell, box, own);
        SDL_free(own);
        if (!same) {
            s.own_turns_wrong = true;
            return false;
        }
        s.own_turns_checked++;
    } else {
        SDL_UnlockTexture(turn);
    }
    SDL_SetTextureColorMod(turn, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(turn, c.a);
    SDL_SetTextureBlendMode(turn, SDL_BLENDMODE_BLEND);
    // At a scale of 1 Logical units are pixels less the viewport's corner.
    const SDL_Rect dst = {(int)c.dst.x - s.vx + box.x, (int)c.dst.y - s.vy + box.y, box.w, box.h};
    SDL_RenderCopy(renderer(), turn, &area, &dst);
    s.report.own_turns++;
    return true;
}

// Turns a blended sprite from its cell. The renderer scales a sprite cut
// from a sheet into just such a copy before it turns it, and turns a whole
// source of the destination's size as it is: the same pixels are turned and
// blended, without scaling them on every frame. False when there is no cell.
bool draw_from_cell(const DrawCommand& c) {
    if (c.blend != SDL_BLENDMODE_BLEND) return false;
    KeptCopy* cell = kept_cell(c);
    if (!cell) return false;
    if (!draw_own_turn(c, *cell)) {
        SDL_SetTextureColorMod(cell->copy, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(cell->copy, c.a);
        SDL_SetTextureBlendMode(cell->copy, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer(), cell->copy, nullptr, &c.real, c.angle, nullptr, (SDL_RendererFlip)c.flip);
    }
    g_list.report.cells_drawn++;
    return true;
}

// Shadows: a piece's kept copy modulated to black, blended by its alpha onto
// the window's surface. The renderer does it in a general loop that works
// out every channel of every pixel afresh; its result for a black source is
// a function of the source's alpha and the target channel alone, for a given
// alpha modulation. So the renderer blends every pair once, onto plain
// surfaces of the same formats, and that table, checked to hold for every
// channel and whatever colour the source had, blends the game's shadows. A
// table that does not hold leaves the shadows to the renderer.
constexpr int SHADOW_TABLES = 4;   // alpha modulations with a table at once
constexpr int SHADOW_TABLE_SIDE = 256;

struct ShadowTable {
    Uint32 source_format = 0;   // 0: a free slot
    Uint32 target_format = 0;
    uint8_t alpha_mod = 0;
    bool clears_top = false;     // the target's unused top byte comes out 0, else as it was
    bool arithmetic = false;     // the table is shadow_arithmetic's: blend four pixels at a time
    uint8_t blend[SHADOW_TABLE_SIDE][SHADOW_TABLE_SIDE];   // [source alpha][target channel]
};

struct ShadowState {
    ShadowTable tables[SHADOW_TABLES];
    int next = 0;                // the slot the next table takes
    bool wrong = false;          // a table did not hold: the renderer blends every shadow
};

ShadowState g_shadows;

// A pattern of target pixels holding every channel value in every channel,
// with junk in the unused top byte: column x, row y.
Uint32 shadow_target_pixel(int x, int y) {
    const Uint32 r = (Uint32)y, g = (Uint32)(y + 85) & 255, b = (Uint32)(y + 170) & 255;
    return (Uint32)((x * 7 + 0x5a) & 255) << 24 | r << 16 | g << 8 | b;
}

// The renderer's blend of every source alpha (the column) over every target
// value (the row) with this modulation, learnt as a table; false when its
// result is not such a table or the formats are not the ones learnt for.
bool learn_shadow_table(ShadowTable& t, Uint32 source_format, Uint32 target_format, uint8_t alpha_mod) {
    if (target_format != SDL_PIXELFORMAT_RGB888) return false;
    const int n = SHADOW_TABLE_SIDE;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, source_format);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, target_format);
    bool ok = src && dst && SDL_ISPIXELFORMAT_ALPHA(source_format);
    bool top_zero = true, top_kept = true;
    // Twice, with two different colours in the source, which black hides.
    for (int pass = 0; ok && pass < 2; ++pass) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Uint8 c = (Uint8)(pass == 0 ? x * 37 + y * 101 : 255 - x * 11 - y * 3);
                ((Uint32*)((Uint8*)src->pixels + y * src->pitch))[x] =
                    SDL_MapRGBA(src->format, c, (Uint8)(c + 90), (Uint8)(c * 3), (Uint8)x);
                ((Uint32*)((Uint8*)dst->pixels + y * dst->pitch))[x] = shadow_target_pixel(x, y);
            }
        SDL_SetSurfaceColorMod(src, 0, 0, 0);
        SDL_SetSurfaceAlphaMod(src, alpha_mod);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        ok = SDL_BlitSurface(src, nullptr, dst, nullptr) == 0;
        // The first pass's red channel makes the table; every channel of
        // both passes must then agree with it.
        for (int y = 0; ok && pass == 0 && y < n; ++y)
            for (int x = 0; x < n; ++x)
                t.blend[x][y] = (uint8_t)(((const Uint32*)((const Uint8*)dst->pixels + y * dst->pitch))[x] >> 16);
        for (int y = 0; ok && y < n; ++y)
            for (int x = 0; ok && x < n; ++x) {
                const Uint32 in = shadow_target_pixel(x, y);
                const Uint32 out = ((const Uint32*)((const Uint8*)dst->pixels + y * dst->pitch))[x];
                top_zero = top_zero && (out >> 24) == 0;
                top_kept = top_kept && (out >> 24) == (in >> 24);
                for (int shift = 0; ok && shift < 24; shift += 8)
                    ok = t.blend[x][(uint8_t)(in >> shift)] == (uint8_t)(out >> shift);
            }
    }
    ok = ok && (top_zero || top_kept);
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    if (!ok) return false;
    t.source_format = source_format;
    t.target_format = target_format;
    t.alpha_mod = alpha_mod;
    t.clears_top = top_zero;
    return true;
}

// A shadow over a row of n target pixels, one pixel at a time by the table.
void shadow_row_by_table(const ShadowTable& t, const Uint32* src, Uint32* d, int n) {
    const Uint32 keep = t.clears_top ? 0x00ffffffu : 0xffffffffu;
    for (int i = 0; i < n; ++i) {
        const Uint32 v = d[i];
        const uint8_t* b = t.blend[src[i] >> 24];
        d[i] = (v & ~0x00ffffffu & keep) | (Uint32)b[(v >> 16) & 255] << 16 | (Uint32)b[(v >> 8) & 255] << 8 |
               b[v & 255];
    }
}

// The same by the arithmetic the renderer's table was seen to follow (the
// alpha modulated, a / 255 of the target channel kept), four pixels at a
// time; whole numbers divided by 255 as x * 0x8081 >> 23, exact for every
// 16-bit x.
void shadow_row(const ShadowTable& t, const Uint32* src, Uint32* d, int n) {
    int i = 0;
#ifdef __SSE2__
    if (t.arithmetic) {
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
        const __m128i mod = _mm_set1_epi16(t.alpha_mod), magic = _mm_set1_epi16((short)0x8081);
        const __m128i low = _mm_set1_epi32(0x00ffffff), top = _mm_set1_epi32(t.clears_top ? 0 : (int)0xff000000u);
        for (; i + 4 <= n; i += 4) {
            const __m128i px = _mm_loadu_si128((const __m128i*)(d + i));
            const __m128i a = _mm_packs_epi32(_mm_srli_epi32(_mm_loadu_si128((const __m128i*)(src + i)), 24), zero);
            const __m128i sa = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(a, mod), magic), 7);
            const __m128i keep = _mm_sub_epi16(full, sa);
            const __m128i pairs = _mm_unpacklo_epi16(keep, keep);
            const __m128i k01 = _mm_unpacklo_epi32(pairs, pairs), k23 = _mm_unpackhi_epi32(pairs, pairs);
            __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), k01);
            __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), k23);
            lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, magic), 7);
            hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, magic), 7);
            const __m128i out = _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), low), _mm_and_si128(px, top));
            _mm_storeu_si128((__m128i*)(d + i), out);
        }
    }
#endif
    shadow_row_by_table(t, src + i, d + i, n - i);
}

// Whether four-at-a-time blending gives the table's every entry.
bool arithmetic_matches(ShadowTable& t) {
#ifdef __SSE2__
    Uint32 src[SHADOW_TABLE_SIDE], row[SHADOW_TABLE_SIDE];
    for (int a = 0; a < SHADOW_TABLE_SIDE; ++a) src[a] = (Uint32)a << 24 | 0x00804020u;
    t.arithmetic = true;
    for (int d = 0; d < SHADOW_TABLE_SIDE; ++d) {
        const Uint32 in = shadow_target_pixel(d, d);
        for (Uint32& v : row) v = in;
        shadow_row(t, src, row, SHADOW_TABLE_SIDE);
        for (int a = 0; a < SHADOW_TABLE_SIDE; ++a) {
            Uint32 want = in;
            shadow_row_by_table(t, &src[a], &want, 1);
            if (row[a] != want) return t.arithmetic = false;
        }
    }
    return true;
#else
    return t.arithmetic = false;
#endif
}

// The table for this modulation and these formats, learnt when first asked
// for (the oldest given up); null when none holds.
const ShadowTable* shadow_table(Uint32 source_format, Uint32 target_format, uint8_t alpha_mod) {
    ShadowState& st = g_shadows;
    if (st.wrong) return nullptr;
    for (const ShadowTable& t : st.tables)
        if (t.source_format == source_format && t.target_format == target_format && t.alpha_mod == alpha_mod)
            return &t;
    ShadowTable& t = st.tables[st.next];
    st.next = (st.next + 1) % SHADOW_TABLES;
    t.source_format = 0;
    if (!learn_shadow_table(t, source_format, target_format, alpha_mod)) {
        st.wrong = true;
        return nullptr;
    }
    arithmetic_matches(t);
    return &t;
}

// Pieces: a kept copy with its own alpha and no modulation, 8-bit ABGR over
// the window's 32-bit RGB. The renderer blends it one pixel at a time in
// whole numbers: the middle channel alone, the outer two side by side in one
// 32-bit number (so that one's borrow reaches the other), and the unused top
// byte as an alpha of its own. The same arithmetic four pixels at a time
// gives the same pixels, which the renderer's own blend of many sample
// pixels must show before the game blends a piece itself.
constexpr int PIECE_SAMPLE_SIDE = 256;
constexpr int PIECE_SAMPLE_PASSES = 6;

struct PieceBlendState {
    int known = 0;   // 0: not yet tried; 1: the game's blend gives the renderer's; -1: it does not
};
PieceBlendState g_piece_blend;

// One pixel, as the renderer blends it.
inline Uint32 piece_pixel(Uint32 src, Uint32 dst) {
    const Uint32 alpha = src >> 24;
    if (alpha == 0) return dst;
    Uint32 s1 = src & 0xff00ff;
    s1 = (s1 >> 16) | (s1 << 16);
    const Uint32 s = src & 0xff00;
    if (alpha == 255) return 0xff000000u | s | s1;
    Uint32 d = dst, d1 = d & 0xff00ff, dalpha = d >> 24;
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
    d &= 0xff00;
    d = (d + ((s - d) * alpha >> 8)) & 0xff00;
    dalpha = alpha + (dalpha * (alpha ^ 0xff) >> 8);
    return d1 | d | (dalpha << 24);
}

// A row of n pixels of a piece over the target.
void piece_row(const Uint32* src, Uint32* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i full = _mm_set1_epi32(255);
    const __m128i outer = _mm_set1_epi32(0xff00ff), middle = _mm_set1_epi32(0xff00);
    const __m128i opaque_top = _mm_set1_epi32((int)0xff000000u);
    // The low 32 bits of x * a in every 32-bit lane, a below 2^16: the
    // 16-bit products' low halves in place, plus the low half's high product
    // moved up a half.
    auto times = [](__m128i x, __m128i a) {
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        return _mm_add_epi32(_mm_mullo_epi16(x, a2), _mm_slli_epi32(_mm_mulhi_epu16(x, a2), 16));
    };
    for (; i + 4 <= n; i += 4) {
        const FourPixels f = load_four(src + i, dst + i);
        if (_mm_movemask_epi8(f.clear) == 0xffff) continue;   // all clear: the target stays
        const __m128i sp = f.src, dp = f.dst, alpha = f.alpha;
        __m128i s1 = _mm_and_si128(sp, outer);
        s1 = _mm_or_si128(_mm_srli_epi32(s1, 16), _mm_slli_epi32(s1, 16));
        const __m128i s = _mm_and_si128(sp, middle);
        __m128i d1 = _mm_and_si128(dp, outer);
        d1 = _mm_and_si128(_mm_add_epi32(d1, _mm_srli_epi32(times(_mm_sub_epi32(s1, d1), alpha), 8)), outer);
        __m128i d = _mm_and_si128(dp, middle);
        d = _mm_and_si128(_mm_add_epi32(d, _mm_srli_epi32(times(_mm_sub_epi32(s, d), alpha), 8)), middle);
        const __m128i dalpha = _mm_add_epi32(
            alpha, _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(dp, 24), _mm_xor_si128(alpha, full)), 8));
        const __m128i blended = _mm_or_si128(_mm_or_si128(d1, d), _mm_slli_epi32(dalpha, 24));
        const __m128i solid = _mm_or_si128(opaque_top, _mm_or_si128(s, s1));
        _mm_storeu_si128((__m128i*)(dst + i), settle(f, solid, blended));
    }
#endif
    for (; i < n; ++i) dst[i] = piece_pixel(src[i], dst[i]);
}

// Whether the game's piece blend gives the renderer's: the renderer blends
// sample pixels of 8-bit ABGR over 32-bit RGB, and both of the game's ways
// (four at a time and one at a time) must give every one of them.
bool piece_blend_matches() {
    return renderer_agrees(SDL_PIXELFORMAT_ABGR8888, 0xffffffffu, 0, PIECE_SAMPLE_PASSES, PIECE_SAMPLE_SIDE, 0,
                           piece_row, piece_pixel);
}

// The window's surface, when the frame is being drawn in place on it and a
// kept copy can be blended there by the game's own code; null otherwise.
SDL_Surface* own_blend_surface(const DrawCommand& c, const KeptCopy& k) {
    const ListState& s = g_list;
    if (!s.surface_window || c.blend != SDL_BLENDMODE_BLEND || (k.kind != KEPT_SCALED && k.kind != KEPT_PLAIN) ||
        SDL_GetRenderTarget(renderer()) != nullptr)
        return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(s.surface_window);
    if (!surface || surface->w != s.w || surface->h != s.h || SDL_MUSTLOCK(surface)) return nullptr;
    return surface;
}

// The surface pixels a kept copy at the command's place covers, cut to the
// viewport, the region (canvas pixels, or null) and the surface.
Box own_blend_box(const DrawCommand& c, const KeptCopy& k, const Box* region) {
    const ListState& s = g_list;
    Box cut = {std::max(s.vx, 0), std::max(s.vy, 0), std::min(s.vx + s.vw, s.w), std::min(s.vy + s.vh, s.h)};
    if (region)
        cut = {std::max(cut.x0, region->x0), std::max(cut.y0, region->y0), std::min(cut.x1, region->x1),
               std::min(cut.y1, region->y1)};
    const int x = (int)c.dst.x, y = (int)c.dst.y;
    return {std::max(cut.x0, x), std::max(cut.y0, y), std::min(cut.x1, x + k.w), std::min(cut.y1, y + k.h)};
}

// Reads a kept copy's pixels back once (8-bit ABGR, as the game blends
// them; a shadow takes their alpha); false when they cannot be had.
bool read_kept(KeptCopy& k) {
    const size_t n = (size_t)k.w * k.h;
    if (!k.pixels) {
        uint32_t* pixels = k.copy ? (uint32_t*)SDL_malloc(sizeof(uint32_t) * n) : nullptr;
        if (!pixels || !read_target(k.copy, k.w, k.h, pixels, SDL_PIXELFORMAT_ABGR8888)) {
            SDL_free(pixels);
            return false;
        }
        make_room((long)n * 4);
        k.pixels = pixels;
        g_kept_bytes += (long)n * 4;
    }
    return true;
}

// Lets a kept copy's texture go once the game blends it from its pixels:
// should the renderer need it again, it is made again.
void let_copy_go(KeptCopy& k) {
    if (!k.copy) return;
    SDL_DestroyTexture(k.copy);
    k.copy = nullptr;
    g_kept_bytes -= (long)k.cw * k.ch * 4;
}

// Tinted copies (text in a colour, a faded sprite): 8-bit ABGR modulated in
// colour or alpha over 32-bit RGB. The renderer modulates each channel,
// multiplies the colour by the alpha and adds what lay under in proportion
// to the transparency, in whole numbers divided by 255. The game does the
// same four pixels at a time for each modulation the renderer's blend of
// sample pixels has shown to agree.
constexpr int TINT_CHECKS = 32;
constexpr int TINT_SAMPLE_H = 64;

struct TintCheck {
    Uint32 mods = 0;   // r, g, b, a packed
    int known = 0;     // 1: agrees; -1: does not; 0: a free slot
};
struct TintState {
    TintCheck checks[TINT_CHECKS];
    int next = 0;
};
TintState g_tints;

inline Uint32 tint_pixel(Uint32 src, Uint32 dst, Uint32 mods) {
    Uint32 s[4], d[3];
    for (int c = 0; c < 4; ++c) s[c] = (src >> (8 * c) & 255) * (mods >> (8 * c) & 255) / 255;   // r g b a
    if (s[3] < 255)
        for (int c = 0; c < 3; ++c) s[c] = s[c] * s[3] / 255;
    for (int c = 0; c < 3; ++c) d[c] = dst >> (16 - 8 * c) & 255;   // r g b
    for (int c = 0; c < 3; ++c) d[c] = s[c] + (255 - s[3]) * d[c] / 255;
    return d[0] << 16 | d[1] << 8 | d[2];
}

void tint_row(const Uint32* src, Uint32* dst, int n, Uint32 mods) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), magic = _mm_set1_epi16((short)0x8081), full = _mm_set1_epi16(255);
    const short mr = (short)(mods & 255), mg = (short)(mods >> 8 & 255), mb = (short)(mods >> 16 & 255),
                ma = (short)(mods >> 24);
    const __m128i mod = _mm_setr_epi16(mr, mg, mb, ma, mr, mg, mb, ma);
    const __m128i low = _mm_set1_epi32(0x00ffffff);
    auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, magic), 7); };
    // Two pixels in 16-bit lanes: the source modulated and multiplied by
    // its alpha, turned from r g b a to the target's b g r, plus the target
    // kept in proportion to the transparency.
    auto two = [&](__m128i s, __m128i d) {
        s = div255(_mm_mullo_epi16(s, mod));
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        s = div255(_mm_mullo_epi16(s, a));
        s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128((const __m128i*)(src + i));
        const __m128i dp = _mm_loadu_si128((const __m128i*)(dst + i));
        const __m128i lo = two(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        _mm_storeu_si128((__m128i*)(dst + i), _mm_and_si128(_mm_packus_epi16(lo, hi), low));
    }
#endif
    for (; i < n; ++i) dst[i] = tint_pixel(src[i], dst[i], mods);
}

// Whether the game's tint of this modulation gives the renderer's blend of
// sample pixels, four at a time and one at a time.
bool tint_matches(Uint32 mods) {
    return renderer_agrees(SDL_PIXELFORMAT_ABGR8888, mods, 7, 1, TINT_SAMPLE_H, 1,
                           [mods](const Uint32* src, Uint32* dst, int n) { tint_row(src, dst, n, mods); },
                           [mods](Uint32 src, Uint32 dst) { return tint_pixel(src, dst, mods); });
}

// Whether the game tints copies of this modulation itself (checked once).
bool tint_known_good(Uint32 mods) {
    TintState& st = g_tints;
    for (const TintCheck& t : st.checks)
        if (t.known != 0 && t.mods == mods) return t.known > 0;
    TintCheck& t = st.checks[st.next];
    st.next = (st.next + 1) % TINT_CHECKS;
    t.mods = mods;
    t.known = tint_matches(mods) ? 1 : -1;
    return t.known > 0;
}

// Blends a kept copy (pixels in 8-bit ABGR of the given format) straight
// onto the window's surface, as the renderer would, cut to region (canvas
// pixels, or null) and the viewport: a shadow (the copy modulated to
// black), a piece (unmodulated) or a tinted copy. False where the game does
// not: the caller has the renderer draw it.
bool draw_own_blend(const DrawCommand& c, KeptCopy& k, Uint32 format, const Box* region) {
    SDL_Surface* surface = own_blend_surface(c, k);
    if (!surface) return false;
    const bool shadow = c.r == 0 && c.g == 0 && c.b == 0 && k.kind == KEPT_SCALED;
    const bool abgr = format == SDL_PIXELFORMAT_ABGR8888 && surface->format->format == SDL_PIXELFORMAT_RGB888;
    const Uint32 mods = (Uint32)c.r | (Uint32)c.g << 8 | (Uint32)c.b << 16 | (Uint32)c.a << 24;
    const bool piece = abgr && mods == 0xffffffffu;
    const ShadowTable* table = nullptr;
    if (shadow) {
        table = shadow_table(format, surface->format->format, c.a);
        if (!table) return false;
    } else if (piece) {
        if (g_piece_blend.known == 0) g_piece_blend.known = piece_blend_matches() ? 1 : -1;
        if (g_piece_blend.known < 0) return false;
    } else if (!abgr || !tint_known_good(mods)) {
        return false;
    }
    if (!read_kept(k)) return false;
    let_copy_go(k);
    const Box b = own_blend_box(c, k, region);
    const int x = (int)c.dst.x, y = (int)c.dst.y;
    SDL_RenderFlush(renderer());
    for (int py = b.y0; py < b.y1; ++py) {
        Uint32* d = (Uint32*)((Uint8*)surface->pixels + (size_t)py * surface->pitch) + b.x0;
        const size_t from = (size_t)(py - y) * k.w + (b.x0 - x);
        if (shadow)
            shadow_row(*table, k.pixels + from, d, b.x1 - b.x0);
        else if (piece)
            piece_row(k.pixels + from, d, b.x1 - b.x0);
        else
            tint_row(k.pixels + from, d, b.x1 - b.x0, mods);
    }
    if (shadow) g_list.report.own_shadows++;
    else if (piece) g_list.report.own_pieces++;
    else g_list.report.own_tints++;
    return true;
}

// An unscaled copy blended by the game's own code, from its pixels read
// back once (through a copy the renderer makes of them, then let go).
// False where the game does not: the caller has the renderer draw it.
bool draw_own_plain(const DrawCommand& c, const Box* region) {
    Uint32 format = 0;
    if (SDL_QueryTexture(c.texture, &format, nullptr, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ABGR8888)
        return false;
    bool found = false;
    KeptCopy* k = kept_slot(c, KEPT_PLAIN, &found);
    if (!found) key_slot(*k, c, KEPT_PLAIN);
    k->used = g_list.frame;
    if (!own_blend_surface(c, *k)) return false;
    if (!k->pixels) {
        if (!make_kept(*k, c, nullptr)) {
            *k = KeptCopy{};
            return false;
        }
        const bool read = read_kept(*k);
        let_copy_go(*k);
        if (!read) {
            free_kept(*k);
            return false;
        }
    }
    return draw_own_blend(c, *k, format, region);
}

// Blended fills on the window's surface: for one colour the renderer's
// result in each channel is a function of that channel alone, learnt as a
// table from its blend of every value; where the table follows the
// arithmetic of a fill (what lay under kept in proportion to the colour's
// transparency, plus the colour in proportion to its opacity) the game
// blends four pixels at a time, else one at a time by the table.
constexpr int FILL_TABLES = 48;   // colours with a table at once (the title's bands are 26)
constexpr int FILL_SAMPLE = 256;

struct FillTable {
    Uint32 colour = 0;        // r, g, b, a packed
    bool made = false;
    bool clears_top = false;  // the unused top byte comes out 0, else as it was
    bool arithmetic = false;
    uint8_t channel[3][256];  // blue, green, red: the result for every value under it
};

struct FillState {
    FillTable tables[FILL_TABLES];
    int next = 0;
    bool wrong = false;       // a table did not hold: the renderer fills
};
FillState g_fills;

Uint32 fill_sample(int x, int row) {
    const Uint32 v = (Uint32)x;
    return (Uint32)((x * 29 + 0x3c) & 255) << 24 |
           (row == 0 ? v << 16 | v << 8 | v : ((v + 170) & 255) << 16 | ((v + 85) & 255) << 8 | v);
}

// Learns the renderer's blended fill of this colour over 32-bit RGB.
bool learn_fill_table(FillTable& t, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Surface* sample = SDL_CreateRGBSurfaceWithFormat(0, FILL_SAMPLE, 2, 32, SDL_PIXELFORMAT_RGB888);
    bool ok = sample != nullptr;
    for (int row = 0; ok && row < 2; ++row)
        for (int x = 0; x < FILL_SAMPLE; ++x)
            ((Uint32*)((Uint8*)sample->pixels + row * sample->pitch))[x] = fill_sample(x, row);
    // Filled by a renderer of the same kind, drawing on the sample.
    SDL_Renderer* filler = ok ? SDL_CreateSoftwareRenderer(sample) : nullptr;
    ok = filler && SDL_SetRenderDrawBlendMode(filler, SDL_BLENDMODE_BLEND) == 0 &&
         SDL_SetRenderDrawColor(filler, r, g, b, a) == 0 && SDL_RenderFillRect(filler, nullptr) == 0 &&
         SDL_RenderFlush(filler) == 0;
    if (filler) SDL_DestroyRenderer(filler);
    bool top_zero = true, top_kept = true;
    for (int x = 0; ok && x < FILL_SAMPLE; ++x) {
        const Uint32 out = ((const Uint32*)sample->pixels)[x];
        for (int c = 0; c < 3; ++c) t.channel[c][x] = (uint8_t)(out >> (8 * c));
    }
    for (int row = 0; ok && row < 2; ++row)
        for (int x = 0; ok && x < FILL_SAMPLE; ++x) {
            const Uint32 in = fill_sample(x, row);
            const Uint32 out = ((const Uint32*)((const Uint8*)sample->pixels + row * sample->pitch))[x];
            top_zero = top_zero && (out >> 24) == 0;
            top_kept = top_kept && (out >> 24) == (in >> 24);
            for (int c = 0; ok && c < 3; ++c) ok = t.channel[c][(uint8_t)(in >> (8 * c))] == (uint8_t)(out >> (8 * c));
        }
    if (sample) SDL_FreeSurface(sample);
    if (!ok || !(top_zero || top_kept)) return false;
    t.clears_top = top_zero;
    t.arithmetic = true;
    for (int c = 0; c < 3; ++c)
        for (int d = 0; d < 256; ++d)
            t.arithmetic = t.arithmetic && t.channel[c][d] == (255 - a) * d / 255 + t.channel[c][0];
    t.colour = (Uint32)r | (Uint32)g << 8 | (Uint32)b << 16 | (Uint32)a << 24;
    t.made = true;
    return true;
}

const FillTable* fill_table(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    FillState& st = g_fills;
    if (st.wrong) return nullptr;
    const Uint32 colour = (Uint32)r | (Uint32)g << 8 | (Uint32)b << 16 | (Uint32)a << 24;
    for (const FillTable& t : st.tables)
        if (t.made && t.colour == colour) return &t;
    FillTable& t = st.tables[st.next];
    st.next = (st.next + 1) % FILL_TABLES;
    t.made = false;
    if (!learn_fill_table(t, r, g, b, a)) {
        st.wrong = true;
        return nullptr;
    }
    return &t;
}

// A fill over a row of n pixels.
void fill_row(const FillTable& t, uint8_t a, Uint32* d, int n) {
    int i = 0;
#ifdef __SSE2__
    if (t.arithmetic) {
        const __m128i zero = _mm_setzero_si128(), magic = _mm_set1_epi16((short)0x8081);
        const __m128i keep = _mm_set1_epi16((short)(255 - a));
        const __m128i colour = _mm_setr_epi16(t.channel[0][0], t.channel[1][0], t.channel[2][0], 0, t.channel[0][0],
                                              t.channel[1][0], t.channel[2][0], 0);
        const __m128i low = _mm_set1_epi32(0x00ffffff), top = _mm_set1_epi32(t.clears_top ? 0 : (int)0xff000000u);
        for (; i + 4 <= n; i += 4) {
            const __m128i px = _mm_loadu_si128((const __m128i*)(d + i));
            __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), keep);
            __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), keep);
            lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(lo, magic), 7), colour);
            hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(hi, magic), 7), colour);
            const __m128i out = _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), low), _mm_and_si128(px, top));
            _mm_storeu_si128((__m128i*)(d + i), out);
        }
    }
#endif
    const Uint32 top = t.clears_top ? 0 : 0xff000000u;
    for (; i < n; ++i) {
        const Uint32 v = d[i];
        d[i] = (v & top) | (Uint32)t.channel[2][(v >> 16) & 255] << 16 | (Uint32)t.channel[1][(v >> 8) & 255] << 8 |
               t.channel[0][v & 255];
    }
}

// A blended fill straight onto the window's surface, at a scale of 1, cut
// as the renderer cuts it (to the clip rectangle and the viewport). False
// where the game does not fill: the caller has the renderer fill.
bool draw_own_fill(const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const ListState& s = g_list;
    SDL_Renderer* ren = renderer();
    if (!s.surface_window || !s.kept_copies || SDL_GetRenderTarget(ren) != nullptr) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(s.surface_window);
    if (!surface || surface->w != s.w || surface->h != s.h || SDL_MUSTLOCK(surface) ||
        surface->format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    const FillTable* t = fill_table(r, g, b, a);
    if (!t) return false;
    // At a scale of 1 Logical units are pixels less the viewport's corner.
    Box box = {std::max(s.vx, rect.x + s.vx), std::max(s.vy, rect.y + s.vy),
               std::min(s.vx + s.vw, rect.x + s.vx + rect.w), std::min(s.vy + s.vh, rect.y + s.vy + rect.h)};
    if (g_clip_now.on) {
        const SDL_Rect& c = g_clip_now.rect;
        box = {std::max(box.x0, c.x + s.vx), std::max(box.y0, c.y + s.vy), std::min(box.x1, c.x + s.vx + c.w),
               std::min(box.y1, c.y + s.vy + c.h)};
    }
    box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, s.w), std::min(box.y1, s.h)};
    if (rect.w <= 0 || rect.h <= 0) return true;
    SDL_RenderFlush(ren);
    g_list.report.own_fills++;
    for (int y = box.y0; y < box.y1; ++y)
        fill_row(*t, a, (Uint32*)((Uint8*)surface->pixels + (size_t)y * surface->pitch) + box.x0, box.x1 - box.x0);
    return true;
}

// Draws a keyed copy from its kept copy, within region (canvas pixels) or
// null for all of it. False when it has none and cannot have one (copies
// the viewport or a clip rectangle cuts, which the renderer scales from a
// cut source): the caller draws it as recorded. A turned sprite (the mascot
// that leans toward the dragged piece turns anew with every move of the
// pointer) is turned from its cell; one that the game does not turn itself
// (a mirrored one) gets a copy of its own when its angle comes again.
bool draw_kept(const DrawCommand& c, const Box* region) {
    const ListState& s = g_list;
    if (!s.kept_copies || !c.keyed || c.clipped || c.backdrop) return false;
    const int x = (int)c.dst.x, y = (int)c.dst.y, w = (int)c.dst.w, h = (int)c.dst.h;
    const bool turned = c.kind == CMD_COPY_EX;
    const bool turning = turned && (c.angle != 0.0 || c.flip != SDL_FLIP_NONE);
    // A turned sprite is scaled and turned whole and only then cut, so the
    // viewport may cut it; a plain copy it cuts is scaled from a cut source,
    // except one that reaches past the target's edge, which the renderer
    // scales whole onto a surface of its own and then cuts.
    const bool inside = x >= s.vx && y >= s.vy && x + w <= s.vx + s.vw && y + h <= s.vy + s.vh;
    const bool past_edge = x < 0 || y < 0 || x + w > s.w || y + h > s.h;
    if (w <= 0 || h <= 0 || (!inside && !past_edge && !turning)) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0) return false;
    // An unscaled plain copy has no scaled copy to keep, only its pixels for
    // the game to blend.
    if (!turned && (c.has_src ? c.src.w : tw) == w && (c.has_src ? c.src.h : th) == h)
        return draw_own_plain(c, region);
    SDL_ScaleMode mode;
    if (SDL_GetTextureScaleMode(c.texture, &mode) != 0 || mode == SDL_ScaleModeNearest) return false;
    // Only sprites cut from a sheet are turned through a surface of their
    // own.
    if (turned && !c.has_src) return false;
    // A sprite the game turns itself is turned afresh from its cell every
    // time: cheaper than having the renderer make it a copy of its own for
    // an angle that may not come again.
    if (turning && turned_by_the_game(c)) return draw_from_cell(c);
    bool found = false;
    KeptCopy* k = kept_slot(c, turned ? KEPT_TURNED : KEPT_SCALED, &found);
    // A scaled copy the game blends itself lives on as its pixels alone.
    if (found && !turned && !k->copy && k->pixels) {
        k->used = s.frame;
        if (draw_own_blend(c, *k, k->format, region)) {
            g_list.report.kept_drawn++;
            return true;
        }
    }
    if (!found) {
        key_slot(*k, c, turned ? KEPT_TURNED : KEPT_SCALED);
        if (turned) return turning && draw_from_cell(c);
    } else if (!k->copy && k->used == s.frame) {
        return turning && draw_from_cell(c);
    }
    if (!k->copy) {
        k->used = s.frame;
        KeptCopy* cell = turning && c.blend == SDL_BLENDMODE_BLEND ? kept_cell(c) : nullptr;
        if (!make_kept(*k, c, cell ? cell->copy : nullptr)) {
            *k = KeptCopy{};
            return false;
        }
    }
    k->used = s.frame;
    if (draw_own_blend(c, *k, k->format, region)) {
        g_list.report.kept_drawn++;
        return true;
    }
    SDL_Renderer* ren = renderer();
    SDL_SetTextureColorMod(k->copy, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(k->copy, c.a);
    SDL_SetTextureBlendMode(k->copy, (SDL_BlendMode)c.blend);
    // At a scale of 1 Logical units are pixels less the viewport's corner.
    const SDL_Rect dst = {x - k->ox - s.vx, y - k->oy - s.vy, k->cw, k->ch};
    if (region) {
        const SDL_Rect clip = {region->x0 - s.vx, region->y0 - s.vy, region->x1 - region->x0, region->y1 - region->y0};
        set_clip(&clip);
    }
    SDL_RenderCopy(ren, k->copy, nullptr, &dst);
    if (region) set_clip(nullptr);
    g_list.report.kept_drawn++;
    return true;
}

bool inside(const Box& b, const Box& region) {
    return b.x0 >= region.x0 && b.y0 >= region.y0 && b.x1 <= region.x1 && b.y1 <= region.y1;
}

// Whether the renderer scales this copy as it draws it: a scaled copy that a
// clip rectangle cuts is resampled from a rounded source rectangle, so its
// pixels inside the clip differ from an uncut copy's. (A turned or mirrored
// copy is scaled and turned whole and only then cut.)
bool scaled_by_renderer(const DrawCommand& c) {
    if (c.kind == CMD_FILL || c.kind == CMD_QUAD) return false;
    if (c.kind == CMD_COPY_EX && (c.angle != 0.0 || c.flip != SDL_FLIP_NONE)) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th) != 0) return true;
    const int sw = c.has_src ? c.src.w : tw, sh = c.has_src ? c.src.h : th;
    if (c.kind == CMD_COPY) {
        const int dw = c.has_dst ? c.rect.w : LOGICAL_W, dh = c.has_dst ? c.rect.h : LOGICAL_H;
        return sw != dw || sh != dh;
    }
    return sw != (int)c.dst.w || sh != (int)c.dst.h;
}

// Draws a recorded command with its own modulation, leaving the texture's
// modulation as the screens last set it. Within region (canvas pixels), when
// given, a kept copy may be drawn cut to it.
void draw_command(const DrawCommand& c, const Box* region = nullptr) {
    SDL_Renderer* ren = renderer();
    if (c.kind == CMD_FILL) {
        draw_fill(c.rect, c.r, c.g, c.b, c.a);
        return;
    }
    if (draw_kept(c, region)) return;
    ListState& s = g_list;
    // A faded backdrop is drawn in two steps only where no clip applies.
    if (s.in_place && (c.backdrop || (!inside(c.bounds, *s.in_place) && scaled_by_renderer(c)))) {
        s.inexact = true;
        return;
    }
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    SDL_GetTextureColorMod(c.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(c.texture, &a);
    SDL_GetTextureBlendMode(c.texture, &blend);
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    SDL_SetTextureBlendMode(c.texture, (SDL_BlendMode)c.blend);
    const SDL_Rect* src = c.has_src ? &c.src : nullptr;
    switch (c.kind) {
    case CMD_COPY:
        if (!c.backdrop || !draw_backdrop_faded(c.texture, c.rect, true))
            SDL_RenderCopy(ren, c.texture, src, c.has_dst ? &c.rect : nullptr);
        break;
    case CMD_COPY_F: SDL_RenderCopyF(ren, c.texture, src, c.keyed ? &c.real : &c.dst); break;
    case CMD_COPY_EX:
        SDL_RenderCopyExF(ren, c.texture, src, c.keyed ? &c.real : &c.dst, c.angle, nullptr,
                          (SDL_RendererFlip)c.flip);
        break;
    default: SDL_RenderGeometry(ren, c.texture, c.vertices, 4, QUAD_INDICES, 6); break;
    }
    SDL_SetTextureColorMod(c.texture, r, g, b);
    SDL_SetTextureAlphaMod(c.texture, a);
    SDL_SetTextureBlendMode(c.texture, blend);
}

// Sets the target and the Logical screen on it, as the window has it.
void target(SDL_Texture* texture) {
    SDL_SetRenderTarget(renderer(), texture);
    SDL_RenderSetLogicalSize(renderer(), LOGICAL_W, LOGICAL_H);
}

void clear_target() {
    SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
    SDL_RenderClear(renderer());
}

void apply_clip(const DrawCommand& c) {
    set_clip(c.clipped ? &c.clip : nullptr);
}

// Draws recorded commands whole, each with the screen's own clipping.
void draw_all(const DrawCommand* list, int n) {
    for (int i = 0; i < n; ++i) {
        apply_clip(list[i]);
        draw_command(list[i]);
    }
    set_clip(nullptr);
}

// The list being recorded is full: the frame so far is drawn onto the canvas
// and the rest of it directly; the next frame is drawn in full.
void spill() {
    target(canvas_target());
    clear_target();
    draw_all(g_commands[g_list.current], g_list.count[g_list.current]);
    if (g_list.clip_on) set_clip(&g_list.clip);
    g_list.spilled = true;
}

bool recording() { return g_list.recording && !g_list.spilled; }

// A fresh command of the frame being recorded; null when the list is full.
DrawCommand* next_command() {
    int& n = g_list.count[g_list.current];
    if (n == DRAW_LIST_CAPACITY) {
        spill();
        return nullptr;
    }
    DrawCommand* c = &g_commands[g_list.current][n++];
    std::memset(c, 0, sizeof *c);
    c->clipped = g_list.clip_on;
    if (g_list.clip_on) c->clip = g_list.clip;
    return c;
}

// Notes the texture's modulation and blend mode; false for a missing
// texture, which draws nothing.
bool take_texture(DrawCommand* c, SDL_Texture* texture) {
    if (!texture) return false;
    c->texture = texture;
    SDL_GetTextureColorMod(texture, &c->r, &c->g, &c->b);
    SDL_GetTextureAlphaMod(texture, &c->a);
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(texture, &blend);
    c->blend = (uint8_t)blend;
    return true;
}

// The canvas pixels a command may touch, from its extent in Logical units.
void set_bounds(DrawCommand* c, float x0, float y0, float x1, float y1) {
    if (c->clipped) {
        x0 = std::max(x0, (float)c->clip.x);
        y0 = std::max(y0, (float)c->clip.y);
        x1 = std::min(x1, (float)(c->clip.x + c->clip.w));
        y1 = std::min(y1, (float)(c->clip.y + c->clip.h));
    }
    const ListState& s = g_list;
    int px0 = (int)std::floor(s.ox + x0 * s.sx) - MARGIN;
    int py0 = (int)std::floor(s.oy + y0 * s.sy) - MARGIN;
    int px1 = (int)std::ceil(s.ox + x1 * s.sx) + MARGIN;
    int py1 = (int)std::ceil(s.oy + y1 * s.sy) + MARGIN;
    px0 = std::clamp(px0, 0, s.w);
    py0 = std::clamp(py0, 0, s.h);
    px1 = std::clamp(px1, px0, s.w);
    py1 = std::clamp(py1, py0, s.h);
    c->bounds = {px0, py0, px1, py1};
}

void set_bounds(DrawCommand* c, const SDL_FRect& r) { set_bounds(c, r.x, r.y, r.x + r.w, r.y + r.h); }

// The whole pixels the software renderer cuts a float destination to: it
// scales it, truncates it towards zero and adds the viewport's corner. False
// where that is not certain (where truncating after adding the corner in
// floats would land on another pixel, as left of or above the corner it
// may): such a copy is compared by its floats.
bool pixel_rect(const SDL_FRect& d, SDL_Rect* out) {
    const ListState& s = g_list;
    const float x = d.x * s.sx, y = d.y * s.sy, w = d.w * s.sx, h = d.h * s.sy;
    if (!(x > -1e6f && y > -1e6f && w >= 0 && h >= 0 && x < 1e6f && y < 1e6f && w < 1e6f && h < 1e6f)) return false;
    const int px = (int)((float)s.vx + x), py = (int)((float)s.vy + y);
    if (px != s.vx + (int)x || py != s.vy + (int)y) return false;
    *out = {px, py, (int)w, (int)h};
    return true;
}

// Keys a copy by its pixels where they are certain: dst becomes its pixel
// rectangle, the floats are kept aside for drawing, and its bounds are the
// pixels themselves. False leaves it as it is.
bool key_by_pixels(DrawCommand* c, const SDL_FRect& d) {
    SDL_Rect px;
    if (!g_list.pixel_keys || !pixel_rect(d, &px)) return false;
    c->keyed = 1;
    c->real = d;
    c->dst = {(float)px.x, (float)px.y, (float)px.w, (float)px.h};
    const ListState& s = g_list;
    float x0 = (float)px.x, y0 = (float)px.y, x1 = (float)(px.x + px.w), y1 = (float)(px.y + px.h);
    if (c->kind == CMD_COPY_EX) {
        // The renderer turns about the centre of the scaled destination.
        c->centre = {d.w / 2.0f * s.sx, d.h / 2.0f * s.sy};
        if (c->angle != 0.0) {
            const float cx = px.x + c->centre.x, cy = px.y + c->centre.y;
            const float half = 0.7072f * std::max(px.w, px.h) + 1.0f;
            x0 = cx - half, y0 = cy - half, x1 = cx + half, y1 = cy + half;
        }
    }
    int bx0 = (int)std::floor(x0) - MARGIN, by0 = (int)std::floor(y0) - MARGIN;
    int bx1 = (int)std::ceil(x1) + MARGIN, by1 = (int)std::ceil(y1) + MARGIN;
    bx0 = std::clamp(bx0, 0, s.w);
    by0 = std::clamp(by0, 0, s.h);
    bx1 = std::clamp(bx1, bx0, s.w);
    by1 = std::clamp(by1, by0, s.h);
    c->bounds = {bx0, by0, bx1, by1};
    return true;
}

bool empty(const Box& b) { return b.x0 >= b.x1 || b.y0 >= b.y1; }

// Grows the region by a command's bounds.
void add(Box& region, const Box& b) {
    if (empty(b)) return;
    if (empty(region)) {
        region = b;
        return;
    }
    region = {std::min(region.x0, b.x0), std::min(region.y0, b.y0), std::max(region.x1, b.x1),
              std::max(region.y1, b.y1)};
}

bool touches(const Box& b, const Box& region) {
    return b.x0 < region.x1 && region.x0 < b.x1 && b.y0 < region.y1 && region.y0 < b.y1;
}

bool near(const Box& a, const Box& b) {
    return a.x0 < b.x1 + REGION_SLACK && b.x0 < a.x1 + REGION_SLACK && a.y0 < b.y1 + REGION_SLACK &&
           b.y0 < a.y1 + REGION_SLACK;
}

// Adds a command's bounds to the changed regions, merging what comes close.
void add_region(Regions& regions, Box b) {
    if (empty(b)) return;
    for (;;) {
        int merged = -1;
        for (int i = 0; i < regions.n; ++i)
            if (near(regions.r[i], b)) {
                merged = i;
                break;
            }
        if (merged < 0) break;
        add(b, regions.r[merged]);
        regions.r[merged] = regions.r[--regions.n];
    }
    if (regions.n == REGIONS_MAX) {
        add(regions.r[0], b);
        return;
    }
    regions.r[regions.n++] = b;
}

bool same(const DrawCommand& a, const DrawCommand& b) { return std::memcmp(&a, &b, COMPARED_BYTES) == 0; }

// The regions where the new list's pixels may differ from the old list's:
// the bounds, old and new, of every command that is not the same.
Regions changed_regions(const DrawCommand* old_list, int old_n, const DrawCommand* new_list, int new_n) {
    Regions regions;
    if (old_n == new_n) {
        for (int i = 0; i < new_n; ++i)
            if (!same(old_list[i], new_list[i])) {
                add_region(regions, old_list[i].bounds);
                add_region(regions, new_list[i].bounds);
            }
        return regions;
    }
    // Commands came or went: what lies between the common beginning and the
    // common end changed.
    int prefix = 0;
    while (prefix < old_n && prefix < new_n && same(old_list[prefix], new_list[prefix])) ++prefix;
    int suffix = 0;
    while (suffix < old_n - prefix && suffix < new_n - prefix &&
           same(old_list[old_n - 1 - suffix], new_list[new_n - 1 - suffix]))
        ++suffix;
    for (int i = prefix; i < old_n - suffix; ++i) add_region(regions, old_list[i].bounds);
    for (int i = prefix; i < new_n - suffix; ++i) add_region(regions, new_list[i].bounds);
    return regions;
}

// How many leading commands of the list belong on the base canvas: up to
// the last large one among the first few (a bar drawn between the
// background and the board goes with them).
int base_length(const DrawCommand* list, int n) {
    const long quarter = (long)g_list.w * g_list.h / 4;
    int k = 0;
    for (int i = 0; i < n && i < BASE_MAX && !list[i].clipped; ++i)
        if ((long)(list[i].bounds.x1 - list[i].bounds.x0) * (list[i].bounds.y1 - list[i].bounds.y0) >= quarter)
            k = i + 1;
    return k;
}

// Makes sure the base canvas holds the list's leading large commands drawn
// alone; returns how many they are. Of those that the last frame's list
// begins with as well, only the unchanged ones are taken (the slideshow's
// picture, not the next one fading in over it), so that the base is not
// drawn again on every frame.
int update_base(const DrawCommand* list, int n, const DrawCommand* old_list, int old_n) {
    ListState& s = g_list;
    int k = base_length(list, n);
    int stable = 0;
    while (stable < k && stable < old_n && same(list[stable], old_list[stable])) ++stable;
    if (stable > 0) k = stable;
    int common = 0;
    while (common < k && common < s.base_count && same(list[common], g_base[common])) ++common;
    // The base as it is when it holds the same commands, or the first of
    // them (the slideshow's picture while the next one fades in over it).
    if (common == s.base_count && (common > 0 || k == 0)) return common;
    s.base_drawn++;
    target(s.base);
    clear_target();
    draw_all(list, k);
    for (int i = 0; i < k; ++i) g_base[i] = list[i];
    s.base_count = k;
    return k;
}

// A cross-fade over the whole window's surface: the renderer copies the
// base (the picture fading out) onto it and blends the pre-scaled picture
// fading in over that, by the same alpha in every pixel. The game does both
// in one pass, from copies of the two pictures' pixels read back once, by
// the renderer's own arithmetic for such a blend, for every alpha that its
// blend of sample pixels has shown to agree.
constexpr int FADE_SAMPLE_H = 16;

struct FadeState {
    Uint32* base = nullptr;        // the base's pixels, as drawn the time base_drawn says
    Uint32* prescaled = nullptr;   // the pre-scaled picture's, likewise (only while fading)
    unsigned base_drawn = 0, prescaled_drawn = 0;
    int8_t known[256] = {};        // by alpha: 1 agrees, -1 does not, 0 not yet tried
    int unfaded = 0;               // frames since the last that faded a backdrop
};
FadeState g_fade;

// The pixel copies are kept between the title's cross-fades, which come
// every few seconds, and let go once this many frames have faded nothing.
constexpr int FADE_PIXELS_KEPT_FRAMES = 900;

void free_fade_pixels() {
    SDL_free(g_fade.prescaled);
    g_fade.prescaled = nullptr;
    g_fade.prescaled_drawn = 0;
}

void free_base_pixels() {
    SDL_free(g_fade.base);
    g_fade.base = nullptr;
    g_fade.base_drawn = 0;
}

// One channel difference at a time in 16-bit lanes: the difference times
// alpha, its low 16 bits shifted down a byte, added bytewise to what lay
// under, for the three colour channels (the unused top byte as it lay).
inline Uint32 fade_pixel(Uint32 src, Uint32 dst, unsigned alpha) {
    Uint32 out = dst & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int sv = (int)(src >> shift & 255), dv = (int)(dst >> shift & 255);
        const unsigned t = ((unsigned)((sv - dv) * (int)alpha) & 0xffffu) >> 8;
        out |= ((t + (unsigned)dv) & 255u) << shift;
    }
    return out;
}

void fade_row(const Uint32* src, const Uint32* under, Uint32* out, int n, unsigned alpha) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const short a = (short)alpha;
    const __m128i mult = _mm_setr_epi16(a, a, a, 0, a, a, a, 0);
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128((const __m128i*)(src + i));
        const __m128i dp = _mm_loadu_si128((const __m128i*)(under + i));
        const __m128i dlo = _mm_unpacklo_epi8(dp, zero), dhi = _mm_unpackhi_epi8(dp, zero);
        const __m128i tlo = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(sp, zero), dlo), mult), 8);
        const __m128i thi = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(sp, zero), dhi), mult), 8);
        _mm_storeu_si128((__m128i*)(out + i), _mm_packus_epi16(_mm_add_epi8(tlo, dlo), _mm_add_epi8(thi, dhi)));
    }
#endif
    for (; i < n; ++i) out[i] = fade_pixel(src[i], under[i], alpha);
}

// Whether the game's cross-fade by this alpha gives the renderer's blend of
// sample pixels, four at a time and one at a time.
bool fade_matches(unsigned alpha) {
    return renderer_agrees(SDL_PIXELFORMAT_RGB888, 0x00ffffffu | alpha << 24, 13, 1, FADE_SAMPLE_H, 1,
                           [alpha](const Uint32* src, Uint32* dst, int n) { fade_row(src, dst, dst, n, alpha); },
                           [alpha](Uint32 src, Uint32 dst) { return fade_pixel(src, dst, alpha); });
}

// A copy of a canvas-sized texture's pixels, read again when it was drawn
// again since.
bool fade_pixels(Uint32** pixels, unsigned* held, unsigned drawn, SDL_Texture* texture, Uint32 format) {
    const ListState& s = g_list;
    if (*pixels && *held == drawn) return true;
    if (!*pixels) *pixels = (Uint32*)SDL_malloc(sizeof(Uint32) * (size_t)s.w * s.h);
    if (!*pixels || !read_target(texture, s.w, s.h, *pixels, format)) return false;
    *held = drawn;
    return true;
}

// The game's own copy of the base canvas's pixels, read back when the base
// was drawn again since; null when it cannot be had (the base is not in the
// window's surface format).
const Uint32* base_pixels() {
    const ListState& s = g_list;
    Uint32 format = 0;
    SDL_Surface* surface = s.surface_window ? SDL_GetWindowSurface(s.surface_window) : nullptr;
    if (!surface || SDL_QueryTexture(s.base, &format, nullptr, nullptr, nullptr) != 0 ||
        format != surface->format->format)
        return nullptr;
    return fade_pixels(&g_fade.base, &g_fade.base_drawn, s.base_drawn, s.base, format) ? g_fade.base : nullptr;
}

// Copies a region of the base onto the window's surface (what the renderer
// would copy, in plain row copies that stay in the cache for the drawing
// that follows); false where the game does not: the caller has the renderer
// copy it.
bool own_base_copy(const Box& r) {
    const ListState& s = g_list;
    if (!s.surface_window || SDL_GetRenderTarget(renderer()) != nullptr) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(s.surface_window);
    if (!surface || surface->w != s.w || surface->h != s.h || SDL_MUSTLOCK(surface)) return false;
    const Uint32* base = base_pixels();
    if (!base) return false;
    SDL_RenderFlush(renderer());
    for (int y = r.y0; y < r.y1; ++y)
        std::memcpy((Uint32*)((Uint8*)surface->pixels + (size_t)y * surface->pitch) + r.x0, base + (size_t)y * s.w + r.x0,
                    sizeof(Uint32) * (size_t)(r.x1 - r.x0));
    return true;
}

// Draws the base and the backdrop c fading in over it onto the whole of the
// window's surface, when the backdrop's pre-scaled copy is up to date; false
// where the game does not: the caller has the renderer draw them.
bool draw_own_fade(const DrawCommand& c) {
    ListState& s = g_list;
    if (!s.surface_window || !c.backdrop || c.kind != CMD_COPY || !c.has_dst || c.a == 255 || c.r != 255 ||
        c.g != 255 || c.b != 255 || c.blend != SDL_BLENDMODE_BLEND || c.clipped || !s.prescaled ||
        s.prescaled_texture != c.texture || std::memcmp(&s.prescaled_rect, &c.rect, sizeof c.rect) != 0 ||
        SDL_GetRenderTarget(renderer()) != nullptr)
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(s.surface_window);
    Uint32 base_format = 0;
    if (!surface || surface->w != s.w || surface->h != s.h || SDL_MUSTLOCK(surface) ||
        surface->format->format != SDL_PIXELFORMAT_RGB888 ||
        SDL_QueryTexture(s.base, &base_format, nullptr, nullptr, nullptr) != 0 || base_format != SDL_PIXELFORMAT_RGB888)
        return false;
    int8_t& known = g_fade.known[c.a];
    if (known == 0) known = fade_matches(c.a) ? 1 : -1;
    if (known < 0) return false;
    if (!base_pixels() ||
        !fade_pixels(&g_fade.prescaled, &g_fade.prescaled_drawn, s.prescaled_drawn, s.prescaled, SDL_PIXELFORMAT_RGB888))
        return false;
    SDL_RenderFlush(renderer());
    for (int y = 0; y < s.h; ++y)
        fade_row(g_fade.prescaled + (size_t)y * s.w, g_fade.base + (size_t)y * s.w,
                 (Uint32*)((Uint8*)surface->pixels + (size_t)y * surface->pitch), s.w, c.a);
    s.report.prescaled++;
    s.report.own_fades++;
    return true;
}

// Draws one region again on the scratch canvas, from a copy of the base, and
// copies it onto the kept canvas. Returns the number of commands drawn.
int redraw_region(const DrawCommand* list, int n, int base, const Box& region) {
    const ListState& s = g_list;
    const SDL_Rect r = to_rect(region);
    if (r.x == 0 && r.y == 0 && r.w == s.w && r.h == s.h) {
        // The whole canvas: drawn in place, as a full redraw over the base
        // (with the picture that fades in over it, where the game blends
        // the two itself).
        SDL_SetRenderTarget(renderer(), canvas_target());
        const bool faded = base < n && draw_own_fade(list[base]);
        if (!faded && !own_base_copy(region)) {
            SDL_RenderSetLogicalSize(renderer(), 0, 0);
            SDL_RenderCopy(renderer(), s.base, nullptr, nullptr);
        }
        SDL_RenderSetLogicalSize(renderer(), LOGICAL_W, LOGICAL_H);
        draw_all(list + base + faded, n - base - faded);
        return n - base;
    }
    SDL_SetRenderTarget(renderer(), s.scratch);
    SDL_RenderSetLogicalSize(renderer(), 0, 0);
    SDL_RenderCopy(renderer(), s.base, &r, &r);
    SDL_RenderSetLogicalSize(renderer(), LOGICAL_W, LOGICAL_H);
    // The region in Logical units, a unit wider all round, for the fills.
    // SDL cuts the clip rectangle's pixel size short, so at the right and
    // bottom it reaches past the Logical screen (the viewport still bounds it).
    int lx0 = std::clamp((int)std::floor((region.x0 - s.ox) / s.sx) - 1, 0, LOGICAL_W);
    int ly0 = std::clamp((int)std::floor((region.y0 - s.oy) / s.sy) - 1, 0, LOGICAL_H);
    int lx1 = std::clamp((int)std::ceil((region.x1 - s.ox) / s.sx) + 1, lx0, LOGICAL_W + 2);
    int ly1 = std::clamp((int)std::ceil((region.y1 - s.oy) / s.sy) + 1, ly0, LOGICAL_H + 2);
    const SDL_Rect fill_clip = {lx0, ly0, lx1 - lx0, ly1 - ly0};
    int drawn = 0;
    for (int i = base; i < n; ++i) {
        const DrawCommand& c = list[i];
        if (!touches(c.bounds, region)) continue;
        if (c.kind == CMD_FILL && !c.clipped)
            set_clip(&fill_clip);
        else
            apply_clip(c);
        draw_command(c, &region);
        ++drawn;
    }
    set_clip(nullptr);
    SDL_SetRenderTarget(renderer(), canvas_target());
    SDL_RenderSetLogicalSize(renderer(), 0, 0);
    SDL_RenderCopy(renderer(), s.scratch, &r, &r);
    return drawn;
}

// The same at a scale of 1, where every command but a copy the renderer
// scales is drawn exactly within a clip rectangle: the region is drawn in
// place on the kept canvas, from a copy of the base, with every command cut
// to it. False when a scaled copy reached past it, and the region must be
// drawn through the scratch canvas instead.
bool redraw_in_place(const DrawCommand* list, int n, int base, const Box& region, int* drawn) {
    ListState& s = g_list;
    SDL_Renderer* ren = renderer();
    const SDL_Rect r = to_rect(region);
    SDL_SetRenderTarget(ren, canvas_target());
    if (!own_base_copy(region)) {
        SDL_RenderSetLogicalSize(ren, 0, 0);
        SDL_RenderCopy(ren, s.base, &r, &r);
    }
    SDL_RenderSetLogicalSize(ren, LOGICAL_W, LOGICAL_H);
    // At a scale of 1 Logical units are pixels less the viewport's corner.
    const SDL_Rect cut = {r.x - s.vx, r.y - s.vy, r.w, r.h};
    s.in_place = &region;
    s.inexact = false;
    *drawn = 0;
    for (int i = base; i < n && !s.inexact; ++i) {
        const DrawCommand& c = list[i];
        if (!touches(c.bounds, region)) continue;
        SDL_Rect clip = cut;
        if (c.clipped && !SDL_IntersectRect(&c.clip, &cut, &clip)) continue;
        set_clip(&clip);
        draw_command(c, &region);
        ++*drawn;
    }
    s.in_place = nullptr;
    set_clip(nullptr);
    return !s.inexact;
}

Regions g_shown;   // the regions the last frame drew again

// The Logical screen's viewport in whole pixels on a target of w x h, worked
// out as SDL letterboxes it (the bars split evenly, the picture's size cut to
// whole pixels), and checked against what SDL reports of it in Logical units
// and against its scale. False when they disagree: the viewport's pixels
// are not known for certain.
bool pixel_viewport(int w, int h, const SDL_Rect& reported, SDL_Rect* out) {
    const ListState& s = g_list;
    const float want = (float)LOGICAL_W / LOGICAL_H, real = (float)w / h;
    float scale;
    if (std::fabs(want - real) < 0.0001f) {
        scale = (float)w / LOGICAL_W;
        *out = {0, 0, w, h};
    } else if (want > real) {
        scale = (float)w / LOGICAL_W;
        const int vh = (int)std::floor(LOGICAL_H * scale);
        *out = {0, (h - vh) / 2, w, vh};
    } else {
        scale = (float)h / LOGICAL_H;
        const int vw = (int)std::floor(LOGICAL_W * scale);
        *out = {(w - vw) / 2, 0, vw, h};
    }
    return scale == s.sx && scale == s.sy && reported.x == (int)(out->x / s.sx) &&
           reported.y == (int)(out->y / s.sy) && reported.w == (int)(out->w / s.sx) &&
           reported.h == (int)(out->h / s.sy);
}

void free_textures() {
    if (g_list.canvas) SDL_DestroyTexture(g_list.canvas);
    if (g_list.scratch) SDL_DestroyTexture(g_list.scratch);
    if (g_list.base) SDL_DestroyTexture(g_list.base);
    if (g_list.prescaled) SDL_DestroyTexture(g_list.prescaled);
    if (g_list.turn) SDL_DestroyTexture(g_list.turn);
    g_list.canvas = g_list.scratch = g_list.base = g_list.prescaled = g_list.turn = nullptr;
    g_list.turn_w = g_list.turn_h = 0;
    g_list.surface_window = nullptr;
    g_list.prescaled_texture = nullptr;
    g_list.base_count = -1;
    free_kept_copies();
    free_fade_pixels();
    free_base_pixels();
    SDL_free(g_turn_blend.pixels);
    g_turn_blend.pixels = nullptr;
    g_turn_blend.size = 0;
}

}  // namespace

namespace {

// A copy with an integer destination (null: the whole Logical screen),
// recorded or drawn at once; a backdrop may be faded in two steps.
void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst, bool backdrop) {
    if (!recording()) {
        if (!backdrop || !draw_backdrop_faded(texture, *dst, false)) SDL_RenderCopy(renderer(), texture, src, dst);
        return;
    }
    DrawCommand* c = next_command();
    if (!c) return copy(texture, src, dst, backdrop);
    if (!take_texture(c, texture)) {
        --g_list.count[g_list.current];
        return;
    }
    c->kind = CMD_COPY;
    if (src) c->has_src = 1, c->src = *src;
    if (dst) c->has_dst = 1, c->rect = *dst;
    c->backdrop = backdrop;
    if (backdrop && c->a < 255) g_list.fading = true;
    SDL_Rect d = dst ? *dst : SDL_Rect{0, 0, LOGICAL_W, LOGICAL_H};
    if (!dst || c->clipped || !key_by_pixels(c, {(float)d.x, (float)d.y, (float)d.w, (float)d.h}))
        set_bounds(c, (float)d.x, (float)d.y, (float)(d.x + d.w), (float)(d.y + d.h));
}

}  // namespace

void render_copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) { copy(texture, src, dst, false); }

void render_copy_backdrop(SDL_Texture* texture, const SDL_Rect& dst) { copy(texture, nullptr, &dst, true); }

void render_copy_f(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst) {
    if (!recording()) {
        SDL_RenderCopyF(renderer(), texture, src, dst);
        return;
    }
    DrawCommand* c = next_command();
    if (!c) return render_copy_f(texture, src, dst);
    if (!take_texture(c, texture)) {
        --g_list.count[g_list.current];
        return;
    }
    c->kind = CMD_COPY_F;
    if (src) c->has_src = 1, c->src = *src;
    c->has_dst = 1;
    c->dst = *dst;
    if (c->clipped || !key_by_pixels(c, *dst)) set_bounds(c, *dst);
}

void render_copy_ex(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                    SDL_RendererFlip flip) {
    if (!recording()) {
        SDL_RenderCopyExF(renderer(), texture, src, dst, angle, nullptr, flip);
        return;
    }
    DrawCommand* c = next_command();
    if (!c) return render_copy_ex(texture, src, dst, angle, flip);
    if (!take_texture(c, texture)) {
        --g_list.count[g_list.current];
        return;
    }
    c->kind = CMD_COPY_EX;
    if (src) c->has_src = 1, c->src = *src;
    c->has_dst = 1;
    c->dst = *dst;
    c->angle = angle;
    c->flip = (uint8_t)flip;
    if (!c->clipped && key_by_pixels(c, *dst)) {
        // bounds set from its pixels
    } else if (angle == 0.0) {
        set_bounds(c, *dst);
    } else {
        // Turned about its centre: within the circle through its corners.
        float cx = dst->x + dst->w / 2, cy = dst->y + dst->h / 2;
        float half = 0.7072f * std::max(dst->w, dst->h);
        set_bounds(c, cx - half, cy - half, cx + half, cy + half);
    }
}

void render_fill(const SDL_Rect& rect, uint32_t colour) {
    const uint8_t r = colour & 255, g = (colour >> 8) & 255, b = (colour >> 16) & 255, a = colour >> 24;
    if (!recording()) {
        draw_fill(rect, r, g, b, a);
        return;
    }
    DrawCommand* c = next_command();
    if (!c) return render_fill(rect, colour);
    c->kind = CMD_FILL;
    c->rect = rect;
    c->r = r, c->g = g, c->b = b, c->a = a;
    set_bounds(c, (float)rect.x, (float)rect.y, (float)(rect.x + rect.w), (float)(rect.y + rect.h));
}

void render_quad(SDL_Texture* texture, const SDL_Vertex vertices[4]) {
    if (!recording()) {
        SDL_RenderGeometry(renderer(), texture, vertices, 4, QUAD_INDICES, 6);
        return;
    }
    DrawCommand* c = next_command();
    if (!c) return render_quad(texture, vertices);
    if (!take_texture(c, texture)) {
        --g_list.count[g_list.current];
        return;
    }
    c->kind = CMD_QUAD;
    std::memcpy(c->vertices, vertices, sizeof c->vertices);
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    set_bounds(c, x0, y0, x1, y1);
}

void render_clip(const SDL_Rect* rect) {
    g_list.clip_on = rect != nullptr;
    g_list.clip = rect ? *rect : SDL_Rect{};
    if (!recording()) set_clip(rect);
}

bool canvas_open(SDL_Renderer* ren, Uint32 pixel_format) {
    free_textures();
    g_list.renderer = ren;
    int w = 0, h = 0;
    if (!ren || SDL_GetRendererOutputSize(ren, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Window* window = software_renderer(ren) ? SDL_RenderGetWindow(ren) : nullptr;
    if (!window) g_list.canvas = SDL_CreateTexture(ren, pixel_format, SDL_TEXTUREACCESS_TARGET, w, h);
    g_list.scratch = SDL_CreateTexture(ren, pixel_format, SDL_TEXTUREACCESS_TARGET, w, h);
    g_list.base = SDL_CreateTexture(ren, pixel_format, SDL_TEXTUREACCESS_TARGET, w, h);
    if ((!window && !g_list.canvas) || !g_list.scratch || !g_list.base) {
        free_textures();
        return false;
    }
    if (g_list.canvas) SDL_SetTextureBlendMode(g_list.canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(g_list.scratch, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(g_list.base, SDL_BLENDMODE_NONE);
    g_list.w = w;
    g_list.h = h;
    g_list.surface_window = window;
    g_list.show_whole = true;
    // The scale and letterbox of the Logical screen on a target of this size.
    target(canvas_target());
    SDL_Rect viewport;
    SDL_RenderGetScale(ren, &g_list.sx, &g_list.sy);
    SDL_RenderGetViewport(ren, &viewport);
    g_list.ox = viewport.x * g_list.sx;
    g_list.oy = viewport.y * g_list.sy;
    SDL_Rect pixels;
    g_list.pixel_keys = software_renderer(ren) && pixel_viewport(w, h, viewport, &pixels);
    if (g_list.pixel_keys) {
        g_list.vx = pixels.x, g_list.vy = pixels.y, g_list.vw = pixels.w, g_list.vh = pixels.h;
        g_list.ox = (float)pixels.x;
        g_list.oy = (float)pixels.y;
    }
    g_list.kept_copies = g_list.pixel_keys && g_list.sx == 1.0f && g_list.sy == 1.0f;
    clear_target();
    SDL_SetRenderTarget(ren, nullptr);
    g_list.invalid = true;
    return true;
}

void canvas_close() {
    free_textures();
    g_list.recording = false;
    g_list.spilled = false;
    g_list.previous_valid = false;
}

bool canvas_is_open() { return is_open(); }

void canvas_invalidate() {
    g_list.invalid = true;
    g_list.show_whole = true;
    g_list.base_count = -1;
    g_list.prescaled_texture = nullptr;
    free_kept_copies();
}

void canvas_forget_kept() {
    free_kept_copies();
    if (!g_list.fading) free_fade_pixels();
}

void canvas_texture_made(SDL_Texture* texture) {
    const ListState& s = g_list;
    if (!texture) return;
    bool known = texture == s.prescaled_texture;
    for (int l = 0; l < 2 && !known; ++l)
        for (int i = 0; i < s.count[l] && !known; ++i) known = g_commands[l][i].texture == texture;
    for (int i = 0; i < s.base_count && !known; ++i) known = g_base[i].texture == texture;
    for (const KeptCopy& k : g_kept) known = known || k.source == texture;
    if (known) canvas_invalidate();
}

void frame_begin() {
    if (!is_open()) return;
    g_list.recording = true;
    g_list.spilled = false;
    g_list.clip_on = false;
    g_list.fading = false;
    g_list.current ^= 1;
    g_list.count[g_list.current] = 0;
}

bool frame_end() {
    if (!g_list.recording) return false;
    ListState& s = g_list;
    s.recording = false;
    s.frame++;
    const int cur = s.current, old = cur ^ 1;
    const DrawCommand* list = g_commands[cur];
    const int n = s.count[cur];
    FrameReport& rep = s.report;
    rep = FrameReport{n, 0, false, true, {0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g_fade.unfaded = s.fading ? 0 : g_fade.unfaded + 1;
    if (g_fade.unfaded > FADE_PIXELS_KEPT_FRAMES && g_fade.prescaled) free_fade_pixels();
    if (!s.fading && s.prescaled) {
        SDL_DestroyTexture(s.prescaled);
        s.prescaled = nullptr;
        s.prescaled_texture = nullptr;
    }
    if (s.spilled) {
        set_clip(nullptr);
        SDL_SetRenderTarget(renderer(), nullptr);
        s.spilled = false;
        s.previous_valid = false;
        rep.full = true;
        rep.region = {0, 0, s.w, s.h};
        s.show_whole = true;
        return true;
    }
    const bool full = s.invalid || !s.previous_valid;
    Regions regions;
    if (!full) {
        regions = changed_regions(g_commands[old], s.count[old], list, n);
        if (regions.n == 0) {
            rep.changed = false;
            return false;
        }
    }
    Box all = {0, 0, 0, 0};
    if (full) {
        target(canvas_target());
        clear_target();
        draw_all(list, n);
        rep.drawn = n;
        rep.full = true;
        all = {0, 0, s.w, s.h};
    } else {
        const int base = update_base(list, n, g_commands[old], s.count[old]);
        for (int i = 0; i < regions.n; ++i) {
            // A region over all of the Logical screen is drawn as the whole
            // canvas (the bars beside it hold nothing but black).
            const Box screen = {s.vx, s.vy, s.vx + s.vw, s.vy + s.vh};
            if (s.pixel_keys && inside(screen, regions.r[i])) regions.r[i] = {0, 0, s.w, s.h};
            int drawn = 0;
            if (!s.kept_copies || !redraw_in_place(list, n, base, regions.r[i], &drawn)) {
                drawn = redraw_region(list, n, base, regions.r[i]);
            }
            rep.drawn += drawn;
            add(all, regions.r[i]);
        }
        // Kept until shown, should a frame go unshown.
        for (int i = 0; i < regions.n; ++i) add_region(g_shown, regions.r[i]);
    }
    if (full) s.show_whole = true;
    // Back on the window, with its Logical screen (drawing in place on the
    // window's surface may have left the target and its scale as they were).
    SDL_SetRenderTarget(renderer(), nullptr);
    SDL_RenderSetLogicalSize(renderer(), LOGICAL_W, LOGICAL_H);
    rep.region = to_rect(all);
    s.invalid = false;
    s.previous_valid = true;
    return true;
}

void canvas_present() {
    ListState& s = g_list;
    if (!is_open()) return;
    SDL_Renderer* ren = renderer();
    if (s.surface_window) {
        // The frame is on the window's surface already: only its changed
        // regions are shown, while the window and its surface agree in size
        // with the canvas (a window resized since it was made is shown
        // whole, until the new size's canvas is open).
        SDL_RenderFlush(ren);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(s.surface_window, &ww, &wh);
        SDL_Surface* surface = s.show_whole ? nullptr : SDL_GetWindowSurface(s.surface_window);
        if (surface && ww == s.w && wh == s.h && surface->w == s.w && surface->h == s.h) {
            SDL_Rect rects[REGIONS_MAX];
            for (int i = 0; i < g_shown.n; ++i) rects[i] = to_rect(g_shown.r[i]);
            SDL_UpdateWindowSurfaceRects(s.surface_window, rects, g_shown.n);
        } else {
            SDL_RenderPresent(ren);
            s.show_whole = false;
        }
        g_shown = Regions{};
        return;
    }
    SDL_RenderSetLogicalSize(ren, 0, 0);
    SDL_RenderCopy(ren, s.canvas, nullptr, nullptr);
    SDL_RenderPresent(ren);
    g_shown = Regions{};
    SDL_RenderSetLogicalSize(ren, LOGICAL_W, LOGICAL_H);
}

FrameReport last_frame_report() { return g_list.report; }

void set_game_renderer(SDL_Renderer* renderer) { g_list.game = renderer; }
SDL_Renderer* game_renderer() { return g_list.game; }
