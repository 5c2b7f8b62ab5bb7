// The colours the map's panels share: the place panel and the own-picture
// gallery draw their frames, buttons and lettering alike.
#pragma once

#include "draw/assets.h"

#include <cstdint>

constexpr uint32_t PANEL_WHITE = rgba(255, 255, 255, 255);
constexpr uint32_t PANEL_GOLD = rgba(255, 226, 120, 255);
constexpr uint32_t PANEL_PALE = rgba(230, 236, 255, 255);
constexpr uint32_t PANEL_CREAM = rgba(255, 242, 215, 255);
constexpr uint32_t PANEL_FRAME = rgba(230, 190, 100, 240);
constexpr uint32_t PANEL_BUTTON = rgba(30, 44, 60, 250);
constexpr uint32_t PANEL_BUTTON_LIT = rgba(150, 60, 40, 250);
// A second press within 4 s confirms a press that throws something away.
constexpr int PANEL_ARMED_TICKS = 240;
