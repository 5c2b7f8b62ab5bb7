#include "geo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr int kGridHeader = 892;  // bytes before the samples in GMT's native grid format

const char* region_name(Region r) {
    switch (r) {
    case Region::main: return "main";
    case Region::greenland: return "greenland";
    case Region::faroe: return "faroe";
    }
    return "main";
}

Rect region_area(Region r) {
    switch (r) {
    case Region::main: return {0, 0, kMapW, kMapH};
    case Region::greenland: return kGreenlandPanel;
    case Region::faroe: return kFaroePanel;
    }
    return {0, 0, kMapW, kMapH};
}

Frame region_frame(Region r) {
    switch (r) {
    case Region::main: return kMainFrame;
    case Region::greenland: return kGreenlandFrame;
    case Region::faroe: return kFaroeFrame;
    }
    return kMainFrame;
}

bool read_file(const std::string& path, std::vector<unsigned char>* out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// Piecewise-linear curve through (key, value) points sorted by key.
double interpolate(const std::vector<std::pair<double, double>>& pts, double key) {
    if (pts.empty()) return 0;
    if (key <= pts.front().first) return pts.front().second;
    if (key >= pts.back().first) return pts.back().second;
    for (size_t i = 1; i < pts.size(); ++i) {
        if (key <= pts[i].first) {
            const double t = (key - pts[i - 1].first) / std::max(1e-12, pts[i].first - pts[i - 1].first);
            return pts[i - 1].second + t * (pts[i].second - pts[i - 1].second);
        }
    }
    return pts.back().second;
}

// The sea border between Denmark and Sweden through the Kattegat and the
// Sound, as (lat, lon): Swedish land lies east of it.
const std::vector<std::pair<double, double>> kSwedenLine = {
    {54.4, 12.65},  {55.3, 12.65},  {55.45, 12.76}, {55.62, 12.86}, {55.75, 12.80},
    {55.85, 12.62}, {56.0, 12.655}, {56.1, 12.66},  {56.3, 12.3},   {56.7, 11.9},
    {57.3, 11.5},   {57.6, 11.25},  {58.3, 11.0},
};

// The sea between Greenland and Canada, as (lat, lon): Canadian land lies west.
const std::vector<std::pair<double, double>> kCanadaLine = {
    {58, -58},     {66, -58.5},   {70, -63},   {74, -68},   {76.5, -72.5}, {78.2, -74.3},
    {79, -71},     {80.3, -68.5}, {81.3, -64}, {82, -61.6}, {82.6, -59},   {84, -55},
};

}  // namespace

bool load_land_mask(Region region, const std::string& cache_dir, LandMask* out) {
    out->area = region_area(region);
    out->frame = region_frame(region);
    out->cols = static_cast<int>(std::lround(out->area.w * kMaskScale));
    out->rows = static_cast<int>(std::lround(out->area.h * kMaskScale));
    const size_t n = size_t(out->cols) * out->rows;
    const std::string path = cache_dir + "/land_" + region_name(region) + ".raw";
    if (read_file(path, &out->land) && out->land.size() == n) return true;

    // Extract: grdlandmask in horizontal strips run side by side (much faster
    // than one call over the whole frame), then joined north to south.
    const Frame& f = out->frame;
    const double west = f.lon(out->area.x), east = f.lon(out->area.x + out->area.w);
    const double north = f.lat(out->area.y), south = f.lat(out->area.y + out->area.h);
    int strips = 32;
    while (out->rows % strips) strips /= 2;
    const int strip_rows = out->rows / strips;
    const std::string cmds = cache_dir + "/gmt_" + region_name(region) + ".txt";
    {
        std::ofstream c(cmds);
        for (int i = 0; i < strips; ++i) {
            const double n0 = north - (north - south) * i / strips;
            const double s0 = north - (north - south) * (i + 1) / strips;
            char line[512];
            std::snprintf(line, sizeof line,
                          "gmt grdlandmask -R%.10f/%.10f/%.10f/%.10f -I%d+n/%d+n -r -Df -N0/1/0/1/0 "
                          "-G%s/strip_%s_%02d.grd=bb",
                          west, east, s0, n0, out->cols, strip_rows, cache_dir.c_str(), region_name(region), i);
            c << line << "\n";
        }
    }
    const std::string run = "xargs -d '\\n' -P \"$(nproc)\" -n 1 sh -c < '" + cmds + "'";
    if (std::system(run.c_str()) != 0) return false;
    out->land.clear();
    for (int i = 0; i < strips; ++i) {
        char part[64];
        std::snprintf(part, sizeof part, "/strip_%s_%02d.grd", region_name(region), i);
        std::vector<unsigned char> bytes;
        if (!read_file(cache_dir + part, &bytes) || bytes.size() != kGridHeader + size_t(out->cols) * strip_rows)
            return false;
        out->land.insert(out->land.end(), bytes.begin() + kGridHeader, bytes.end());
        std::remove((cache_dir + part).c_str());
    }
    std::ofstream o(path, std::ios::binary);
    o.write(reinterpret_cast<const char*>(out->land.data()), static_cast<std::streamsize>(out->land.size()));
    return static_cast<bool>(o);
}

bool load_border(const std::string& cache_dir, std::vector<std::pair<double, double>>* out) {
    const std::string path = cache_dir + "/border_dk_de.txt";
    std::ifstream in(path);
    if (!in) {
        const std::string cmd = "gmt coast -R7.5/10.6/54.6/55.3 -Df -N1 -M > '" + path + ".tmp' && mv '" + path +
                                ".tmp' '" + path + "'";
        if (std::system(cmd.c_str()) != 0) return false;
        in.open(path);
        if (!in) return false;
    }
    out->clear();
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '>') continue;
        std::istringstream s(line);
        double lon, lat;
        if (s >> lon >> lat) out->push_back({lon, lat});
    }
    std::sort(out->begin(), out->end());
    out->erase(std::unique(out->begin(), out->end()), out->end());
    return out->size() > 10;
}

double abroad_margin(double lon, double lat, const std::vector<std::pair<double, double>>& border) {
    constexpr double kFar = 50;
    // Norway's coast, the only land this far north.
    if (lat > 57.85) return kFar;
    // Bornholm and Ertholmene are Danish, whatever lies east of the Sound line.
    if (lat < 55.45 && lon > 14.4) return -kFar;
    if (lon > interpolate(kSwedenLine, lat)) return kFar;
    // Germany: south of the border line; east of its end, Fehmarn and the
    // Holstein coast south of the Danish islands.
    if (lon < 10.03) return (interpolate(border, lon) - lat) * kMainFrame.ay;
    if (lon < 11.5 && lat < 54.62) return kFar;
    return -kFar;
}

bool greenland_inset_abroad(double lon, double lat) {
    if (lon > -25 && lat < 67.5) return true;  // Iceland
    if (lon > -12) return true;                // Jan Mayen
    return lon < interpolate(kCanadaLine, lat);
}
