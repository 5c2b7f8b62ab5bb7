// A short notice of the music being switched on or off.
#pragma once

// How long the notice stays, in ticks.
constexpr int MUSIC_NOTICE_TICKS = 90;

// Draws the notice for music on or off, age ticks after the M key; it fades
// out over its last 20 ticks, over any screen.
void draw_music_notice(bool on, int age);
