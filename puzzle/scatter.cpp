// Scattering groups into the margins around the Board, and the shuffle.
#include "puzzle/internal.h"

namespace {

constexpr int ZONE_CHOICES = 10;   // 0-2 left strip, 3-5 right strip, 6-9 bottom band
constexpr int LEFT_ZONES = 3;
constexpr int RIGHT_ZONES = 6;

}  // namespace

void scatter_group(int g) {
    Puzzle& p = puzzle_state();
    const int zone = random_below(ZONE_CHOICES);
    const float f1 = random_fraction();
    const float f2 = random_fraction();
    const float sw = BOARD_SCALE * p.cell_w;
    const float sh = BOARD_SCALE * p.cell_h;
    float tx, ty;
    if (zone < LEFT_ZONES) {
        tx = 6.0f + f1 * (194.0f - 0.7f * sw);
        ty = 62.0f + f2 * (622.0f - sh);
    } else if (zone < RIGHT_ZONES) {
        tx = (806.0f - 0.3f * sw) + f1 * (188.0f - 0.7f * sw);
        ty = 62.0f + f2 * (622.0f - sh);
    } else {
        tx = 6.0f + f1 * (988.0f - sw);
        ty = 512.0f + f2 * (174.0f - sh);
    }
    int first = -1;
    for (int i = 0; i < p.piece_count && first < 0; ++i) {
        if (p.pieces[i].group == g) first = i;
    }
    if (first < 0) return;
    const float ox = tx - p.pieces[first].x;
    const float oy = ty - p.pieces[first].y;
    for (int i = first; i < p.piece_count; ++i) {
        Piece& piece = p.pieces[i];
        if (piece.group != g) continue;
        piece.x += ox;
        piece.y += oy;
    }
}

void shuffle_groups() {
    Puzzle& p = puzzle_state();
    for (int g = 0; g < p.piece_count; ++g) {
        bool loose = false;
        for (int i = 0; i < p.piece_count && !loose; ++i) {
            loose = p.pieces[i].group == g && !p.pieces[i].placed;
        }
        if (loose) scatter_group(g);
    }
}
