// Declarations shared by the puzzle module's source files (and its tests and
// benchmark). Nothing outside puzzle/, tests/ and bench/ includes this.
#pragma once

#include "puzzle/puzzle.h"

#include <cstdlib>

// Where a group the player drops, or the sort lays out, lies whole: below
// the top bar, above the toolbar's frame, inside the Logical screen.
constexpr float PLAY_AREA_LEFT = 0.0f, PLAY_AREA_TOP = 56.0f, PLAY_AREA_RIGHT = 1000.0f, PLAY_AREA_BOTTOM = 688.0f;

// The one puzzle, owned by setup.cpp.
Puzzle& puzzle_state();

// A random fraction: rand() in single precision times 2^-31.
inline float random_fraction() { return static_cast<float>(std::rand()) * 0x1p-31f; }
// rand() mod n (rand() is never negative).
inline int random_below(int n) { return std::rand() % n; }

// Index of edge path (line, column) in Puzzle::horizontal.
inline int horizontal_index(const Puzzle& p, int line, int col) { return line * p.columns + col; }
// Index of edge path (row, line) in Puzzle::vertical.
inline int vertical_index(const Puzzle& p, int row, int line) { return row * (p.columns + 1) + line; }

// Tab margin of the current grid: trunc(0.3 x the smaller cell side).
int tab_margin(const Puzzle& p);

// Fills one edge path from (x0, y0) to (x1, y1), straight or with a tab
// sized from the current grid's cells (three random draws). Setup only.
void make_edge_path(EdgePath* path, bool tab, float x0, float y0, float x1, float y1);

// The same from values drawn before (no random draw): the shape a tab cut
// from those values has. Setup (through make_edge_path) and resuming.
void shape_edge_path(EdgePath* path, bool tab, const EdgeDraw& draw, float x0, float y0, float x1, float y1);

// Grid, cell sizes and edges of a new puzzle of count pieces (setup steps 3
// to 5). With kept edge values null the edges are cut with fresh draws,
// else shaped from those values. Setup and resuming.
void cut_grid(Puzzle& p, int count, const EdgeDraw* horizontal, const EdgeDraw* vertical);

// The picture texture and every piece image from the place's picture (setup
// steps 6 to 9). Setup and resuming.
void cut_picture(Puzzle& p);

// Play state of a new puzzle (setup step 12). Setup and resuming.
void reset_play_state(Puzzle& p);

// Builds the four-edge outline of the piece at (col, row) into the shared
// outline buffer; gives the buffer and sets *count.
const EdgePoint* piece_outline(int col, int row, int* count);

// Clears, places and cuts every piece of the current grid from the picture
// (setup step 8): record, image, alpha mask, texture, stacking[i] = i.
// picture may be null (black). Expects no piece to hold a mask or texture.
void cut_pieces(const unsigned char* picture);

// Cuts one piece of the current grid again into caller buffers of
// mask_w x mask_h RGBA pixels and mask bytes, as setup does (tests); false
// when no work space could be had.
bool render_piece(const Piece& piece, const unsigned char* picture, unsigned char* pixels, unsigned char* mask);

// Destroys every piece's texture and frees its mask (release and setup).
void release_piece_images();

// Correct Logical-screen position of a piece's cell on the Board.
float correct_x(const Puzzle& p, const Piece& piece);
float correct_y(const Puzzle& p, const Piece& piece);

// Snap tolerance of the current grid, in units.
float snap_tolerance(const Puzzle& p);

// Moves group g rigidly to a random spot around the Board (three draws).
void scatter_group(int g);
// Scatters every group that has a loose piece, in group-id order.
void shuffle_groups();

// Bar button 0-4 under (x, y), or -1.
int button_at(int x, int y);
// Top-most pickable piece whose alpha mask is solid under (x, y), or -1.
int hit_piece(const Puzzle& p, int x, int y);

// puzzle_pointer with a choice: keep_in_area moves a dropped group into the
// play area. The automatic player drops without it, as it always has (a
// group it carries by another piece can end up off-screen).
int pointer_input(int kind, int x, int y, bool keep_in_area);

// Moves every piece of group g by (dx, dy).
void move_group(int g, float dx, float dy);

// Stacking order with group g's pieces last (on top), others kept in order.
void raise_group(int g);
// Stacking order with group g's pieces first (at the bottom).
void lower_group(int g);

// Whether a piece can be picked now: loose, and an edge piece while
// edges-only is on.
bool pickable(const Puzzle& p, const Piece& piece);
// Turns edges-only off when no loose edge piece is left to pick.
void settle_edges_only(Puzzle& p);

// Lays every loose group out where no loose piece covers another, edge
// groups nearest the Board, without random draws; groups that find no free
// spot stay where they are. The sort command.
void sort_groups();

// Runs the hint command (scores loose pieces, marks the best, effect 4).
void give_hint();
