// Pibo the penguin, drawn with Cairo from shared part functions. One pose
// record describes every difference between the sprite cells; the parts
// (body, head, eyes, beak, flippers, feet, helmet, cape, satchel) read it.
#pragma once

#include <cairo.h>

enum class Eyes { open, closed, happy };

struct Pose {
    bool side = false;          // side view facing right (walking) instead of front view
    double bob = 0;             // vertical shift of everything above the feet (negative = up)
    double tilt = 0;            // lean of the upper body in degrees (positive = clockwise)
    double stretch_x = 1, stretch_y = 1;  // squash and stretch of the upper body about the ground
    // Front view: flipper angles in degrees from hanging straight down, positive
    // away from the body (90 = straight out sideways, 170 = straight up).
    // Side view: left_flipper is the near flipper's swing, positive forward.
    double left_flipper = 12, right_flipper = 12;
    Eyes eyes = Eyes::open;
    double look_x = 0, look_y = 0;  // pupil shift, in eye radii
    double beak_open = 0;       // 0 closed, 1 wide open
    // Feet: horizontal offsets from the default stance, lift above the ground,
    // and toe rotation in degrees (positive = toes down, as when dangling).
    double left_foot_x = 0, right_foot_x = 0;
    double left_foot_lift = 0, right_foot_lift = 0;
    double left_foot_turn = 0, right_foot_turn = 0;
    bool satchel = false;       // the walking satchel on its strap
    double cape_wave = 0;       // phase of the cape hem's ripple
    double cape_flare = 0;      // 0 hanging, 1 blown out (jumps, cheers)
    bool contact_shadow = true; // soft shadow under the feet (grounded poses only)
    bool holds_piece = false;   // front view: holds a jigsaw piece before its belly
};

// Draws Pibo in the current user space with the ground line at y = 0 and the
// body centred on x = 0; the figure is about 340 units tall. Used by every
// picture of the art baker.
void draw_pibo(cairo_t* cr, const Pose& pose);

// Just the head with helmet (front view), centred on (0, 0), about 220 units
// wide: the application icon. `bold` thickens outlines for tiny sizes.
void draw_pibo_head(cairo_t* cr, bool bold);

// A jigsaw piece of body size s centred on (0, 0), filled with a small
// painted landscape, knobs on top and right, sockets on bottom and left.
void draw_jigsaw_piece(cairo_t* cr, double s);

// A golden five-pointed crown about w wide, its base centred on (0, 0).
void draw_crown(cairo_t* cr, double w);

// The 11 mascot poses of the sprite sheet's cells 0-10.
Pose sprite_pose(int cell);
