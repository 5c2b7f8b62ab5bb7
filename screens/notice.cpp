// The notices: the music switched on or off (a note in a small box below the
// top bar, crossed out when the music is off, drawn from lines only so that
// it reads the same in every language), and a save that failed (two lines of
// lettering in a wider box below the top bar).
#include "screens/notice.h"

#include "data/pending_saves.h"
#include "draw/assets.h"
#include "text/phrases.h"

#include <algorithm>

void draw_music_notice(bool on, int age) {
    const int left = MUSIC_NOTICE_TICKS - age;
    if (left <= 0) return;
    const float fade = std::min(1.0f, (float)left / 20.0f);
    auto alpha = [fade](int a) { return (uint8_t)(a * fade); };
    const int x = 912, y = 64, w = 76, h = 60;
    fill_rect(x - 2, y - 2, w + 4, h + 4, rgba(230, 190, 110, alpha(230)));
    fill_rect(x, y, w, h, rgba(12, 22, 44, alpha(235)));
    const uint32_t ink = on ? rgba(255, 226, 120, alpha(255)) : rgba(150, 160, 175, alpha(255));
    // Two quavers joined by a beam.
    draw_thick_line(ink, x + 26, y + 42, x + 31, y + 42, 9);
    draw_thick_line(ink, x + 48, y + 38, x + 53, y + 38, 9);
    draw_thick_line(ink, x + 33, y + 42, x + 33, y + 14, 3);
    draw_thick_line(ink, x + 55, y + 38, x + 55, y + 10, 3);
    draw_thick_line(ink, x + 32, y + 15, x + 56, y + 10, 6);
    if (!on) draw_thick_line(rgba(220, 60, 50, alpha(255)), x + 14, y + 50, x + 62, y + 8, 5);
}

void draw_save_notice(int phrase, const char* file_name, int age) {
    const int left = SAVE_NOTICE_TICKS - age;
    if (left <= 0) return;
    const float fade = std::min(1.0f, (float)left / 30.0f);
    auto alpha = [fade](int a) { return (uint8_t)(a * fade); };
    // Room for the tallest scripts' two lines.
    const int x = 130, y = 60, w = 740, h = 76;
    fill_rect(x - 2, y - 2, w + 4, h + 4, rgba(220, 90, 60, alpha(235)));
    fill_rect(x, y, w, h, rgba(12, 22, 44, alpha(240)));
    draw_phrase_fit(phrase, 500, y + 5, 0, 1, rgba(255, 226, 120, alpha(255)), w - 24, file_name);
    draw_phrase_fit(PHRASE_KEPT_IN_MEMORY, 500, y + 40, 0, 1, rgba(235, 240, 245, alpha(255)), w - 24);
}
