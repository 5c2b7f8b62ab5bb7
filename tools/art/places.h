// The 50 places as the map shows them: where each really lies on the map
// picture and where its marker stands (map units on the 1000 x 736 map).
// The bakers use them to check the geography and for the contact sheet.
#pragma once

struct MapPlace {
    const char* name;
    float map_x, map_y, marker_x, marker_y;
};

constexpr int kMapPlaces = 50;

constexpr MapPlace kPlaces[kMapPlaces] = {
#include "draw/place_table.inc"
};
