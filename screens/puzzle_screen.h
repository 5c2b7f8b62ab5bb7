// The puzzle screen and its overlays.
#pragma once

void draw_puzzle_screen();
void draw_puzzle_mascot();
void draw_name_entry_overlay();
void draw_pause_overlay();
