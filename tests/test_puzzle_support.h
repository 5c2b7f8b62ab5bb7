// Helpers shared by the puzzle tests: a software renderer for the piece
// textures, and small ways to arrange and press pieces.
#pragma once

#include "draw/assets.h"
#include "puzzle/internal.h"

#include <SDL.h>
#include <gtest/gtest.h>

// Gives every test program a software renderer on a surface, so textures
// can be made without a display.
class SoftwareRendererEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        load_assets(renderer_);
    }
    void TearDown() override {
        release_puzzle();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

inline const ::testing::Environment* const g_renderer_environment =
    ::testing::AddGlobalTestEnvironment(new SoftwareRendererEnvironment);

// Logical position of the centre of piece i's cell.
inline int centre_x(int i) {
    const Puzzle& p = current_puzzle();
    return static_cast<int>(p.pieces[i].x + BOARD_SCALE * p.cell_w * 0.5f);
}
inline int centre_y(int i) {
    const Puzzle& p = current_puzzle();
    return static_cast<int>(p.pieces[i].y + BOARD_SCALE * p.cell_h * 0.5f);
}

// Moves group g so that piece i lies at (x, y).
inline void put_group(int i, float x, float y) {
    Puzzle& p = puzzle_for_tests();
    move_group(p.pieces[i].group, x - p.pieces[i].x, y - p.pieces[i].y);
}

// Puts piece i at its correct place plus (dx, dy), alone in its group.
inline void put_near_home(int i, float dx, float dy) {
    Puzzle& p = puzzle_for_tests();
    put_group(i, correct_x(p, p.pieces[i]) + dx, correct_y(p, p.pieces[i]) + dy);
}

// Joins the listed pieces into group g at their correct relative places,
// with piece g at (x, y).
inline void make_group(int g, std::initializer_list<int> members, float x, float y) {
    Puzzle& p = puzzle_for_tests();
    const float ox = x - correct_x(p, p.pieces[g]);
    const float oy = y - correct_y(p, p.pieces[g]);
    for (int i : members) {
        Piece& piece = p.pieces[i];
        piece.group = g;
        piece.x = correct_x(p, piece) + ox;
        piece.y = correct_y(p, piece) + oy;
    }
}

// Parks every loose piece far outside the screen, each at its own spot, so
// that only the pieces a test arranges can be hit or fit.
inline void park_all() {
    Puzzle& p = puzzle_for_tests();
    for (int i = 0; i < p.piece_count; ++i) {
        p.pieces[i].x = -5000.0f - 300.0f * static_cast<float>(i);
        p.pieces[i].y = -5000.0f;
    }
}

// Presses on the centre of piece i's cell after raising its group to the
// top; returns the puzzle_pointer result.
inline int press_piece(int i) {
    raise_group(current_puzzle().pieces[i].group);
    return puzzle_pointer(1, centre_x(i), centre_y(i));
}

inline int live_particles() {
    int n = 0;
    for (const Particle& q : current_puzzle().particles) n += q.life > 0;
    return n;
}
