// Bakes the fonts that player names are laid out with at run time: subsets
// of Debian's DejaVu Sans Bold (the glyph atlases' face) and of the Noto
// faces the phrase atlases use, each cut down with HarfBuzz's subsetter to
// the characters people write their names with, without hinting (names are
// rasterised unhinted, like the atlases).
//
//   bake_fonts <assets/fonts directory>
//
// The Han characters are those of the national character sets GB 2312,
// JIS X 0208 and KS X 1001, enumerated through the C library's iconv
// tables, so the same Debian packages always give the same files. Big5's
// traditional characters beyond them would add about 1.6 MB to a game that
// must stay within 32 MB; a name that needs one shows it as '?'.
#include <hb-subset.h>
#include <hb.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kNotoTtf = "/usr/share/fonts/truetype/noto/";
const char* const kNotoOtf = "/usr/share/fonts/opentype/noto/";
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/";

struct Range { uint32_t first, last; };

// Marks shared by every script: joiners, the dotted circle HarfBuzz puts
// under a mark without a base, and the bidirectional controls.
const Range kShared[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x200B, 0x200F}, {0x2010, 0x2011},
    {0x25CC, 0x25CC},
};

const Range kLatin[] = {
    {0x0020, 0x007E}, {0x00A0, 0x024F}, {0x0250, 0x02FF}, {0x0300, 0x036F},
    {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x1E00, 0x1EFF}, {0x1F00, 0x1FFF},
    {0x2000, 0x206F}, {0x20A0, 0x20BF}, {0x2100, 0x214F}, {0x25CC, 0x25CC},
};
const Range kArabic[] = {
    {0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF},
    {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF},
};
const Range kHebrew[] = {{0x0590, 0x05FF}, {0xFB1D, 0xFB4F}};
const Range kDevanagari[] = {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}, {0x1CD0, 0x1CFF}};
const Range kBengali[] = {{0x0980, 0x09FF}};
const Range kThai[] = {{0x0E00, 0x0E7F}};
// Hangul (jamo, compatibility jamo, every syllable), kana, CJK punctuation
// and the full-width forms; the Han characters come from the charsets.
const Range kCjk[] = {
    {0x1100, 0x11FF}, {0x3000, 0x303F}, {0x3040, 0x309F}, {0x30A0, 0x30FF},
    {0x3130, 0x318F}, {0x31F0, 0x31FF}, {0xAC00, 0xD7A3}, {0xFF01, 0xFF9F},
};

// Double-byte character sets whose Han characters the CJK subset covers:
// iconv name, lead byte range, trail byte ranges.
struct Charset {
    const char* name;
    unsigned lead_first, lead_last;
    unsigned trail_first, trail_last;    // first trail range
    unsigned trail2_first, trail2_last;  // second, or 0, 0
};
const Charset kHanCharsets[] = {
    {"GB2312", 0xA1, 0xFE, 0xA1, 0xFE, 0, 0},      // EUC-CN form
    {"EUC-JP", 0xA1, 0xFE, 0xA1, 0xFE, 0, 0},      // JIS X 0208
    {"EUC-KR", 0xA1, 0xFE, 0xA1, 0xFE, 0, 0},      // KS X 1001
};

struct Subset {
    const char* out;           // file name under assets/fonts
    const char* dir;
    const char* file;
    unsigned face;             // index in a font collection
    const Range* ranges;
    int range_count;
    bool han;                  // add the Han characters of kHanCharsets
};

#define RANGES(r) r, (int)(sizeof(r) / sizeof(r[0]))
const Subset kSubsets[] = {
    {"latin.ttf", kDejaVu, "DejaVuSans-Bold.ttf", 0, RANGES(kLatin), false},
    {"arabic.ttf", kNotoTtf, "NotoSansArabic-Bold.ttf", 0, RANGES(kArabic), false},
    {"hebrew.ttf", kNotoTtf, "NotoSansHebrew-Bold.ttf", 0, RANGES(kHebrew), false},
    {"devanagari.ttf", kNotoTtf, "NotoSansDevanagari-Bold.ttf", 0, RANGES(kDevanagari), false},
    {"bengali.ttf", kNotoTtf, "NotoSansBengali-Bold.ttf", 0, RANGES(kBengali), false},
    {"thai.ttf", kNotoTtf, "NotoSansThai-Bold.ttf", 0, RANGES(kThai), false},
    // Face 0 of the collection is Noto Sans CJK JP.
    {"cjk.otf", kNotoOtf, "NotoSansCJK-Bold.ttc", 0, RANGES(kCjk), true},
};

bool is_han(uint32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FA1F);
}

// Every Han character of a double-byte charset, by converting each byte pair.
void add_charset_han(const Charset& cs, std::set<uint32_t>& out) {
    iconv_t cd = iconv_open("UTF-32LE", cs.name);
    if (cd == (iconv_t)-1) {
        std::fprintf(stderr, "bake_fonts: iconv has no %s\n", cs.name);
        return;
    }
    for (unsigned lead = cs.lead_first; lead <= cs.lead_last; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const bool in1 = trail >= cs.trail_first && trail <= cs.trail_last;
            const bool in2 = cs.trail2_first && trail >= cs.trail2_first && trail <= cs.trail2_last;
            if (!in1 && !in2) continue;
            char in[2] = {(char)lead, (char)trail};
            unsigned char outbuf[8];
            char* ip = in;
            char* op = reinterpret_cast<char*>(outbuf);
            size_t il = 2, ol = sizeof outbuf;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1 || ol != 4) continue;
            const uint32_t cp = outbuf[0] | outbuf[1] << 8 | outbuf[2] << 16 | (uint32_t)outbuf[3] << 24;
            if (is_han(cp)) out.insert(cp);
        }
    }
    iconv_close(cd);
}

bool bake(const Subset& s, const std::string& out_dir) {
    const std::string src = std::string(s.dir) + s.file;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(src.c_str());
    if (!blob) {
        std::fprintf(stderr, "bake_fonts: cannot read %s\n", src.c_str());
        return false;
    }
    hb_face_t* face = hb_face_create(blob, s.face);
    hb_blob_destroy(blob);

    std::set<uint32_t> wanted;
    for (const Range& r : kShared)
        for (uint32_t c = r.first; c <= r.last; ++c) wanted.insert(c);
    for (int i = 0; i < s.range_count; ++i)
        for (uint32_t c = s.ranges[i].first; c <= s.ranges[i].last; ++c) wanted.insert(c);
    size_t han = 0;
    if (s.han) {
        std::set<uint32_t> h;
        for (const Charset& cs : kHanCharsets) add_charset_han(cs, h);
        han = h.size();
        wanted.insert(h.begin(), h.end());
    }

    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    hb_set_t* unicodes = hb_subset_input_unicode_set(input);
    for (uint32_t c : wanted) hb_set_add(unicodes, c);
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
    // Names are set horizontally in one face: vertical forms and the
    // regional alternates of the other CJK faces stay out.
    hb_set_t* features = hb_subset_input_set(input, HB_SUBSET_SETS_LAYOUT_FEATURE_TAG);
    if (s.han) {
        for (const char* tag : {"vert", "vrt2", "vkna", "vhal", "vpal", "valt", "locl"})
            hb_set_del(features, hb_tag_from_string(tag, 4));
    }
    hb_face_t* sub = hb_subset_or_fail(face, input);
    hb_subset_input_destroy(input);
    hb_face_destroy(face);
    if (!sub) {
        std::fprintf(stderr, "bake_fonts: subsetting %s failed\n", src.c_str());
        return false;
    }
    hb_blob_t* bytes = hb_face_reference_blob(sub);
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes, &length);
    const std::string path = out_dir + "/" + s.out;
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(data, 1, length, f) == length;
    if (f) ok = std::fclose(f) == 0 && ok;
    hb_face_t* check = hb_face_create(bytes, 0);
    const unsigned glyphs = hb_face_get_glyph_count(check);
    hb_face_destroy(check);
    hb_blob_destroy(bytes);
    hb_face_destroy(sub);
    if (!ok) {
        std::fprintf(stderr, "bake_fonts: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%-16s %8u bytes, %5u glyphs, %5zu characters asked (%zu Han) from %s\n", s.out,
                length, glyphs, wanted.size(), han, s.file);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bake_fonts <assets/fonts directory>\n");
        return 2;
    }
    bool ok = true;
    for (const Subset& s : kSubsets) ok = bake(s, argv[1]) && ok;
    return ok ? 0 : 1;
}
