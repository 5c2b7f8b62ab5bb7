// Glyph baker: renders the 791 characters of the glyph text into the small
// and the large glyph atlas (white letters, black outline, cells in
// code-point order) and writes the glyph table that text/glyphs.cpp reads.
// With a second argument it also draws a contact sheet for review.
//
//   bake_glyphs <assets/text directory> [<contact-sheet directory>]
//
// The output depends only on the font file and the FreeType version: the
// outlines are used unhinted at fixed pixel sizes, positions are computed in
// integer 26.6 arithmetic, and the PNG encoder writes no time stamps.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include FT_BITMAP_H
#include FT_BBOX_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8 0
#include <stb_image_write.h>

#include "glyph_bake.h"
#include "text/text_style.h"

namespace {

constexpr int ATLAS_WIDTH = 4096;
constexpr int ATLAS_ROWS[2] = {8, 12};
constexpr int OVERLAP = 5;             // units; the cell has 2 x 5 pixels around the advance
constexpr int MARGIN_PX = OVERLAP;     // pixels of margin on each side of a cell
constexpr int MISSING_ADVANCE = 6;     // unassigned code points: an empty, narrow cell

// Code points inside the ranges that Unicode leaves unassigned; no font has
// them, so their cells stay empty.
constexpr int kUnassigned[] = {0x038B, 0x038D, 0x03A2};

struct Range { int first, last; };
constexpr Range kRanges[] = {
    {0x0020, 0x007E}, {0x00A1, 0x024F}, {0x0384, 0x03CE}, {0x0400, 0x045F},
    {0x0490, 0x0491}, {0x1EA0, 0x1EF9}, {0x2013, 0x2013}, {0x2019, 0x2019},
};

bool unassigned(int cp) {
    for (int u : kUnassigned)
        if (u == cp) return true;
    return false;
}

void put_u32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(v >> (8 * i)));
}
void put_i16(std::vector<unsigned char>& out, int v) {
    out.push_back((unsigned char)(v & 255));
    out.push_back((unsigned char)((v >> 8) & 255));
}

// Rasterises an outline into a cell-sized coverage buffer (top row first),
// clipped to the cell.
void rasterise(FT_Library lib, FT_Outline* outline, std::vector<uint8_t>& cov, int w, int h) {
    cov.assign((size_t)w * h, 0);
    FT_Bitmap bm;
    FT_Bitmap_Init(&bm);
    bm.rows = (unsigned)h;
    bm.width = (unsigned)w;
    bm.pitch = w;
    bm.buffer = cov.data();
    bm.num_grays = 256;
    bm.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(lib, outline, &bm);
}

// Stacked accents (Vietnamese capitals, for instance) reach higher than the
// cell allows. Such a letter keeps its shape up to the cap height; the part
// above is pressed together until its top lies at limit (26.6 units above
// the baseline).
void fit_top(FT_Outline* shape, int64_t cap64, int64_t limit) {
    FT_BBox box;
    FT_Outline_Get_BBox(shape, &box);
    if (box.yMax <= limit || cap64 >= limit) return;
    const int64_t span = box.yMax - cap64, room = limit - cap64;
    for (int i = 0; i < shape->n_points; ++i) {
        FT_Vector& p = shape->points[i];
        if (p.y > cap64) p.y = (FT_Pos)(cap64 + ((int64_t)p.y - cap64) * room / span);
    }
}

struct Clip { int count = 0, top = 0, bottom = 0, left = 0, right = 0; };

// Renders one size: fills the table columns and the RGBA atlas.
bool bake_size(FT_Library lib, FT_Face face, int s, GlyphTable& t, std::vector<uint8_t>& rgba,
               Clip& clip) {
    const int px = s ? text_style::kLargePixelSize : text_style::kSmallPixelSize;
    const double outline = s ? text_style::kLargeOutline : text_style::kSmallOutline;
    const int cell_h = s ? text_style::kLargeCellHeight : text_style::kSmallCellHeight;
    const int baseline = s ? text_style::kLargeBaseline : text_style::kSmallBaseline;
    const int height = cell_h * ATLAS_ROWS[s];
    const int64_t upem = face->units_per_EM;
    rgba.assign((size_t)ATLAS_WIDTH * height * 4, 0);

    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)px);
    FT_Stroker stroker;
    FT_Stroker_New(lib, &stroker);
    FT_Stroker_Set(stroker, (FT_Fixed)(outline * 64), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);

    const int64_t r64 = (int64_t)(outline * 64);
    int64_t cap64 = 0;
    if (!FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
        FT_BBox cap;
        FT_Outline_Get_BBox(&face->glyph->outline, &cap);
        cap64 = cap.yMax;
    }

    int x = 0, y = 0;
    std::vector<uint8_t> fill, ring;
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        const int cp = t.code_points[i];
        const FT_UInt gi = FT_Get_Char_Index(face, (FT_ULong)cp);
        int advance = MISSING_ADVANCE;
        int64_t adv_units = 0;
        if (gi) {
            if (FT_Load_Glyph(face, gi, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
                return false;
            adv_units = face->glyph->advance.x;
            // Half the pixel advance, rounded up, plus the 5 units of outline
            // and spacing that neighbouring cells share.
            advance = (int)((adv_units * px + 2 * upem - 1) / (2 * upem)) + OVERLAP;
        }
        const int cell_w = 2 * advance;
        if (x + cell_w > ATLAS_WIDTH) {
            x = 0;
            y += cell_h;
        }
        if (y + cell_h > height) {
            std::fprintf(stderr, "bake_glyphs: size %d does not fit in %d rows\n", s, ATLAS_ROWS[s]);
            return false;
        }
        t.x[s][i] = (int16_t)x;
        t.y[s][i] = (int16_t)y;
        t.advance[s][i] = (int16_t)advance;

        if (gi) {
            if (FT_Load_Glyph(face, gi, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return false;
            FT_Glyph glyph;
            if (FT_Get_Glyph(face->glyph, &glyph)) return false;
            FT_Outline* shape = &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
            fit_top(shape, cap64, (int64_t)baseline * 64 - r64 / 2);
            // The pen origin centres the pixel advance between the margins;
            // the baseline lies on the cell's baseline row (26.6 units, y up
            // from the cell's bottom edge).
            const int64_t adv64 = (adv_units * px * 64 + upem / 2) / upem;
            const int64_t origin_x = MARGIN_PX * 64 + ((cell_w - 2 * MARGIN_PX) * 64 - adv64) / 2;
            const int64_t origin_y = (int64_t)(cell_h - baseline) * 64;
            FT_Outline_Translate(shape, (FT_Pos)origin_x, (FT_Pos)origin_y);
            // A letter whose outline would stick out on one side moves
            // towards the other side as far as the room there allows.
            FT_BBox box;
            FT_Outline_Get_BBox(shape, &box);
            int64_t over_left = r64 - box.xMin, over_right = box.xMax + r64 - (int64_t)cell_w * 64;
            int64_t shift = 0;
            if (over_right > 0 && over_left < 0) shift = -std::min(over_right, -over_left);
            if (over_left > 0 && over_right < 0) shift = std::min(over_left, -over_right);
            FT_Outline_Translate(shape, (FT_Pos)shift, 0);
            over_left -= shift;
            over_right += shift;
            const int64_t over_top = box.yMax + r64 - (int64_t)cell_h * 64;
            const int64_t over_bottom = r64 - box.yMin;

            FT_Glyph stroke = glyph;
            FT_Glyph_Copy(glyph, &stroke);
            FT_Glyph_Stroke(&stroke, stroker, 1);
            rasterise(lib, shape, fill, cell_w, cell_h);
            rasterise(lib, &reinterpret_cast<FT_OutlineGlyph>(stroke)->outline, ring, cell_w, cell_h);

            // Clipping report: the outlined letter's box against the cell,
            // counting overhangs of more than a quarter pixel.
            const int64_t q = 16;
            if (shape->n_points > 0 && (over_top > q || over_bottom > q || over_left > q || over_right > q)) {
                ++clip.count;
                auto pixels = [](int64_t v) { return v > 0 ? (int)((v + 63) / 64) : 0; };
                if (std::getenv("BAKE_GLYPHS_VERBOSE"))
                    std::fprintf(stderr, "%d U+%04X clipped t%d b%d l%d r%d\n", s, cp, pixels(over_top),
                                 pixels(over_bottom), pixels(over_left), pixels(over_right));
                clip.top = std::max(clip.top, pixels(over_top));
                clip.bottom = std::max(clip.bottom, pixels(over_bottom));
                clip.left = std::max(clip.left, pixels(over_left));
                clip.right = std::max(clip.right, pixels(over_right));
            }
            FT_Done_Glyph(stroke);
            FT_Done_Glyph(glyph);

            // White letter over a black outline, straight alpha.
            for (int r = 0; r < cell_h; ++r) {
                for (int c = 0; c < cell_w; ++c) {
                    const unsigned f = fill[(size_t)r * cell_w + c];
                    unsigned a = ring[(size_t)r * cell_w + c];
                    if (f > a) a = f;
                    if (!a) continue;
                    uint8_t* p = &rgba[(((size_t)(y + r)) * ATLAS_WIDTH + x + c) * 4];
                    const unsigned white = (f * 255 + a / 2) / a;
                    for (int k = 0; k < 3; ++k) {
                        const unsigned lit = text_style::kFillRGB[k], dark = text_style::kOutlineRGB[k];
                        p[k] = (uint8_t)((lit * white + dark * (255 - white) + 127) / 255);
                    }
                    p[3] = (uint8_t)a;
                }
            }
        }
        x += cell_w;
    }
    FT_Stroker_Done(stroker);
    return true;
}

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

void png_sink(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* p = static_cast<const unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

bool write_png(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
    std::vector<unsigned char> bytes;
    stbi_write_png_compression_level = 9;
    stbi_write_force_png_filter = 0;   // unfiltered rows decode fastest at start-up
    if (!stbi_write_png_to_func(png_sink, &bytes, w, h, 4, rgba.data(), w * 4)) return false;
    return write_file(path, bytes);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bake_glyphs <assets/text directory> [<contact directory>]\n");
        return 2;
    }
    const std::string out_dir = argv[1];

    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, text_style::kFontFile, 0, &face)) {
        std::fprintf(stderr, "bake_glyphs: cannot open %s\n", text_style::kFontFile);
        return 1;
    }

    GlyphTable table;
    int n = 0;
    for (const Range& r : kRanges)
        for (int c = r.first; c <= r.last; ++c) {
            if (n < GLYPH_COUNT) table.code_points[n] = c;
            ++n;
        }
    if (n != GLYPH_COUNT) {
        std::fprintf(stderr, "bake_glyphs: %d code points, expected %d\n", n, GLYPH_COUNT);
        return 1;
    }
    int missing = 0;
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        const int cp = table.code_points[i];
        if (FT_Get_Char_Index(face, (FT_ULong)cp)) continue;
        if (unassigned(cp)) continue;
        std::fprintf(stderr, "bake_glyphs: the font lacks U+%04X\n", cp);
        ++missing;
    }
    if (missing) return 1;

    std::vector<uint8_t> atlas[2];
    for (int s = 0; s < 2; ++s) {
        Clip clip;
        if (!bake_size(lib, face, s, table, atlas[s], clip)) return 1;
        const int height = (s ? text_style::kLargeCellHeight : text_style::kSmallCellHeight) * ATLAS_ROWS[s];
        const std::string name = out_dir + (s ? "/glyphs_large.png" : "/glyphs_small.png");
        if (!write_png(name, atlas[s], ATLAS_WIDTH, height)) {
            std::fprintf(stderr, "bake_glyphs: cannot write %s\n", name.c_str());
            return 1;
        }
        std::printf("%s: %d glyphs clipped by the cell (at most %d px top, %d bottom, %d left, %d right)\n",
                    s ? "large" : "small", clip.count, clip.top, clip.bottom, clip.left, clip.right);
    }

    std::vector<unsigned char> bin = {'T', 'V', 'G', 'T'};
    put_u32(bin, GLYPH_COUNT);
    for (int i = 0; i < GLYPH_COUNT; ++i) put_u32(bin, (uint32_t)table.code_points[i]);
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < GLYPH_COUNT; ++i) put_i16(bin, table.x[s][i]);
        for (int i = 0; i < GLYPH_COUNT; ++i) put_i16(bin, table.y[s][i]);
        for (int i = 0; i < GLYPH_COUNT; ++i) put_i16(bin, table.advance[s][i]);
    }
    if (!write_file(out_dir + "/glyphs.bin", bin)) {
        std::fprintf(stderr, "bake_glyphs: cannot write %s/glyphs.bin\n", out_dir.c_str());
        return 1;
    }

    // Advances of a few characters, for comparison with the intended widths.
    const int probes[] = {' ', '0', 'A', 'a', '?', ':', 0xE6, 0x416};
    std::printf("advances (small/large):");
    for (int cp : probes)
        for (int i = 0; i < GLYPH_COUNT; ++i)
            if (table.code_points[i] == cp) std::printf(" U+%04X %d/%d", cp, table.advance[0][i], table.advance[1][i]);
    int lo[2] = {999, 999}, hi[2] = {0, 0};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < GLYPH_COUNT; ++i) {
            if (unassigned(table.code_points[i])) continue;
            if (table.advance[s][i] < lo[s]) lo[s] = table.advance[s][i];
            if (table.advance[s][i] > hi[s]) hi[s] = table.advance[s][i];
        }
    std::printf("\nsmallest %d/%d, largest %d/%d (drawn glyphs)\n", lo[0], lo[1], hi[0], hi[1]);

    int rc = 0;
    if (argc > 2) rc = draw_contact_sheet(argv[2], table, atlas[0], atlas[1]) ? 0 : 1;
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return rc;
}
