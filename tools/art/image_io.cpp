/*
 * Moves pictures between cairo image surfaces and PNG or JPEG files. The writers flush the
 * surface, create the parent directories, then turn cairo's 32-bit pixels into the byte order the
 * library wants, one row at a time through a single row buffer. They return false when the file
 * cannot be opened or closed properly. The readers hand back a new surface that the caller must
 * destroy, or null when the file cannot be opened.
 */
#include "image_io.h"

#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>

namespace {

// Row of straight RGBA bytes from a premultiplied ARGB32 row.
void unpremultiply_row(const unsigned char* src, int width, unsigned char* out) {
    // Cairo stores a pixel as one native-endian 32-bit number with alpha on top, so shifts give
    // the channels on any machine, which reading single bytes would not.
    const uint32_t* px = reinterpret_cast<const uint32_t*>(src);
    for (int x = 0; x < width; ++x) {
        uint32_t p = px[x];
        unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // Fully transparent pixels become plain zeros, which also avoids dividing by zero; opaque
        // ones need no change.
        if (a == 0) {
            r = g = b = 0;
        } else if (a < 255) {
            // Adding a / 2 rounds to nearest. With a = 128 and r = 64 this is (16320 + 64) / 128 =
            // 128.
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
            // A colour above its alpha would overflow the byte: r = 130 with a = 128 gives 259.
            if (r > 255) r = 255;
            if (g > 255) g = 255;
            if (b > 255) b = 255;
        }
        out[4 * x] = static_cast<unsigned char>(r);
        out[4 * x + 1] = static_cast<unsigned char>(g);
        out[4 * x + 2] = static_cast<unsigned char>(b);
        out[4 * x + 3] = static_cast<unsigned char>(a);
    }
}

}  // namespace

// Creates each prefix that ends before a slash: "out/art/x.png" makes "out" and then "out/art",
// never the file name itself. Starting at 1 skips a leading slash. Results of mkdir are ignored,
// since the directory often exists already.
void make_parent_dirs(const std::string& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
    }
}

// Expects an ARGB32 surface, whose colours are premultiplied; PNG wants them straight, so every
// row is converted on the way out.
bool write_png_rgba(const std::string& path, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    make_parent_dirs(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in the calls below jumps back to this setjmp, so they share this cleanup and
    // the false result.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    // Unfiltered rows: the game decodes these at start-up, and stb undoes
    // no filter fastest.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        unpremultiply_row(data + static_cast<size_t>(y) * stride, w, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at close, so its result counts as part of the write.
    return std::fclose(f) == 0;
}

// Alpha is dropped and the stored colours are taken as they are, so translucent pixels in an
// ARGB32 surface come out darkened towards black.
bool write_jpeg_rgb(const std::string& path, cairo_surface_t* surface, int quality) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    make_parent_dirs(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and they overwrite quality and
    // sampling, so those settings must follow.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.dct_method = JDCT_ISLOW;
    c.optimize_coding = TRUE;
    // Sampling of 1 by 1 for each component keeps colour at full resolution, where the default
    // would halve it and blur coloured edges.
    for (int i = 0; i < c.num_components; ++i) {
        c.comp_info[i].h_samp_factor = 1;
        c.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (c.next_scanline < c.image_height) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(c.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = (px[x] >> 16) & 255;
            row[3 * x + 1] = (px[x] >> 8) & 255;
            row[3 * x + 2] = px[x] & 255;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

cairo_surface_t* read_jpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    // Has to sit between reading the header, which sets a default, and starting the decoder, which
    // fixes the output format. The row buffer relies on three bytes per pixel.
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    const int w = static_cast<int>(d.output_width), h = static_cast<int>(d.output_height);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (d.output_scanline < d.output_height) {
        // Taken before the read, because jpeg_read_scanlines moves output_scanline on to the next
        // row.
        const int y = static_cast<int>(d.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&d, rows, 1);
        uint32_t* px = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            px[x] = 0xff000000u | (uint32_t(row[3 * x]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x + 2];
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    // The pixels were written behind cairo's back, so it must be told before the surface is used.
    cairo_surface_mark_dirty(s);
    return s;
}

cairo_surface_t* read_png(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface rather than null; turning it into null lets
    // callers make one simple test.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}
