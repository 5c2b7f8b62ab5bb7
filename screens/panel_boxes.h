// The boxes of the map's panels and their buttons, which both the drawing
// and the presses read, so a button takes presses exactly where it shows.
#pragma once

#include "draw/assets.h"

#include <cstdint>

// A box in Logical units: the columns left to right and the rows top to
// bottom, both ends included.
struct PanelBox {
    int left, top, right, bottom;
};

// Whether (x, y) lies in the box.
constexpr bool in_box(const PanelBox& b, int x, int y) {
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}
// The column a label centred on the box is drawn at.
constexpr int box_middle_x(const PanelBox& b) { return (b.left + b.right + 1) / 2; }
// The row halfway down the box.
constexpr int box_middle_y(const PanelBox& b) { return (b.top + b.bottom) / 2; }

// Fills the box grown by margin on every side.
inline void fill_box(const PanelBox& b, int margin, uint32_t colour) {
    fill_rect(b.left - margin, b.top - margin, b.right - b.left + 1 + 2 * margin,
              b.bottom - b.top + 1 + 2 * margin, colour);
}

// A button's frame reaches this far around the face that takes presses.
constexpr int BUTTON_FRAME = 2;
// The panel over the map (its frame included); a press outside it closes it.
constexpr PanelBox PANEL_BOX = {140, 96, 859, 635};
// The panel's dark inside, within its frame.
constexpr int PANEL_FRAME_WIDTH = 4;
// Cancel, at the foot of the place panel and of the gallery.
constexpr PanelBox CANCEL_BOX = {410, 580, 589, 617};
