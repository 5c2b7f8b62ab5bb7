// The title screen.
#pragma once

// Draws one frame of the title screen. Called by draw_frame and the export.
void draw_title_screen();
