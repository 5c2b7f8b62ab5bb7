// The puzzle being played: grid, pieces, groups, stacking, clocks,
// particles; its setup, pointer handling, commands, ticks and the
// automatic player.
#pragma once

#include <SDL.h>

// The piece counts a player chooses from, in the order the map's tabs and
// the best times use them.
constexpr int COUNT_CHOICES = 5;
constexpr int PIECE_COUNTS[COUNT_CHOICES] = {12, 24, 48, 96, 150};
constexpr int MAX_PIECES = PIECE_COUNTS[COUNT_CHOICES - 1];
constexpr int MAX_PARTICLES = 260;
constexpr int MAX_EDGE_POINTS = 200;
constexpr int MAX_OUTLINE_POINTS = 800;
constexpr float BOARD_X = 200.0f;
constexpr float BOARD_Y = 104.0f;
constexpr float BOARD_SCALE = 0.625f;   // Logical units per picture pixel
constexpr int PICTURE_W = 960;
constexpr int PICTURE_H = 640;
// The Board: the whole picture laid out at BOARD_SCALE from (BOARD_X, BOARD_Y).
constexpr float BOARD_W = PICTURE_W * BOARD_SCALE;  // 600
constexpr float BOARD_H = PICTURE_H * BOARD_SCALE;  // 400

// Pibo stands in the bottom-right corner while a puzzle is played, drawn
// over the pieces: his feet at (MASCOT_HOME_X, MASCOT_FEET_Y), his picture
// MASCOT_HOME_SIZE high. The sort keeps pieces out of the box he covers,
// leaning included (from MASCOT_CORNER_LEFT and MASCOT_CORNER_TOP to the
// play area's right and bottom), so none lies hidden behind him.
constexpr float MASCOT_HOME_X = 936.0f;
constexpr float MASCOT_FEET_Y = 732.0f;
constexpr float MASCOT_HOME_SIZE = 150.0f;
constexpr int MASCOT_CORNER_LEFT = 879, MASCOT_CORNER_TOP = 585;

// The toolbar along the bottom: the five command buttons, then the small
// sort button right of them and left of the mascot. A button
// takes presses from its left to its right column and from TOOLBAR_TOP to
// TOOLBAR_BOTTOM, both inclusive; the drawing and the automatic player's
// presses read the same table.
struct ToolbarButton { int left, right; };
constexpr int COMMAND_BUTTONS = 5;
constexpr int SORT_BUTTON = COMMAND_BUTTONS;
constexpr int TOOLBAR_BUTTONS = COMMAND_BUTTONS + 1;
constexpr int TOOLBAR_TOP = 690, TOOLBAR_BOTTOM = 727;
constexpr ToolbarButton TOOLBAR[TOOLBAR_BUTTONS] = {
    {20, 165}, {176, 321}, {332, 477}, {488, 633}, {644, 789}, {798, 851}};
constexpr int SORT_BUTTON_LEFT = TOOLBAR[SORT_BUTTON].left, SORT_BUTTON_RIGHT = TOOLBAR[SORT_BUTTON].right;

struct EdgePoint { float x, y; };

// The three values the cut drew for one tabbed edge: the rand() results the
// tab size and the shift along the edge come from, and the side (+1 or -1)
// the knob points to. Kept with an unfinished puzzle to cut it again.
struct EdgeDraw { int size, side, shift; };

struct EdgePath {
    int count;                          // 2 straight, 31 with a tab
    EdgePoint points[MAX_EDGE_POINTS];  // picture pixels
    EdgeDraw draw;                      // what the tab was cut from
};

struct Piece {
    float x, y;          // Logical position of the cell's top-left corner
    int col, row;
    int group;           // group id (a piece index)
    int placed;          // 1 once locked onto the Board
    int edge;            // 1 when the cell touches the picture border
    int mask_x, mask_y;  // image offset from the cell corner, picture pixels
    int mask_w, mask_h;  // image and alpha-mask size
    unsigned char* mask;     // owned, mask_w x mask_h coverage bytes
    SDL_Texture* texture;    // owned piece image
};

struct Particle {
    float x, y, vx, vy, phase, spin;
    int kind;   // 0-4, colour on the puzzle screen
    int life;   // ticks left; free when <= 0
};

struct Puzzle {
    int place;
    int piece_count;   // 0 when no puzzle is held
    int columns, rows;
    float cell_w, cell_h;
    Piece pieces[MAX_PIECES];
    int stacking[MAX_PIECES];   // drawn first to last; last is top-most
    EdgePath horizontal[11 * 15];   // (rows + 1) lines x columns, line-major
    EdgePath vertical[10 * 16];     // rows x (columns + 1), row-major
    bool completed;
    int finish_ticks;
    int elapsed_ticks;
    int placed_count;
    int record_state;   // RECORD_ENTERED when the finishing time entered the best times
    int dragged_group = -1;  // -1 for none
    float drag_x, drag_y;
    int pointer_x, pointer_y;
    int show_picture;
    int edges_only;
    int hint_piece = -1;     // -1 for none
    int hint_expiry;
    int hint_countdown;
    int shake_countdown, cheer_countdown, hop_countdown;
    Particle particles[MAX_PARTICLES];
    int changes;          // joins, locks, drops and lay-outs since setup (or resuming)
    int moved;            // 1 once a piece was moved since setup; a resumed puzzle starts at 1
    bool auto_carrying;   // automatic player: a press picked a group
    int auto_piece;       // the piece it steers by
    int auto_steps;       // carrying moves made so far
};

// Read access to the current puzzle, for the puzzle screen and tests.
const Puzzle& current_puzzle();

#ifdef TAVLIO_TEST_SEAMS
// Test seam, only in the test build: writable access to the current puzzle,
// so tests can arrange positions, groups and timers before driving the real
// operations.
Puzzle& puzzle_for_tests();
#endif

// Columns and rows for a requested count (any other count gives 4 x 3).
void grid_for_count(int count, int* columns, int* rows);

// Builds a new puzzle of a place.
void setup_puzzle(int place, int count);
// Frees the puzzle's textures and masks; piece_count becomes 0.
void release_puzzle();

// Whether the last piece is in.
bool puzzle_completed();
int puzzle_time();     // finish_ticks once completed, else elapsed_ticks
// The place (or own picture) being puzzled.
int puzzle_place();
// Pieces of the puzzle (0 when none is set up), and those locked home.
int puzzle_piece_count();
int puzzle_placed_count();
// What the finishing time made of the best times: nothing, or an entry.
constexpr int RECORD_NONE = 0;
constexpr int RECORD_ENTERED = 2;
void set_record_state(int state);

// Writes "%d:%02d" (minutes, seconds) of a tick count; nothing for a
// negative one.
void format_ticks(int ticks, char* buffer, int size);

// What a pointer event is: the kind argument of puzzle_pointer and
// map_pointer.
enum PointerKind { POINTER_MOTION = 0, POINTER_PRESS = 1, POINTER_RELEASE = 2 };

// Pointer event on the puzzle, of a PointerKind.
// Returns 1 for the map button, 2 when a finished puzzle is clicked away.
int puzzle_pointer(int kind, int x, int y);
// Runs command k: 0 map, 1 picture, 2 edges only, 3 hint, 4 shuffle,
// 5 sort (every loose group laid out apart, edge pieces nearest the Board).
int puzzle_command(int k);
// A key on the puzzle screen (b, k, t, r, s run commands 1-5). Returns 0.
int puzzle_key(int key);
// One tick of clocks, countdowns and particles.
void puzzle_tick();
// Starts up to count particles at (x, y).
void emit_particles(int count, float x, float y, float speed);
// One move of the automatic player.
void auto_player_step();

// An unfinished puzzle as it was left: enough to cut the very same pieces
// again and lay them where they lay. Plain data, kept in "puslespil.txt".
struct KeptPiece {
    float x, y;   // Logical position of the cell's top-left corner
    int group;    // group id
    int placed;   // 1 when locked onto the Board
};

constexpr int KEPT_HORIZONTAL = 11 * 15;   // as Puzzle::horizontal
constexpr int KEPT_VERTICAL = 10 * 16;     // as Puzzle::vertical

struct KeptPuzzle {
    int place;
    int count;      // piece count; 0 marks an empty slot
    int ticks;      // the clock when it was left
    int placed;     // pieces locked onto the Board
    KeptPiece pieces[MAX_PIECES];
    int stacking[MAX_PIECES];
    EdgeDraw horizontal[KEPT_HORIZONTAL];   // tabbed edges only; indexed as in Puzzle
    EdgeDraw vertical[KEPT_VERTICAL];
};

// Highest clock a kept puzzle may carry (1000 hours).
constexpr int MAX_KEPT_TICKS = 216000000;

// Copies the current puzzle into a kept one; false when no puzzle is held or
// it is completed.
bool snapshot_puzzle(KeptPuzzle* kept);
// Whether a kept puzzle fits its piece count: a grid's count, every piece
// sane, groups whole (all placed or all loose, members at their relative
// places), placed pieces at home, not all placed, stacking a permutation,
// every tab drawn from values the cut can draw.
bool kept_puzzle_fits(const KeptPuzzle& kept);
// Builds the puzzle of a fitting kept puzzle: the same cut from its edge
// values (no random draw for cut or scatter), pieces, groups, locks and
// stacking as they were, the clock going on from its ticks, commands off;
// then a puzzle tune is chosen as at setup. Called when Pibo arrives at a
// kept count.
void resume_puzzle(const KeptPuzzle& kept);
