// Stand-in title screen: a dark background with the middle panel.
#include "screens/title.h"
#include "screens/assets.h"

void draw_title_screen() {
    fill_rect(0, 0, 1000, 736, rgba(20, 40, 70, 255));
    draw_panel(290, 290);
}
