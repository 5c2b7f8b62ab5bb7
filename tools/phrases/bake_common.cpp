#include "bake_common.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#include <png.h>

#include <cstdio>

#include "text/text_style.h"

namespace {

const char* const kNotoTtf = "/usr/share/fonts/truetype/noto/";
const char* const kNotoOtf = "/usr/share/fonts/opentype/noto/";

struct FontFile {
    const char* dir;
    const char* name;
};

// Bold faces for the interface phrases: the glyph atlases' face for Latin,
// Greek and Cyrillic, Noto for the other scripts.
const FontFile kPhraseFonts[] = {
    {"", text_style::kFontFile},               {kNotoTtf, "NotoSansHebrew-Bold.ttf"},
    {kNotoTtf, "NotoSansArabic-Bold.ttf"},     {kNotoTtf, "NotoNastaliqUrdu-Bold.ttf"},
    {kNotoTtf, "NotoSansDevanagari-Bold.ttf"}, {kNotoTtf, "NotoSansBengali-Bold.ttf"},
    {kNotoTtf, "NotoSansThai-Bold.ttf"},       {kNotoOtf, "NotoSansCJK-Bold.ttc"},
};

// The heaviest faces for the title lettering (Nastaliq and CJK stop at bold).
const FontFile kLogoFonts[] = {
    {kNotoTtf, "NotoSans-Black.ttf"},           {kNotoTtf, "NotoSansHebrew-Black.ttf"},
    {kNotoTtf, "NotoSansArabic-Black.ttf"},     {kNotoTtf, "NotoNastaliqUrdu-Bold.ttf"},
    {kNotoTtf, "NotoSansDevanagari-Black.ttf"}, {kNotoTtf, "NotoSansBengali-Black.ttf"},
    {kNotoTtf, "NotoSansThai-Black.ttf"},       {kNotoOtf, "NotoSansCJK-Bold.ttc"},
};

}  // namespace

// Phrases: the script's face first, then the glyph atlases' face for the
// Latin letters and digits in them. Logos: Noto throughout, heaviest weight.
#define LATIN "DejaVu Sans"
#define LOGO_LATIN "Noto Sans"
const LetterStyle kLetterStyles[BAKE_LANGUAGES] = {
    {"da", 0, "da", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"sv", 0, "sv", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"nb", 0, "nb", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"fi", 0, "fi", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"is", 0, "is", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"en", 0, "en", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"de", 0, "de", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"nl", 0, "nl", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"fr", 0, "fr", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"it", 0, "it", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"es", 0, "es", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"pt", 0, "pt", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"pt_BR", 0, "pt-br", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"pl", 0, "pl", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"cs", 0, "cs", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"hu", 0, "hu", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"ro", 0, "ro", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"el", 0, "el", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"tr", 0, "tr", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"uk", 0, "uk", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"he", 1, "he", "Noto Sans Hebrew," LATIN, "Noto Sans Hebrew," LOGO_LATIN, 1.0, 0.0, 0.0},
    {"ar", 1, "ar", "Noto Sans Arabic," LATIN, "Noto Sans Arabic," LOGO_LATIN, 1.05, 0.0, 0.0},
    {"fa", 1, "fa", "Noto Sans Arabic," LATIN, "Noto Sans Arabic," LOGO_LATIN, 1.05, 0.0, 0.0},
    // Nastaliq words cascade far above the line (up to 2.4 em) and hardly
    // below it. In the title panel's lines the pieces grow to the words'
    // height, so the lines keep one size, about that of the Arabic and
    // Persian lettering. Elsewhere the letters sit a little below the line's
    // baseline to use the room under it, and a smaller nominal size keeps
    // the phrases that must still shrink to fit close in size to those
    // that need not.
    {"ur", 1, "ur", "Noto Nastaliq Urdu," LATIN, "Noto Nastaliq Urdu," LOGO_LATIN, 0.8, 14.0, 0.9},
    // Devanagari, Bengali and Thai look small beside the Latin face at the
    // same em.
    {"hi", 0, "hi", "Noto Sans Devanagari," LATIN, "Noto Sans Devanagari," LOGO_LATIN, 1.15, 0.0, 0.0},
    {"bn", 0, "bn", "Noto Sans Bengali," LATIN, "Noto Sans Bengali," LOGO_LATIN, 1.15, 0.0, 0.0},
    {"th", 0, "th", "Noto Sans Thai," LATIN, "Noto Sans Thai," LOGO_LATIN, 1.06, 0.0, 0.0},
    {"vi", 0, "vi", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"id", 0, "id", LATIN, LOGO_LATIN, 1.0, 0.0, 0.0},
    {"ko", 0, "ko", "Noto Sans CJK KR," LATIN, "Noto Sans CJK KR," LOGO_LATIN, 1.0, 0.0, 0.0},
    {"ja", 0, "ja", "Noto Sans CJK JP," LATIN, "Noto Sans CJK JP," LOGO_LATIN, 1.0, 0.0, 0.0},
    {"zh", 0, "zh-cn", "Noto Sans CJK SC," LATIN, "Noto Sans CJK SC," LOGO_LATIN, 1.0, 0.0, 0.0},
};
#undef LATIN
#undef LOGO_LATIN

PangoFontMap* make_font_map(FontSet set) {
    FcConfig* config = FcConfigCreate();
    const FontFile* files = set == FontSet::phrases ? kPhraseFonts : kLogoFonts;
    size_t count = set == FontSet::phrases ? std::size(kPhraseFonts) : std::size(kLogoFonts);
    for (size_t i = 0; i < count; ++i) {
        std::string path = std::string(files[i].dir) + files[i].name;
        if (!FcConfigAppFontAddFile(config, (const FcChar8*)path.c_str())) {
            std::fprintf(stderr, "font file missing: %s\n", path.c_str());
            FcConfigDestroy(config);
            return nullptr;
        }
    }
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map || !PANGO_IS_FC_FONT_MAP(map)) {
        std::fprintf(stderr, "Pango has no fontconfig font map\n");
        FcConfigDestroy(config);
        return nullptr;
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config);   // the font map holds its own reference
    return map;
}

PangoContext* make_context(PangoFontMap* map, const char* pango_lang) {
    PangoContext* ctx = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(ctx, 72);
    pango_context_set_round_glyph_positions(ctx, FALSE);
    pango_context_set_language(ctx, pango_language_from_string(pango_lang));
    return ctx;
}

bool has_rtl_letters(const std::string& text) {
    const char* p = text.c_str();
    while (*p) {
        gunichar c = g_utf8_get_char(p);
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return true;
        p = g_utf8_next_char(p);
    }
    return false;
}

bool write_png(const std::string& path, const uint8_t* pixels, int width, int height, int channels) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, channels == 2 ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + (size_t)y * width * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
