// Own picture files: bounded reading, the EXIF orientation, decoding, the
// upright centred 3:2 cut and the scaling to the puzzle picture's size.
#include "draw/picture_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb_image.h>
// The resizer and the JPEG writer are compiled here, private to this file.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#define STBIR_MALLOC(size, context) ((void)(context), std::malloc(size))
#define STBIR_FREE(p, context) ((void)(context), std::free(p))
#include <stb_image_resize.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBIW_MALLOC(size) std::malloc(size)
#define STBIW_REALLOC(p, size) std::realloc(p, size)
#define STBIW_FREE(p) std::free(p)
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

constexpr int STORED_QUALITY = 92;   // the stored copy's JPEG quality (no chroma subsampling)
constexpr int EXIF_ORIENTATION_TAG = 0x0112;

unsigned read16(const unsigned char* p, bool big) { return big ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]); }

unsigned long read32(const unsigned char* p, bool big) {
    return big ? ((unsigned long)p[0] << 24 | (unsigned long)p[1] << 16 | (unsigned long)p[2] << 8 | p[3])
               : ((unsigned long)p[3] << 24 | (unsigned long)p[2] << 16 | (unsigned long)p[1] << 8 | p[0]);
}

// The orientation tag of the first IFD of an EXIF block (TIFF header first).
int tiff_orientation(const unsigned char* t, size_t n) {
    if (n < 8) return 1;
    bool big;
    if (t[0] == 'I' && t[1] == 'I') big = false;
    else if (t[0] == 'M' && t[1] == 'M') big = true;
    else return 1;
    if (read16(t + 2, big) != 42) return 1;
    const unsigned long ifd = read32(t + 4, big);
    if (ifd > n - 2) return 1;
    const unsigned entries = read16(t + ifd, big);
    for (unsigned i = 0; i < entries; ++i) {
        const unsigned long e = ifd + 2 + 12ul * i;
        if (e + 12 > n) return 1;
        if (read16(t + e, big) != EXIF_ORIENTATION_TAG) continue;
        // SHORT, one value, stored in the first two bytes of the value field.
        if (read16(t + e + 2, big) != 3) return 1;
        const unsigned v = read16(t + e + 8, big);
        return v >= 1 && v <= 8 ? (int)v : 1;
    }
    return 1;
}

// Walks a JPEG's marker segments up to the first scan. Calls found for each
// segment (marker, payload, payload length); returns the offset of the
// scan's data, or 0 when the segments are broken or there is no scan.
template <typename Found>
size_t walk_segments(const unsigned char* d, size_t n, Found found) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return 0;
    size_t at = 2;
    while (at + 4 <= n) {
        if (d[at] != 0xFF) return 0;
        const unsigned marker = d[at + 1];
        if (marker == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const size_t length = read16(d + at + 2, true);
        if (length < 2 || at + 2 + length > n) return 0;
        found(marker, d + at + 4, length - 2);
        if (marker == 0xDA) return at + 2 + length;
        if (marker == 0xD9) return 0;
        at += 2 + length;
    }
    return 0;
}

// Whether every Huffman table of a JPEG is one the decoder can take: the
// decoder of this stb version writes past its tables when the sixteen code
// counts of a table add up to more than 256 codes. Every marker segment of
// the file is looked at, also those between the scans of a progressive
// picture; entropy-coded data is stepped over.
bool huffman_tables_sound(const unsigned char* d, size_t n) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 1 < n) {
        if (d[at] != 0xFF) {
            ++at;   // entropy-coded data after a scan
            continue;
        }
        const unsigned marker = d[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // Stuffed zero, restart markers, start and end: no segment follows.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            at += 2;
            continue;
        }
        if (at + 4 > n) return true;   // cut short: the decoder stops there
        const size_t length = read16(d + at + 2, true);
        if (length < 2) return false;
        if (marker == 0xC4) {
            const size_t end = at + 2 + length < n ? at + 2 + length : n;
            size_t p = at + 4;
            while (p < end) {
                if (p + 17 > end) return false;
                if ((d[p] >> 4) > 1 || (d[p] & 15) > 3) return false;
                unsigned codes = 0;
                for (int i = 1; i <= 16; ++i) codes += d[p + i];
                if (codes > 256) return false;
                p += 17 + codes;
            }
        }
        at += 2 + length;
    }
    return true;
}

// Oriented coordinates (x, y) of a w x h stored picture to stored ones, for
// EXIF orientation o: the stored pixel shown at (x, y) once upright.
void to_stored(int o, int w, int h, int x, int y, int* sx, int* sy) {
    switch (o) {
    case 2: *sx = w - 1 - x; *sy = y; break;
    case 3: *sx = w - 1 - x; *sy = h - 1 - y; break;
    case 4: *sx = x; *sy = h - 1 - y; break;
    case 5: *sx = y; *sy = x; break;
    case 6: *sx = y; *sy = h - 1 - x; break;
    case 7: *sx = w - 1 - y; *sy = h - 1 - x; break;
    case 8: *sx = w - 1 - y; *sy = x; break;
    default: *sx = x; *sy = y; break;
    }
}

struct Growing {
    unsigned char* data;
    size_t size, capacity;
    bool failed;
};

void append(void* context, void* bytes, int n) {
    Growing* g = static_cast<Growing*>(context);
    if (g->failed || n <= 0) return;
    if (g->size + (size_t)n > g->capacity) {
        size_t want = g->capacity ? g->capacity * 2 : 256 * 1024;
        while (want < g->size + (size_t)n) want *= 2;
        unsigned char* grown = static_cast<unsigned char*>(std::realloc(g->data, want));
        if (!grown) {
            g->failed = true;
            return;
        }
        g->data = grown;
        g->capacity = want;
    }
    std::memcpy(g->data + g->size, bytes, (size_t)n);
    g->size += (size_t)n;
}

// The size a PNG's header or a JPEG's frame header gives, read before the
// decoder is asked, so that no bound of the decoder's own decides it.
bool header_size(const unsigned char* d, size_t n, bool jpeg, long* w, long* h) {
    if (!jpeg) {
        if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
        *w = (long)read32(d + 16, true);
        *h = (long)read32(d + 20, true);
        return true;
    }
    bool found = false;
    walk_segments(d, n, [&](unsigned marker, const unsigned char* p, size_t len) {
        // Start of frame: every 0xC0-0xCF but the tables 0xC4, 0xC8, 0xCC.
        if (found || marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC || len < 5)
            return;
        *h = (long)read16(p + 1, true);
        *w = (long)read16(p + 3, true);
        found = true;
    });
    return found;
}

}  // namespace

PictureError read_picture_file(const char* path, unsigned char** data, size_t* size) {
    *data = nullptr;
    *size = 0;
    struct stat st;
    // What the path names, through links: only a regular file is opened.
    if (!path || !path[0] || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return PICTURE_UNREADABLE;
    if (st.st_size > PICTURE_FILE_LIMIT) return PICTURE_TOO_LARGE;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return PICTURE_UNREADABLE;
    // Swapped for something else between the look and the open: not read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return PICTURE_UNREADABLE;
    }
    if (st.st_size > PICTURE_FILE_LIMIT) {
        close(fd);
        return PICTURE_TOO_LARGE;
    }
    const size_t capacity = (size_t)st.st_size;
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(capacity ? capacity : 1));
    if (!buffer) {
        close(fd);
        return PICTURE_TOO_LARGE;
    }
    // A file that shrinks while it is read gives what was there; one that
    // grows is read only as far as it was long.
    size_t got = 0;
    while (got < capacity) {
        const ssize_t n = read(fd, buffer + got, capacity - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::free(buffer);
            close(fd);
            return PICTURE_UNREADABLE;
        }
        if (n == 0) break;
        got += (size_t)n;
    }
    close(fd);
    *data = buffer;
    *size = got;
    return PICTURE_OK;
}

int jpeg_orientation(const unsigned char* data, size_t size) {
    int orientation = 1;
    bool seen = false;
    walk_segments(data, size, [&](unsigned marker, const unsigned char* p, size_t n) {
        if (seen || marker != 0xE1 || n < 6 || std::memcmp(p, "Exif\0\0", 6) != 0) return;
        seen = true;
        orientation = tiff_orientation(p + 6, n - 6);
    });
    return orientation;
}

bool jpeg_complete(const unsigned char* data, size_t size) {
    const size_t scan = walk_segments(data, size, [](unsigned, const unsigned char*, size_t) {});
    if (!scan) return false;
    // In the entropy-coded data 0xFF is always followed by 0 or a restart
    // marker, so the first 0xFF 0xD9 after the scan's header ends a picture.
    for (size_t i = scan; i + 1 < size; ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xD9) return true;
    return false;
}

PictureError make_puzzle_picture(const unsigned char* data, size_t size, unsigned char* out) {
    if (!data || size < 8) return PICTURE_NOT_A_PICTURE;
    if (size > (size_t)PICTURE_FILE_LIMIT) return PICTURE_TOO_LARGE;
    const bool jpeg = data[0] == 0xFF && data[1] == 0xD8;
    const bool png = std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0;
    if (!jpeg && !png) return PICTURE_NOT_A_PICTURE;
    if (jpeg && (!jpeg_complete(data, size) || !huffman_tables_sound(data, size))) return PICTURE_NOT_A_PICTURE;
    long hw = 0, hh = 0;
    if (!header_size(data, size, jpeg, &hw, &hh)) return PICTURE_NOT_A_PICTURE;
    if (hw > PICTURE_SIDE_LIMIT || hh > PICTURE_SIDE_LIMIT || hw * hh > PICTURE_PIXEL_LIMIT) return PICTURE_TOO_LARGE;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, (int)size, &w, &h, &channels) || w <= 0 || h <= 0) return PICTURE_NOT_A_PICTURE;
    if (w > PICTURE_SIDE_LIMIT || h > PICTURE_SIDE_LIMIT || (long)w * h > PICTURE_PIXEL_LIMIT) return PICTURE_TOO_LARGE;
    const int o = jpeg ? jpeg_orientation(data, size) : 1;

    // Three channels: a picture with transparency shows on black.
    unsigned char* pixels = stbi_load_from_memory(data, (int)size, &w, &h, &channels, 3);
    if (!pixels) return PICTURE_NOT_A_PICTURE;

    // The upright picture's size, and its middle 3:2.
    const bool turned = o >= 5;
    const int uw = turned ? h : w, uh = turned ? w : h;
    long cw = uw, ch = uh;
    if ((long)uw * 2 > (long)uh * 3) cw = ((long)uh * 3 + 1) / 2;
    else ch = ((long)uw * 2 + 1) / 3;
    if (cw < 1) cw = 1;
    if (ch < 1) ch = 1;
    const int cx = (int)((uw - cw) / 2), cy = (int)((uh - ch) / 2);

    // That rectangle in the stored picture.
    int ax, ay, bx, by;
    to_stored(o, w, h, cx, cy, &ax, &ay);
    to_stored(o, w, h, cx + (int)cw - 1, cy + (int)ch - 1, &bx, &by);
    const int sx = ax < bx ? ax : bx, sy = ay < by ? ay : by;
    const int sw = (ax < bx ? bx - ax : ax - bx) + 1, sh = (ay < by ? by - ay : ay - by) + 1;

    // Scaled in the stored orientation, then turned upright on the way out.
    const int tw = turned ? PUZZLE_PICTURE_H : PUZZLE_PICTURE_W, th = turned ? PUZZLE_PICTURE_W : PUZZLE_PICTURE_H;
    unsigned char* scaled = static_cast<unsigned char*>(std::malloc((size_t)tw * th * 3));
    bool ok = scaled && stbir_resize_uint8_generic(pixels + ((size_t)sy * w + sx) * 3, sw, sh, w * 3, scaled, tw, th,
                                                   tw * 3, 3, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
                                                   STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_SRGB, nullptr);
    stbi_image_free(pixels);
    if (!ok) {
        std::free(scaled);
        return PICTURE_TOO_LARGE;
    }
    for (int y = 0; y < PUZZLE_PICTURE_H; ++y)
        for (int x = 0; x < PUZZLE_PICTURE_W; ++x) {
            int px, py;
            to_stored(o, tw, th, x, y, &px, &py);
            const unsigned char* s = scaled + ((size_t)py * tw + px) * 3;
            unsigned char* d = out + ((size_t)y * PUZZLE_PICTURE_W + x) * 4;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
        }
    std::free(scaled);
    return PICTURE_OK;
}

unsigned char* encode_puzzle_picture(const unsigned char* rgba, size_t* size) {
    Growing g{nullptr, 0, 0, false};
    const int ok = stbi_write_jpg_to_func(append, &g, PUZZLE_PICTURE_W, PUZZLE_PICTURE_H, 4, rgba, STORED_QUALITY);
    if (!ok || g.failed) {
        std::free(g.data);
        *size = 0;
        return nullptr;
    }
    *size = g.size;
    return g.data;
}

unsigned char* decode_puzzle_picture(const unsigned char* data, size_t size) {
    if (!data || size == 0 || size > (size_t)PICTURE_FILE_LIMIT) return nullptr;
    // A file put in the copy's place is checked as a dropped one is.
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8 && !huffman_tables_sound(data, size)) return nullptr;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, (int)size, &w, &h, &channels) || w != PUZZLE_PICTURE_W ||
        h != PUZZLE_PICTURE_H)
        return nullptr;
    unsigned char* pixels = stbi_load_from_memory(data, (int)size, &w, &h, &channels, 4);
    if (pixels && (w != PUZZLE_PICTURE_W || h != PUZZLE_PICTURE_H)) {
        stbi_image_free(pixels);
        return nullptr;
    }
    return pixels;
}
