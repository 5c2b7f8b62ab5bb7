// Stand-in puzzle screen: the board frame only.
#include "screens/puzzle_screen.h"
#include "screens/assets.h"

void draw_puzzle_screen() {
    fill_rect(192, 96, 616, 416, rgba(120, 80, 40, 255));
    fill_rect(200, 104, 600, 400, rgba(30, 36, 34, 255));
}
void draw_puzzle_mascot() {}
void draw_name_entry_overlay() {}
void draw_pause_overlay() { draw_panel(300, 80); }
