// The player's own pictures on the map: a gilded picture frame in the sea
// off Bornholm (drawn only while there are own pictures), the gallery panel
// it opens with a small picture of each, and the remove button of an own
// picture's place panel.
#pragma once

// The frame, showing the newest own picture; nothing without own pictures.
void draw_own_frame(bool emphasised);
// Whether (x, y) lies on the frame (never without own pictures).
bool over_own_frame(int x, int y);
// The frame's label, PHRASE_YOUR_PICTURES, while the pointer is over it.
void draw_own_frame_label();

bool gallery_open();
void open_gallery();
void close_gallery();
// The gallery panel: the pictures in slot order, the drop hint and Cancel.
void draw_gallery(int pointer_x, int pointer_y);
// A pointer event while the gallery is open: the place number of a picture
// pressed (the gallery closes), else -1; Cancel or a press outside closes it.
int gallery_pointer(int kind, int x, int y);

// "Remove the picture" in an own picture's panel, lit while hovered; a
// second press within four seconds turns it into removal. map_ticks is the
// map's clock.
void draw_remove_button(int place, bool hovered, int map_ticks);
// Whether (x, y) lies on "Remove the picture".
bool over_remove_button(int x, int y);
// A point inside gallery cell k (0-49), and one inside "Remove the picture",
// from the same boxes the presses are tested against.
void gallery_cell_point(int k, int* x, int* y);
void remove_button_point(int* x, int* y);
// A press in the own picture's panel: 0 when it missed the button, 1 when it
// armed it, 2 when it removed the picture.
int remove_button_press(int place, int x, int y, int map_ticks);
// Forgets an armed remove button (the panel closed or changed).
void disarm_remove_button();
