// Glyph text: decoding, the glyph table, measuring and drawing, and the
// baked atlases and table.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <vector>

// A private copy of the decoder, to read the atlases as the game would.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "draw/assets.h"
#include "draw/embedded.h"
#include "text/glyphs.h"

namespace {

// True when the glyph table is embedded in this build. Tests that need exact widths or atlas
// pixels skip without it; the others compare measurements with each other and run either way.
bool baked_table() { return find_embedded("text/glyphs.bin").data != nullptr; }

// Goes through glyph_index, so a code point outside the table gives the advance of '?', the same
// width the text functions use for it.
int advance_of(int code_point, int large) { return glyph_advance(glyph_index(code_point), large); }

// The lead byte alone picks the length, and each following byte adds its low six bits: C3 85 gives
// (3 << 6) | 5 = 0xC5. With "A" (0x41) as second byte the result is (3 << 6) | 1 = 0xC1. Whatever
// cannot be decoded becomes '?' with length 1, so a caller moves on by one byte and never past the
// terminator.
TEST(DecodeUtf8, FollowsTheFourStepsExactly) {
    struct Case { const char* bytes; int code_point; int length; };
    const Case cases[] = {
        {"A", 'A', 1},
        {"\x7F", 0x7F, 1},
        {"\xC3\x85", 0xC5, 2},                 // Å
        {"\xD0\x96", 0x416, 2},                // Ж
        {"\xE1\xBB\x87", 0x1EC7, 3},           // ệ
        {"\xE2\x82\xAC", 0x20AC, 3},           // €
        {"\xC3", '?', 1},                      // cut: lead byte before the end
        {"\xE2\x82", '?', 1},                  // cut three-byte sequence
        {"\xE2", '?', 1},
        {"\xF0\x9F\x98\x80", '?', 1},          // lead byte of a four-byte sequence
        {"\x80", '?', 1},                      // stray continuation byte
        {"\xBF", '?', 1},
        {"\xF8\x80", '?', 1},
        {"\xC3" "A", 0xC1, 2},                 // continuation bytes are not tested
        {"\xC0\xAF", '/', 2},                  // overlong forms decode like others
        {"\xE0\x80\xA0", ' ', 3},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a decoder that leaves the code point unwritten
        // fails.
        int cp = -1;
        EXPECT_EQ(decode_utf8(c.bytes, &cp), c.length) << c.bytes;
        EXPECT_EQ(cp, c.code_point) << c.bytes;
    }
}

TEST(GlyphTable, BinarySearchFindsEveryEntryAndMissesOthers) {
    // The round trip holds only if the table is sorted and free of duplicates; a second copy of a
    // code point could not return its own index.
    for (int i = 0; i < GLYPHS; ++i) ASSERT_EQ(glyph_index(glyph_code_point(i)), i) << i;
    EXPECT_EQ(glyph_code_point(GLYPH_FALLBACK), '?');
    EXPECT_EQ(glyph_code_point(0), 0x20);
    EXPECT_EQ(glyph_code_point(GLYPHS - 1), 0x2019);
    // Mostly the first and last code points of the table's ranges, where an off-by-one in the
    // search or the table would show. '?' cannot be listed, since its own index is the fallback.
    for (int cp : {0xC5, 0x159, 0x416, 0x491, 0x1EC7, 0x2013, 0x7E, 0xA1, 0x24F, 0x384, 0x3CE})
        EXPECT_NE(glyph_index(cp), GLYPH_FALLBACK) << std::hex << cp;
    // The direct neighbours of those ranges, such as 0x7F after 0x7E and 0x2012 and 0x2014 around
    // 0x2013, with a negative value as well.
    for (int cp : {0x00, 0x1F, 0x7F, 0xA0, 0x250, 0x383, 0x3CF, 0x48F, 0x492, 0x1E9F, 0x1EFA,
                   0x2012, 0x2014, 0x2018, 0x201A, 0x20AC, 0x1F600, -5})
        EXPECT_EQ(glyph_index(cp), GLYPH_FALLBACK) << std::hex << cp;
}

// Neighbouring letters overlap by 5 units, so a width is 5 plus the sum of (advance - 5). Empty
// text therefore measures 5 and a single letter exactly its advance. Expected widths are built
// from the advances, so no fixed numbers are needed here.
TEST(MeasureText, OverlapAndReplacementCharacter) {
    for (int large = 0; large < 2; ++large) {
        const int q = advance_of('?', large);
        const int a = advance_of('A', large);
        struct Case { const char* text; int width; };
        const Case cases[] = {
            {"", 5},
            {"A", a},
            {"AA", 5 + 2 * (a - 5)},
            {"\xF0\x9F\x98\x80", 5 + 4 * (q - 5)},         // four '?'
            {"A\xC3", 5 + (a - 5) + (q - 5)},               // cut at the end
            {"\xC2\xA0", q},                                // no-break space
            {"\x7F", q},
            {"\xE2\x82\xAC", q},                            // euro sign
            {"\xC3\x85", advance_of(0xC5, large)},          // Å
        };
        for (const Case& c : cases)
            EXPECT_EQ(measure_text(c.text, large), c.width) << c.text << " large " << large;
    }
}

TEST(MeasureText, BakedWidths) {
    if (!baked_table()) GTEST_SKIP() << "no baked glyph table";
    // With 'A' at 19 units this is 5 + 2 * (19 - 5) = 33. The digits are 18 wide, so "50" gives 5
    // + 2 * 13 = 31.
    EXPECT_EQ(measure_text("AA", 0), 33);
    EXPECT_EQ(measure_text("50", 0), 31);
    EXPECT_EQ(measure_text("3", 0), 18);
    EXPECT_EQ(measure_text("A", 0), 19);
    EXPECT_EQ(measure_text("A", 1), 32);
    struct Case { int cp, small, large; };
    const Case cases[] = {{' ', 12, 17}, {'0', 18, 29}, {'9', 18, 29}, {'a', 18, 28}, {'?', 16, 25},
                          {':', 13, 19}, {0xE6, 24, 41}, {0x416, 28, 47}};
    for (const Case& c : cases) {
        EXPECT_EQ(advance_of(c.cp, 0), c.small) << std::hex << c.cp;
        EXPECT_EQ(advance_of(c.cp, 1), c.large) << std::hex << c.cp;
    }
}

// The returned width is the unscaled measure times the scale, cut to an int: "AA" at 33 units and
// scale 0.5 gives 16.5, so 16. It must be the same for all three alignments, which move the text
// but do not resize it.
TEST(DrawText, ReturnsTheScaledWidthTruncated) {
    struct Case { const char* text; int large; float scale; };
    const Case cases[] = {{"12:34", 0, 1.45f}, {"Ærøskøbing", 1, 1.45f}, {"", 0, 1.45f},
                          {"AA", 0, 0.5f}, {"Nuuk", 1, 2.0f}};
    for (const Case& c : cases)
        for (int align = 0; align < 3; ++align)
            EXPECT_EQ(draw_text_scaled(c.text, c.large, align, 0xFFFFFFFFu, 975.0f, 10.0f, c.scale),
                      (int)((float)measure_text(c.text, c.large) * c.scale))
                << c.text;
    EXPECT_EQ(draw_text("", 10, 10, 0, 0, 0xFFFFFFFFu), 5);
    EXPECT_EQ(draw_text("50", 10, 10, 0, 2, 0xFFFFFFFFu), measure_text("50", 0));
}

// ---- The baked table and atlases ------------------------------------------

struct Atlas {
    // Both stay 0 when the atlas is not embedded, which is what the callers' size assertions
    // catch.
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // Four bytes a pixel, rows without padding: in an atlas 4096 wide, pixel (1, 1) starts at byte
    // (4096 + 1) * 4 = 16388. There is no range check, so callers keep x and y inside the atlas.
    const unsigned char* at(int x, int y) const { return &rgba[((size_t)y * w + x) * 4]; }
};

Atlas decode_atlas(const char* name) {
    Atlas a;
    EmbeddedFile f = find_embedded(name);
    if (!f.data) return a;
    int n = 0;
    // The last argument asks for four channels whatever the file holds, so the RGBA indexing in
    // Atlas::at fits; n only receives the file's own channel count.
    unsigned char* px = stbi_load_from_memory(f.data, (int)f.size, &a.w, &a.h, &n, 4);
    if (!px) return a;
    a.rgba.assign(px, px + (size_t)a.w * a.h * 4);
    stbi_image_free(px);
    return a;
}

// Indexed by size, 0 small and 1 large, in atlas pixels. The atlas has two pixels for each text
// unit, so cells of 56 and 94 rows draw 28 and 47 units high. The atlas heights are 8 and 12 such
// rows.
constexpr int kCellHeight[2] = {56, 94};
constexpr int kAtlasHeight[2] = {448, 1128};
constexpr int kBaseline[2] = {40, 70};

// Replays the packing with its own cursor and expects glyph_cell to agree at every entry, so cells
// neither overlap nor leave gaps within a row.
TEST(BakedGlyphs, CellsFollowEachOtherInRows) {
    if (!baked_table()) GTEST_SKIP() << "no baked glyph table";
    for (int s = 0; s < 2; ++s) {
        int x = 0, y = 0;
        for (int i = 0; i < GLYPHS; ++i) {
            const int w = 2 * glyph_advance(i, s);
            // At least 6 units of advance, so that the pen still moves right after the overlap of
            // 5 is taken off.
            ASSERT_GE(w, 12);
            // A cell is never split over two rows. One that ends exactly at 4096 still fits; at x
            // = 4080 a cell 38 wide would reach 4118 and starts the next row instead.
            if (x + w > 4096) {
                x = 0;
                y += kCellHeight[s];
            }
            int cx, cy;
            glyph_cell(i, s, &cx, &cy);
            ASSERT_EQ(cx, x) << "size " << s << " entry " << i;
            ASSERT_EQ(cy, y) << "size " << s << " entry " << i;
            x += w;
        }
        EXPECT_LE(y + kCellHeight[s], kAtlasHeight[s]) << s;
    }
}

TEST(BakedGlyphs, AtlasesHoldWhiteLettersWithDarkOutlines) {
    if (!baked_table()) GTEST_SKIP() << "no baked glyph table";
    const Atlas atlas[2] = {decode_atlas("text/glyphs_small.png"), decode_atlas("text/glyphs_large.png")};
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(atlas[s].w, 4096) << s;
        ASSERT_EQ(atlas[s].h, kAtlasHeight[s]) << s;
        for (int i = 0; i < GLYPHS; ++i) {
            const int cp = glyph_code_point(i);
            int cx, cy;
            glyph_cell(i, s, &cx, &cy);
            int ink = 0, white = 0, black = 0, lowest_fill = -1;
            for (int y = 0; y < kCellHeight[s]; ++y)
                for (int x = 0; x < 2 * glyph_advance(i, s); ++x) {
                    const unsigned char* p = atlas[s].at(cx + x, cy + y);
                    // Fully transparent pixels do not count, whatever colour they carry.
                    if (!p[3]) continue;
                    ++ink;
                    if (p[3] == 255 && p[0] == 255 && p[1] == 255 && p[2] == 255) {
                        ++white;
                        // Rows are scanned downwards, so the last assignment is the lowest row
                        // with pure white fill.
                        lowest_fill = y;
                    }
                    if (p[3] == 255 && p[0] == 0 && p[1] == 0 && p[2] == 0) ++black;
                }
            // Space and the three code points Unicode leaves unassigned are empty.
            const bool empty = cp == ' ' || cp == 0x38B || cp == 0x38D || cp == 0x3A2;
            if (empty) {
                EXPECT_EQ(ink, 0) << "size " << s << " U+" << std::hex << cp;
                continue;
            }
            EXPECT_GT(ink, 0) << "size " << s << " U+" << std::hex << cp;
            if (cp == 'H' || cp == 'x' || cp == 0x416 || cp == 'E') {
                EXPECT_GT(white, 0) << std::hex << cp;
                EXPECT_GT(black, 0) << std::hex << cp;
                // Flat-bottomed letters end on the baseline row.
                EXPECT_NEAR(lowest_fill, kBaseline[s] - 1, 1) << "size " << s << " U+" << std::hex << cp;
            }
        }
    }
}

// ---- Drawing through the software renderer ---------------------------------

struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas() {
        // RGBA32 means the bytes lie in the order R, G, B, A on every platform, so canvas pixels
        // compare directly with decoded atlas bytes.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        load_assets(renderer);
    }
    ~Canvas() {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void clear() {
        // Alpha is cleared too, which lets a test tell an opaque black outline from the untouched
        // background.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }
    const unsigned char* at(int x, int y) const {
        return static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    // Alpha is ignored, so black outlines count as unlit and extent measures only the coloured
    // part of the letters.
    bool lit(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[0] | p[1] | p[2];
    }
    // Columns and rows that hold any lit pixel: {left, right, top, bottom}.
    void extent(int* box) const {
        // Starts inside out, so the first lit pixel sets all four sides; a canvas with nothing lit
        // keeps right at -1, below left.
        box[0] = 1000, box[1] = -1, box[2] = 736, box[3] = -1;
        for (int y = 0; y < 736; ++y)
            for (int x = 0; x < 1000; ++x)
                if (lit(x, y)) {
                    box[0] = std::min(box[0], x), box[1] = std::max(box[1], x);
                    box[2] = std::min(box[2], y), box[3] = std::max(box[3], y);
                }
    }
};

TEST(DrawText, AlignmentPlacesTheTextAndTintColoursOnlyTheLetters) {
    Canvas c;
    if (!c.renderer || !glyph_row_texture(0, 0)) GTEST_SKIP() << "no glyph atlas texture";
    const int w = measure_text("AA", 0);
    struct Case { int align; int x; int left; int right; };
    // The right ends are exclusive. For w = 33, centring at 500 spans 484 to 517: the odd unit
    // falls on the right because w / 2 is 16 and (w + 1) / 2 is 17.
    const Case cases[] = {{0, 100, 100, 100 + w}, {1, 500, 500 - w / 2, 500 + (w + 1) / 2}, {2, 975, 975 - w, 975}};
    for (const Case& k : cases) {
        c.clear();
        EXPECT_EQ(draw_text("AA", k.x, 200, 0, k.align, rgba(255, 255, 255, 255)), w);
        int box[4];
        c.extent(box);
        EXPECT_GE(box[0], k.left) << "align " << k.align;
        EXPECT_LT(box[1], k.right) << "align " << k.align;
        EXPECT_LE(box[0], k.left + 5) << "align " << k.align;   // the letters fill the width
        EXPECT_GE(box[1], k.right - 5) << "align " << k.align;
        EXPECT_GE(box[2], 200);
        EXPECT_LT(box[3], 200 + 28);
    }
    // The second letter lies advance - 5 units right of the first.
    int one[4], two[4];
    c.clear();
    draw_text("A", 100, 200, 0, 0, rgba(255, 255, 255, 255));
    c.extent(one);
    c.clear();
    draw_text("AA", 100, 200, 0, 0, rgba(255, 255, 255, 255));
    c.extent(two);
    EXPECT_EQ(two[0], one[0]);
    // With an advance of 19 the right edge moves by 14.
    EXPECT_EQ(two[1], one[1] + advance_of('A', 0) - 5);
    // Red letters keep their black outline.
    c.clear();
    draw_text("H", 300, 300, 1, 0, rgba(255, 0, 0, 255));
    int red = 0, dark = 0;
    // 47 rows is the height of a large cell in units, half its 94 atlas rows.
    for (int y = 300; y < 347; ++y)
        for (int x = 300; x < 300 + advance_of('H', 1); ++x) {
            const unsigned char* p = c.at(x, y);
            // The tint multiplies the atlas colours: white fill turns red while black stays black.
            // The thresholds leave room for pixels blended by filtering.
            if (p[0] > 200 && p[1] < 40 && p[2] < 40) ++red;
            if (p[3] > 200 && p[0] < 40 && p[1] < 40 && p[2] < 40) ++dark;
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(dark, 0);
    // Twice the scale, twice the width.
    c.clear();
    EXPECT_EQ(draw_text_scaled("AA", 0, 0, rgba(255, 255, 255, 255), 100.0f, 100.0f, 2.0f), 2 * w);
    int box[4];
    c.extent(box);
    // The unlit margins at both ends double with the scale, hence the wider allowance than at
    // scale 1.
    EXPECT_GE(box[1] - box[0], 2 * w - 12);
    EXPECT_LT(box[3], 100 + 56);
}


// Each row texture holds exactly its band of the decoded atlas, the short
// last band and the rows of every script included.
TEST(GlyphRows, EachRowTextureHoldsItsBandOfTheAtlas) {
    if (!baked_table()) GTEST_SKIP() << "no baked glyph table";
    Canvas c;
    const Atlas atlas[2] = {decode_atlas("text/glyphs_small.png"), decode_atlas("text/glyphs_large.png")};
    for (int s = 0; s < 2; ++s) {
        ASSERT_GT(atlas[s].w, 0) << s;
        // Rounded up, so a remainder shorter than a cell still gets a row: a height of 200 with
        // cells of 94 would give (200 + 93) / 94 = 3.
        const int rows = (atlas[s].h + GLYPH_CELL_HEIGHT[s] - 1) / GLYPH_CELL_HEIGHT[s];
        EXPECT_EQ(glyph_row_texture(s, rows), nullptr) << s;
        EXPECT_EQ(glyph_row_texture(s, -1), nullptr) << s;
        for (int r = 0; r < rows; ++r) {
            SDL_Texture* t = glyph_row_texture(s, r);
            ASSERT_NE(t, nullptr) << s << " row " << r;
            EXPECT_EQ(glyph_row_texture(s, r), t);   // made once
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            const int top = r * GLYPH_CELL_HEIGHT[s];
            ASSERT_EQ(tw, atlas[s].w);
            ASSERT_EQ(th, std::min(GLYPH_CELL_HEIGHT[s], atlas[s].h - top));
            // Without blending and with neutral modulation the copy puts the texture's bytes,
            // alpha included, on the canvas unchanged. It also overwrites what the previous strip
            // left, so no clear is needed.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            // The atlas is wider than the canvas, so each row is compared in strips: at 4096 there
            // are four of 1000 and a last one of 96.
            for (int x0 = 0; x0 < tw; x0 += 1000) {
                const int w = std::min(1000, tw - x0);
                SDL_Rect src = {x0, 0, w, th}, dst = {0, 0, w, th};
                SDL_RenderCopy(c.renderer, t, &src, &dst);
                for (int y = 0; y < th; ++y)
                    ASSERT_EQ(std::memcmp(c.at(0, y), atlas[s].at(x0, top + y), (size_t)w * 4), 0)
                        << "size " << s << " row " << r << " x " << x0 << " y " << y;
            }
            // The texture is shared with the text drawing, which would otherwise copy transparent
            // pixels over the background.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
    }
}

// Text whose letters lie in several rows draws exactly as copies from one
// texture of the whole atlas would, scaled and filtered alike.
TEST(GlyphRows, TextAcrossRowsDrawsAsFromTheWholeAtlas) {
    if (!baked_table()) GTEST_SKIP() << "no baked glyph table";
    Canvas c;
    const char* text = "Aæ\xC5\x99\xD0\x96\xE1\xBB\x87\xCE\xA9z";   // A æ ř Ж ệ Ω z
    const uint32_t colour = rgba(255, 226, 120, 230);
    for (int s = 0; s < 2; ++s) {
        const Atlas a = decode_atlas(s ? "text/glyphs_large.png" : "text/glyphs_small.png");
        ASSERT_GT(a.w, 0);
        SDL_Texture* whole = texture_from_pixels(a.rgba.data(), a.w, a.h);
        ASSERT_NE(whole, nullptr);
        // The second scale, with the fractional start position, makes the copies sample between
        // pixels, where splitting the atlas into rows could change a letter's edge.
        for (float scale : {1.0f, 1.37f}) {
            c.clear();
            draw_text_scaled(text, s, 0, colour, 40.5f, 100.25f, scale);
            // Copied out before the clear, as the reference drawing goes onto the same canvas.
            std::vector<unsigned char> rows(c.at(0, 0), c.at(0, 0) + 1000 * 736 * 4);
            c.clear();
            SDL_SetTextureColorMod(whole, 255, 226, 120);
            SDL_SetTextureAlphaMod(whole, 230);
            float x = 40.5f;
            // Repeats the layout of draw_text_scaled glyph by glyph, with the tint and alpha of
            // colour set on the one texture.
            for (const char* p = text; *p;) {
                int cp;
                p += decode_utf8(p, &cp);
                const int e = glyph_index(cp);
                int cx, cy;
                glyph_cell(e, s, &cx, &cy);
                const int adv = glyph_advance(e, s);
                SDL_Rect src = {cx, cy, 2 * adv, GLYPH_CELL_HEIGHT[s]};
                // The source is in atlas pixels and the target in units, half as many, times the
                // scale.
                SDL_FRect dst = {x, 100.25f, adv * scale, (s ? 47.0f : 28.0f) * scale};
                SDL_RenderCopyF(c.renderer, whole, &src, &dst);
                // The overlap scales along with the letters. The sum is kept in float, since a
                // rounded position would break the byte-for-byte comparison.
                x += (adv - 5) * scale;
            }
            EXPECT_EQ(std::memcmp(rows.data(), c.at(0, 0), rows.size()), 0) << "size " << s << " scale " << scale;
        }
        // Freed while the Canvas and its renderer still exist; they go at the end of the test.
        SDL_DestroyTexture(whole);
    }
}

}  // namespace
