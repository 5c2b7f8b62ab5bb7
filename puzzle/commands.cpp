// The five puzzle commands and their keys, the hint, the per-tick work and
// the particle pool.
#include "puzzle/internal.h"

#include "sound/effects.h"

#include <SDL.h>
#include <cmath>

namespace {

constexpr int COMMAND_MAP = 0, COMMAND_PICTURE = 1, COMMAND_EDGES = 2, COMMAND_HINT = 3, COMMAND_SHUFFLE = 4;
constexpr int COMMAND_SORT = 5;
constexpr int HINT_TICKS = 150;
constexpr int HINT_RANDOM = 4;          // score = rand() mod 4 ...
constexpr int HINT_PLACED_NEIGHBOUR = 10;
constexpr int HINT_EARLY_EDGE = 5;

constexpr int CONFETTI_EVERY = 7;
constexpr int CONFETTI_LAST_TICK = 718;
constexpr int CONFETTI_PARTICLES = 3;
constexpr float CONFETTI_Y = 50.0f, CONFETTI_SPEED = 2.5f;

constexpr float GRAVITY = 0.12f, MAX_FALL = 2.2f, DRAG = 0.985f, SWAY = 0.6f;
constexpr float FLOOR_Y = 746.0f;
constexpr int PARTICLE_KINDS = 5;
constexpr int LIFE_RANGE = 120, LIFE_MIN = 160;

constexpr int NEIGHBOUR_DC[] = {1, -1, 0, 0};
constexpr int NEIGHBOUR_DR[] = {0, 0, 1, -1};

}  // namespace

bool pickable(const Puzzle& p, const Piece& piece) { return !piece.placed && (!p.edges_only || piece.edge); }

void settle_edges_only(Puzzle& p) {
    if (!p.edges_only) return;
    for (int i = 0; i < p.piece_count; ++i)
        if (!p.pieces[i].placed && p.pieces[i].edge) return;
    p.edges_only = 0;
}

void give_hint() {
    Puzzle& p = puzzle_state();
    int best = -1, best_score = 0;
    for (int i = 0; i < p.piece_count; ++i) {
        const Piece& piece = p.pieces[i];
        if (piece.placed) continue;
        // Every loose piece draws its score, so the draws are the same
        // whatever edges-only hides; only a piece that can be picked is
        // chosen.
        int score = random_below(HINT_RANDOM);
        if (!pickable(p, piece)) continue;
        for (int d = 0; d < 4; ++d) {
            const int c = piece.col + NEIGHBOUR_DC[d], r = piece.row + NEIGHBOUR_DR[d];
            if (c < 0 || r < 0 || c >= p.columns || r >= p.rows) continue;
            if (p.pieces[r * p.columns + c].placed) score += HINT_PLACED_NEIGHBOUR;
        }
        if (piece.edge && p.placed_count == 0) score += HINT_EARLY_EDGE;
        if (best < 0 || score > best_score) {
            best = i;
            best_score = score;
        }
    }
    if (best < 0) return;
    p.hint_piece = best;
    p.hint_expiry = HINT_TICKS;
    p.hint_countdown = HINT_TICKS;
    raise_group(p.pieces[best].group);
    play_effect(EFFECT_HINT);
}

int puzzle_command(int k) {
    Puzzle& p = puzzle_state();
    switch (k) {
    case COMMAND_MAP:
        play_effect(EFFECT_BUTTON);
        return 1;
    case COMMAND_PICTURE:
        p.show_picture = !p.show_picture;
        play_effect(EFFECT_BUTTON);
        return 0;
    case COMMAND_EDGES:
        p.edges_only = !p.edges_only;
        settle_edges_only(p);
        play_effect(EFFECT_BUTTON);
        return 0;
    case COMMAND_HINT:
        give_hint();
        return 0;
    case COMMAND_SHUFFLE:
        shuffle_groups();
        p.changes++;
        p.moved = 1;
        play_effect(EFFECT_SHUFFLE);
        return 0;
    case COMMAND_SORT:
        sort_groups();
        p.changes++;
        p.moved = 1;
        play_effect(EFFECT_SHUFFLE);
        return 0;
    default:
        return 0;
    }
}

int puzzle_key(int key) {
    if (puzzle_state().completed) return 0;
    switch (key) {
    case SDLK_b: puzzle_command(COMMAND_PICTURE); break;
    case SDLK_k: puzzle_command(COMMAND_EDGES); break;
    case SDLK_t: puzzle_command(COMMAND_HINT); break;
    case SDLK_r: puzzle_command(COMMAND_SHUFFLE); break;
    case SDLK_s: puzzle_command(COMMAND_SORT); break;
    default: break;
    }
    return 0;
}

void puzzle_tick() {
    Puzzle& p = puzzle_state();
    const int prev = p.elapsed_ticks;
    p.elapsed_ticks = prev + 1;
    if (p.hop_countdown > 0) --p.hop_countdown;
    if (p.cheer_countdown > 0) --p.cheer_countdown;
    if (p.shake_countdown > 0) --p.shake_countdown;
    if (p.completed && prev <= CONFETTI_LAST_TICK && (prev + 1) % CONFETTI_EVERY == 0) {
        const float f = random_fraction();
        emit_particles(CONFETTI_PARTICLES, 40.0f + f * 920.0f, CONFETTI_Y, CONFETTI_SPEED);
    }
    for (Particle& q : p.particles) {
        if (q.life <= 0) continue;
        q.life -= 1;
        q.vy = std::fmin(q.vy + GRAVITY, MAX_FALL);
        q.vx = q.vx * DRAG;
        q.x = q.x + q.vx + SWAY * std::sin(q.phase);
        q.y = q.y + q.vy;
        q.phase = q.phase + q.spin;
        if (q.y > FLOOR_Y) q.life = 0;
    }
    if (p.hint_expiry > 0) {
        --p.hint_expiry;
    } else {
        p.hint_piece = -1;
    }
    if (p.hint_countdown > 0) --p.hint_countdown;
}

void emit_particles(int count, float x, float y, float speed) {
    Puzzle& p = puzzle_state();
    int slot = 0;
    for (int n = 0; n < count; ++n) {
        // Slots before the last one taken are all alive.
        while (slot < MAX_PARTICLES && p.particles[slot].life > 0) ++slot;
        if (slot >= MAX_PARTICLES) return;   // pool full: the rest are dropped, nothing drawn
        Particle& q = p.particles[slot];
        const float a = random_fraction() * 2.45f - 2.8f;
        const float s = (random_fraction() * 0.6f + 0.4f) * speed;
        q.phase = random_fraction() * 6.28f;
        q.spin = random_fraction() * 0.6f - 0.3f;
        q.kind = random_below(PARTICLE_KINDS);
        q.life = random_below(LIFE_RANGE) + LIFE_MIN;
        q.x = x;
        q.y = y;
        q.vx = s * std::cos(a);
        q.vy = s * std::sin(a);
    }
}
