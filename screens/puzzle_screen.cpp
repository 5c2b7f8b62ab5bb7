// The puzzle screen: blurred backdrop, the Board with its pieces, top bar,
// toolbar, the mascot's reactions, the celebration, and the two overlays.
#include "screens/puzzle_screen.h"

#include "draw/assets.h"
#include "draw/draw_list.h"
#include "draw/own_pictures.h"
#include "draw/places.h"
#include "puzzle/puzzle.h"
#include "text/glyphs.h"
#include "text/name_text.h"
#include "text/phrases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

bool g_reference_frames = false;

constexpr uint32_t WHITE = rgba(255, 255, 255, 255);
constexpr uint32_t GOLD = rgba(255, 226, 120, 255);
constexpr uint32_t PALE = rgba(230, 236, 255, 255);
constexpr int COMPLETION_PANEL_TICKS = 31;   // the completion panel shows from this tick on
constexpr int PAUSE_BAND_Y = 300, PAUSE_BAND_H = 104;
// The command buttons' labels, in the toolbar's order.
constexpr Phrase BUTTON_LABELS[COMMAND_BUTTONS] = {PHRASE_MAP, PHRASE_PICTURE, PHRASE_EDGES, PHRASE_HINT,
                                                   PHRASE_SHUFFLE};
constexpr SDL_FRect BOARD = {BOARD_X, BOARD_Y, BOARD_W, BOARD_H};
// The Board in whole Logical units, for fills and clipping.
constexpr SDL_Rect BOARD_RECT = {(int)BOARD_X, (int)BOARD_Y, (int)BOARD_W, (int)BOARD_H};
constexpr unsigned char CONFETTI[5][3] = {
    {200, 30, 45}, {255, 255, 255}, {230, 190, 90}, {200, 30, 45}, {255, 255, 255}};

SDL_FRect piece_rect(const Piece& p, float dx = 0, float dy = 0) {
    return {p.x + BOARD_SCALE * p.mask_x + dx, p.y + BOARD_SCALE * p.mask_y + dy, BOARD_SCALE * p.mask_w,
            BOARD_SCALE * p.mask_h};
}

void copy_piece(const Piece& p, Uint8 r, Uint8 g, Uint8 b, Uint8 alpha, float dx = 0, float dy = 0) {
    if (!p.texture) return;
    SDL_FRect dst = piece_rect(p, dx, dy);
    SDL_SetTextureColorMod(p.texture, r, g, b);
    SDL_SetTextureAlphaMod(p.texture, alpha);
    render_copy_f(p.texture, nullptr, &dst);
}

void copy_picture(SDL_Texture* picture, int alpha) {
    if (!picture) return;
    SDL_SetTextureAlphaMod(picture, (Uint8)alpha);
    render_copy_f(picture, nullptr, &BOARD);
    SDL_SetTextureAlphaMod(picture, 255);
}

// A hop of height a at phase p (0 to 1): crouch near the ground, jump near
// the top, otherwise cheering up while rising and half-up while falling.
void hop(MascotPose& pose, float a, float low, float high, float p) {
    pose.hop = std::sin(3.14159f * p) * a;
    pose.cell = pose.hop < low ? 9 : pose.hop > high ? 10 : (p < 0.5f ? 3 : 2);
}

void draw_board(const Puzzle& z) {
    const SDL_Rect& b = BOARD_RECT;
    fill_rect(b.x - 8, b.y - 8, b.w + 16, b.h + 16, rgba(120, 80, 40, 255));   // outer frame
    fill_rect(b.x - 5, b.y - 5, b.w + 10, b.h + 10, rgba(200, 160, 100, 255));  // inner frame
    fill_rect(b.x, b.y, b.w, b.h, rgba(30, 36, 34, 255));
    for (int i = 1; i < z.columns; ++i)
        fill_rect(b.x + (int)(i * z.cell_w * BOARD_SCALE), b.y, 1, b.h, rgba(255, 255, 255, 14));
    for (int i = 1; i < z.rows; ++i)
        fill_rect(b.x, b.y + (int)(i * z.cell_h * BOARD_SCALE), b.w, 1, rgba(255, 255, 255, 14));
}

// A loose piece with its shadow, faded while edges-only hides it, with the
// hint's glow under it when it is the hinted piece.
void draw_loose_piece(const Puzzle& z, int i) {
    const Piece& p = z.pieces[i];
    if (p.placed) return;
    int alpha = (z.edges_only && !p.edge) ? 50 : 255;
    if (i == z.hint_piece)
        draw_glow(rgba(255, 230, 140, (int)(std::sin(z.elapsed_ticks * 0.2f) * 100 + 120)),
                  p.x + z.cell_w * BOARD_SCALE * 0.5f, p.y + z.cell_h * BOARD_SCALE * 0.5f,
                  z.cell_w * BOARD_SCALE * 2.2f);
    copy_piece(p, 0, 0, 0, (Uint8)(alpha * 90 / 255), 2.5f, 3.5f);
    copy_piece(p, 255, 255, 255, (Uint8)alpha);
}

void draw_pieces(const Puzzle& z) {
    for (int k = 0; k < z.piece_count; ++k) {
        const Piece& p = z.pieces[z.stacking[k]];
        if (p.placed) copy_piece(p, 255, 255, 255, 255);
    }
    if (z.hint_piece >= 0 && z.hint_piece < z.piece_count) {
        const Piece& h = z.pieces[z.hint_piece];
        float s = std::sin(z.elapsed_ticks * 0.2f);
        fill_rect((int)(h.col * z.cell_w * BOARD_SCALE + BOARD_X), (int)(h.row * z.cell_h * BOARD_SCALE + BOARD_Y),
                  (int)(z.cell_w * BOARD_SCALE), (int)(z.cell_h * BOARD_SCALE),
                  rgba(255, 230, 120, (int)((s * 0.5f + 0.5f) * 80 + 60)));
    }
    // While a hint lasts its group lies over every other loose piece, and
    // only a group in the hand over it; otherwise the stacking order alone.
    const int hinted = z.hint_piece >= 0 && z.hint_piece < z.piece_count ? z.pieces[z.hint_piece].group : -1;
    const int held = hinted >= 0 && z.dragged_group != hinted ? z.dragged_group : -1;
    for (int k = 0; k < z.piece_count; ++k) {
        const int g = z.pieces[z.stacking[k]].group;
        if (hinted < 0 || (g != hinted && g != held)) draw_loose_piece(z, z.stacking[k]);
    }
    for (int top : {hinted, held})
        for (int k = 0; top >= 0 && k < z.piece_count; ++k)
            if (z.pieces[z.stacking[k]].group == top) draw_loose_piece(z, z.stacking[k]);
}

void draw_completion_picture(const Puzzle& z, int t) {
    copy_picture(place_picture_texture(z.place), t < 60 ? (int)(t / 60.0f * 255) : 255);
    if (t > 139) return;
    float x = (t * 800) / 140.0f + 100;
    SDL_Rect clip = BOARD_RECT;
    render_clip(&clip);
    for (int k = 0; k < 6; ++k)
        draw_thick_line(rgba(255, 255, 255, 40 - 6 * k), x + 10 * k - 120, BOARD_Y + BOARD_H + 20,
                        x + 10 * k + 60, BOARD_Y - 20, 8);
    render_clip(nullptr);
}

// The place name ends this far before the progress text or bar.
constexpr float NAME_GAP = 12.0f;
// The name's largest scale, which keeps its descenders inside the bar, and
// the middle of the bar it is centred on.
constexpr float NAME_SCALE = 0.85f;
constexpr float NAME_MIDDLE = 30.0f;
constexpr float LARGE_CELL = 47.0f;

void draw_top_bar(const Puzzle& z) {
    const char* placed = format_number(z.placed_count);
    const char* count = format_number(z.piece_count);
    // The progress text is centred on 680; the name shrinks to end before it.
    const char* args[2] = {placed, count};
    PhraseItem items[MAX_PHRASE_ITEMS];
    float progress = 0, ps = 1;
    layout_phrase(PHRASE_PIECES_IN_PLACE, 0, args, 2, items, &progress, &ps);
    const float progress_left = std::min(680.0f - std::min(progress, 968.0f) * 0.5f, 600.0f);
    const float room = progress_left - NAME_GAP - 20.0f;
    if (is_own_place(z.place)) {
        // An own picture is called by its position among the kept ones.
        draw_phrase_fit(PHRASE_YOUR_PICTURE, 20, 14, 0, 0, rgba(255, 242, 215, 255), (int)room,
                        format_number(own_picture_ordinal(own_slot(z.place))));
    } else {
        const char* name = place_info(z.place).name;
        const int name_w = measure_text(name, 1);
        const float s = name_w > 0 ? std::min(NAME_SCALE, room / name_w) : NAME_SCALE;
        draw_text_scaled(name, 1, 0, rgba(255, 242, 215, 255), 20, NAME_MIDDLE - 0.5f * LARGE_CELL * s, s);
    }
    draw_phrase(PHRASE_PIECES_IN_PLACE, 680, 6, 0, 1, PALE, placed, count);
    char time[32];
    format_ticks(z.completed ? z.finish_ticks : z.elapsed_ticks, time, sizeof time);
    draw_text_scaled(time, 0, 2, WHITE, 975, 18, 1.45f);
    // The label above the time, small enough that tall scripts clear it.
    draw_phrase_scaled(PHRASE_TIME, 975, 2, 2, PALE, 120, 0.85f);
    // The progress bar under the progress text, clear of its descenders.
    fill_rect(600, 42, 160, 10, rgba(40, 50, 60, 255));
    // An empty bar draws nothing in the window: the software renderer would
    // show a zero width as a line one pixel wide. The test run's frames keep
    // that line, so they stay comparable with every earlier run.
    const int filled = (int)(z.placed_count * 160.0 / std::max(z.piece_count, 1));
    if (filled > 0 || g_reference_frames) fill_rect(600, 42, filled, 10, rgba(230, 190, 90, 255));
}

constexpr int TOOLBAR_HEIGHT = TOOLBAR_BOTTOM - TOOLBAR_TOP + 1;

bool pointer_over(const Puzzle& z, const ToolbarButton& b) {
    return z.pointer_x >= b.left && z.pointer_x <= b.right && z.pointer_y >= TOOLBAR_TOP &&
           z.pointer_y <= TOOLBAR_BOTTOM;
}

// A button's gold frame and its face, which covers exactly the columns and
// rows that take its presses.
void draw_button_face(const ToolbarButton& b, uint32_t face) {
    fill_rect(b.left - 2, TOOLBAR_TOP - 2, b.right - b.left + 5, TOOLBAR_HEIGHT + 4, rgba(230, 190, 100, 230));
    fill_rect(b.left, TOOLBAR_TOP, b.right - b.left + 1, TOOLBAR_HEIGHT, face);
}

// The sort button: six small pieces in two tidy rows; on hover, its name
// and key in a label above it.
void draw_sort_button(const Puzzle& z) {
    const ToolbarButton& b = TOOLBAR[SORT_BUTTON];
    const bool hover = pointer_over(z, b);
    draw_button_face(b, hover ? rgba(50, 70, 90, 240) : rgba(20, 30, 44, 230));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            fill_rect(b.left + 10 + 12 * col, TOOLBAR_TOP + 8 + 12 * row, 9, 9,
                      row == 0 ? rgba(230, 190, 90, 255) : WHITE);
    if (!hover) return;
    PhraseItem items[MAX_PHRASE_ITEMS];
    float w = 0, ps = 1;
    if (layout_phrase(PHRASE_SORT_KEY, 0, nullptr, 0, items, &w, &ps) <= 0 || w <= 0) return;
    const int width = (int)std::min(w, 400.0f);
    const int right = b.right + 2, left = right - width - 20;
    fill_rect(left - 2, 646, width + 24, 36, rgba(230, 190, 100, 240));
    fill_rect(left, 648, width + 20, 32, rgba(20, 30, 44, 245));
    draw_phrase_fit(PHRASE_SORT_KEY, right - 10, 652, 0, 2, WHITE, 400);
}

void draw_toolbar(const Puzzle& z, bool paused) {
    for (int k = 0; k < COMMAND_BUTTONS; ++k) {
        const ToolbarButton& b = TOOLBAR[k];
        bool active = (k == 1 && z.show_picture) || (k == 2 && z.edges_only);
        bool hover = pointer_over(z, b);
        draw_button_face(b, active ? rgba(150, 60, 40, 240) : hover ? rgba(50, 70, 90, 240) : rgba(20, 30, 44, 230));
        const int middle = (b.left + b.right + 1) / 2;
        draw_phrase_fit(BUTTON_LABELS[k], middle, TOOLBAR_TOP + 7, 0, 1, active ? rgba(255, 226, 120, 255) : WHITE,
                        b.right - b.left - 11);
    }
    draw_sort_button(z);
    // While paused the bar takes no presses, and looks it.
    const int shade_left = TOOLBAR[0].left - 4, shade_right = TOOLBAR[TOOLBAR_BUTTONS - 1].right + 4;
    if (paused) fill_rect(shade_left, TOOLBAR_TOP - 4, shade_right - shade_left, TOOLBAR_HEIGHT + 8, rgba(8, 12, 20, 170));
}

void draw_completion_panel(const Puzzle& z, int t) {
    if (t < COMPLETION_PANEL_TICKS) return;
    draw_panel(526, z.record_state == RECORD_ENTERED ? 166 : 150);
    draw_phrase(PHRASE_PUZZLE_COMPLETE, 500, 538, 1, 1, GOLD);
    char time[32];
    format_ticks(z.finish_ticks, time, sizeof time);
    draw_phrase(PHRASE_TIME_TAKEN, 500, 592, 0, 1, WHITE, time);
    // The way back blinks midway between the time and the panel's lower
    // edge, clear of the edge also in the tall scripts.
    if (z.record_state == RECORD_NONE && (t / 30) % 2 == 1) draw_phrase(PHRASE_BACK_TO_MAP, 500, 636, 0, 1, rgba(255, 242, 215, 255));
}

void draw_confetti(const Puzzle& z) {
    for (const Particle& p : z.particles) {
        if (p.life <= 0) continue;
        const unsigned char* c = CONFETTI[((unsigned)p.kind) % 5];
        int alpha = p.life < 30 ? 8 * p.life : 255;
        float half = std::fabs(std::cos(p.phase)) * 5 + 1.5f;
        draw_thick_line(rgba(c[0], c[1], c[2], alpha), p.x - half, p.y, p.x + half, p.y + 1, 4);
    }
}

}  // namespace

bool puzzle_at_rest(const Puzzle& z) {
    if (z.completed || z.dragged_group >= 0 || z.auto_carrying || z.hint_piece >= 0) return false;
    if (z.hop_countdown > 0 || z.cheer_countdown > 0 || z.shake_countdown > 0 || z.hint_countdown > 0) return false;
    for (const Particle& q : z.particles)
        if (q.life > 0) return false;
    return true;
}

MascotPose puzzle_mascot_pose(const Puzzle& z) {
    MascotPose pose = {0, MASCOT_HOME_SIZE, 0, 0, MASCOT_HOME_X, MASCOT_FEET_Y, true};
    const int t = z.elapsed_ticks;
    if (z.completed && t <= 33) {
        // The leap from the corner to the left of the Board.
        float o = t < 4 ? 0.0f : (t - 4) / 30.0f;
        pose.x = 936 - 836 * o;
        pose.feet = 732 - 200 * o;
        pose.size = 150 + 80 * o;
        pose.angle = (o - 0.5f) * -24;
        if (t < 4) {
            pose.hop = std::sin(3.14159f * o) * 160;
            pose.cell = 9;
        } else {
            hop(pose, 160, 28.8f, 128, o);
        }
    } else if (z.completed) {
        // The celebration: a crouch, then a hop, every 40 ticks.
        pose.x = 100;
        pose.feet = 532;
        pose.size = 230;
        pose.angle = std::sin(t * 0.157f) * 6;
        float q = (t % 40) / 40.0f;
        if (q < 0.15f)
            pose.cell = 9;
        else
            hop(pose, 76, 13.68f, 60.8f, (q - 0.15f) / 0.85f);
    } else if (z.cheer_countdown > 0) {
        int r = z.cheer_countdown % 40;
        if (r == 0) {
            pose.cell = 9;
            pose.shadow = false;
        } else {
            hop(pose, 40, 7.2f, 32, 1 - r / 40.0f);
        }
    } else if (z.hint_countdown > 0) {
        pose.cell = 4;
        pose.shadow = false;
    } else if (z.hop_countdown > 0) {
        hop(pose, 20, 3.6f, 16, 1 - z.hop_countdown / 22.0f);
    } else {
        pose.cell = (z.elapsed_ticks % 260) < 8 ? 1 : 0;
        pose.hop = std::fabs(std::sin(z.elapsed_ticks * 0.05f)) * 2.5f;
        if (z.dragged_group != -1) pose.angle = std::clamp((z.pointer_x - 936) * 0.012f, -9.0f, 9.0f);
        if (z.shake_countdown > 0) pose.angle += std::sin(z.shake_countdown * 0.8f) * 6;
    }
    return pose;
}

void draw_puzzle_mascot() {
    const Puzzle& z = current_puzzle();
    MascotPose pose = puzzle_mascot_pose(z);
    const int t = z.elapsed_ticks;
    if (z.completed && t >= 35 && t % 40 == 6) emit_particles(12, pose.x, pose.feet - 0.8f * pose.size, 5);
    if (pose.shadow && pose.hop > 4)
        draw_thick_line(rgba(0, 0, 0, (int)std::max(90 - 0.6f * pose.hop, 20.0f)), pose.x - 0.22f * pose.size,
                        pose.feet - 6, pose.x + 0.22f * pose.size, pose.feet - 6, 8);
    draw_sprite_rotated(pose.cell, 255, pose.x, pose.feet - 0.48f * pose.size - pose.hop, pose.size, pose.angle);
}

void draw_puzzle_screen(bool paused) {
    const Puzzle& z = current_puzzle();
    if (SDL_Texture* backdrop = place_reduced_texture(z.place)) {
        SDL_Rect screen = {0, 0, 1000, 736};
        SDL_SetTextureColorMod(backdrop, 60, 70, 60);
        render_copy(backdrop, nullptr, &screen);
        SDL_SetTextureColorMod(backdrop, 255, 255, 255);
    }
    fill_rect(0, 0, 1000, 56, rgba(10, 18, 26, 200));
    // While paused the board and the pieces stay hidden under the pause
    // band, so a stopped clock gives no time to study them.
    const bool hidden = paused;
    if (!hidden) draw_board(z);
    if (!z.completed) {
        if (z.show_picture && !hidden) copy_picture(place_picture_texture(z.place), 70);
        draw_puzzle_mascot();
    }
    if (!hidden) draw_pieces(z);
    if (z.completed && !hidden) draw_completion_picture(z, z.elapsed_ticks);
    draw_top_bar(z);
    if (!z.completed) draw_toolbar(z, paused);
    if (z.completed) {
        draw_completion_panel(z, z.elapsed_ticks);
        draw_puzzle_mascot();
    }
    draw_confetti(z);
}

void draw_reference_frames(bool on) { g_reference_frames = on; }
bool drawing_reference_frames() { return g_reference_frames; }

namespace {

// The name being typed, the input method's composition (gold, underlined:
// not yet confirmed) and the cursor, in reading order across the name box,
// scaled down together when they are wider than it.
void draw_typed_name(const char* name, const char* composing, const char* cursor) {
    constexpr int BOX_LEFT = 344, BOX_WIDTH = 312, TEXT_TOP = 658, SHOWN = 28, UNDERLINE = 25;
    const bool backwards = name_right_to_left(name[0] ? name : composing);
    const char* pieces[3] = {name, composing, cursor};
    if (backwards) std::swap(pieces[0], pieces[2]);
    int widths[3], total = 5;
    for (int i = 0; i < 3; ++i) {
        widths[i] = measure_name(pieces[i], 0);
        total += widths[i] - 5;
    }
    const float s = total > BOX_WIDTH ? (float)BOX_WIDTH / (float)total : 1.0f;
    float x = BOX_LEFT + 0.5f * ((float)BOX_WIDTH - (float)total * s);
    const float y = TEXT_TOP + (1.0f - s) * SHOWN * 0.5f;
    for (int i = 0; i < 3; ++i) {
        const bool unconfirmed = pieces[i] == composing;
        if (pieces[i][0]) draw_name_scaled(pieces[i], 0, 0, unconfirmed ? GOLD : WHITE, x, y, s);
        if (unconfirmed && composing[0])
            fill_rect((int)(x + 4 * s), (int)(y + UNDERLINE * s), (int)((widths[i] - 8) * s), 2, GOLD);
        x += (float)(widths[i] - 5) * s;
    }
}

}  // namespace

void draw_name_entry_overlay(int rank, const char* name, const char* composing, int ticks) {
    // Name entry belongs to the completion panel and appears with it.
    if (current_puzzle().elapsed_ticks < COMPLETION_PANEL_TICKS) return;
    draw_phrase_fit(PHRASE_TYPE_YOUR_NAME, 500, 620, 0, 1, rgba(255, 222, 120, 255), 820, format_number(rank + 1));
    // The input box sits low enough for the prompt's descenders.
    fill_rect(340, 654, 320, 34, rgba(230, 190, 110, 230));
    fill_rect(342, 656, 316, 30, rgba(8, 14, 28, 255));
    const char* cursor = (ticks / 20) % 2 == 1 ? "_" : " ";
    if (!composing[0] && text_in_atlas(name)) {
        char text[24];
        std::snprintf(text, sizeof text, "%s%s", name, cursor);
        draw_text(text, 500, 658, 0, 1, WHITE);
        return;
    }
    draw_typed_name(name, composing, cursor);
}

// The pause band's height, and how far its hint is moved down: a script
// with a tall line has a taller hint, and the band grows to hold it.
int pause_band_height(float* hint_drop) {
    float above = 0, below = 0;
    phrase_overhang(PHRASE_PRESS_P_TO_GO_ON, 0, &above, &below);
    *hint_drop = above;
    return PAUSE_BAND_H + (int)std::ceil(above + below);
}

bool in_pause_band(int, int y) {
    float drop;
    return y >= PAUSE_BAND_Y && y < PAUSE_BAND_Y + pause_band_height(&drop);
}

void draw_pause_overlay() {
    // Deep enough for both lines in every script, the hint clear of the
    // headline and of the band's lower edge.
    float drop;
    draw_panel(PAUSE_BAND_Y, pause_band_height(&drop));
    draw_phrase(PHRASE_PAUSED, 500, 312, 1, 1, WHITE);
    draw_phrase_fit(PHRASE_PRESS_P_TO_GO_ON, 500, 366 + (int)std::ceil(drop), 0, 1, PALE, 960);
}
