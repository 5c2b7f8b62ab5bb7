// The map's geography: the three equirectangular frames (main map with
// Bornholm, Greenland inset, Faroe inset), the land masks extracted from
// the GSHHG shorelines with GMT, and which land belongs to the realm.
#pragma once

#include <string>
#include <vector>

// x = ax * lon + bx, y = by - ay * lat, in map units (the 1000 x 736 map).
struct Frame {
    double ax, bx, ay, by;
    double lon(double x) const { return (x - bx) / ax; }
    double lat(double y) const { return (by - y) / ay; }
    double x(double lon) const { return ax * lon + bx; }
    double y(double lat) const { return by - ay * lat; }
};

struct Rect { double x, y, w, h; };

enum class Region { main, greenland, faroe };

constexpr Frame kMainFrame = {111.175, -789.61, 198.813, 11561.43};
constexpr Frame kGreenlandFrame = {3.1332, 985.19, 10.3301, 969.52};
constexpr Frame kFaroeFrame = {42.5317, 1194.46, 93.0850, 6218.88};

constexpr double kMapW = 1000, kMapH = 736;
// The inset panels: their inner rectangles in map units.
constexpr Rect kGreenlandPanel = {746, 92, 214, 274};
constexpr Rect kFaroePanel = {850, 394, 110, 124};

// Land mask samples per map unit (along each axis).
constexpr int kMaskScale = 8;

// A land mask of one region: 1 for land, 0 for sea and lakes, one byte per
// sample, rows from the top (north) down; covers `area` in map units.
struct LandMask {
    Rect area;
    Frame frame;
    int cols = 0, rows = 0;
    std::vector<unsigned char> land;
    bool at(int c, int r) const { return c >= 0 && r >= 0 && c < cols && r < rows && land[size_t(r) * cols + c]; }
};

// Loads the region's mask from cache_dir, extracting it there with GMT first
// when it is missing. False when GMT or the shoreline data is unavailable.
bool load_land_mask(Region region, const std::string& cache_dir, LandMask* out);

// The Danish-German land and sea border as (lon, lat) points west to east,
// from GMT's border data (cached like the masks).
bool load_border(const std::string& cache_dir, std::vector<std::pair<double, double>>* out);

// How far (lon, lat) of the main frame lies inside a neighbouring country, in
// main-map units: positive abroad (Germany, Sweden, Norway), negative in
// Denmark. Smooth only across the land border with Germany; at sea the
// sign is all that matters.
double abroad_margin(double lon, double lat, const std::vector<std::pair<double, double>>& border);

// True when (lon, lat) of the Greenland inset belongs to another country
// (Canada, Iceland, Jan Mayen).
bool greenland_inset_abroad(double lon, double lat);
