// place_baker: paints the 50 place pictures and writes them as baseline JPEGs.
//
//   place_baker <out_dir> <sheet_dir> [place ...]
//
// out_dir receives NN.jpg (960 x 640, three components, quality 90).
// sheet_dir receives contact_sheet.png (every picture with its name) and
// grid/NN.png (each picture at full size with the 64-pixel piece grid).
// For every picture it prints its size and how many 64 x 64 cells of the
// decoded JPEG are nearly flat (luminance standard deviation below 4): such
// cells are hard to place in a 150-piece puzzle.
#include <cairo.h>
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "lib/kit.h"
#include "scenes/scenes.h"

using namespace places;

namespace {

constexpr int kCell = 64;
constexpr int kCols = kWidth / kCell, kRows = kHeight / kCell;
constexpr double kFlatStd = 4.0;
constexpr int kQuality = 90;

struct Result {
  std::vector<unsigned char> jpeg;
  std::vector<unsigned char> rgb;  // decoded back from the JPEG
  int flat_cells = 0;
  double min_std = 0;
};

// Paints place n into an RGB24 surface.
cairo_surface_t* paint_place(int n) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surf);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
  Scene s{cr, surf, Rng{0x7a5110ull * 1000 + uint64_t(n) * 7919}, {}};
  s.light = mood(Time::Day).light;
  kPlaceScenes[n].paint(s);
  cairo_destroy(cr);
  // Finish: canvas grain and a soft vignette over the whole picture.
  cairo_t* fin = cairo_create(surf);
  Scene f{fin, surf, Rng{uint64_t(n) * 104729 + 17}, s.light};
  grain(f, 0.09, uint32_t(n * 977 + 3));
  vignette(f, 0.22);
  cairo_destroy(fin);
  cairo_surface_flush(surf);
  return surf;
}

std::vector<unsigned char> surface_rgb(cairo_surface_t* surf) {
  std::vector<unsigned char> rgb(kWidth * kHeight * 3);
  const unsigned char* data = cairo_image_surface_get_data(surf);
  int stride = cairo_image_surface_get_stride(surf);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint32_t p;
      std::memcpy(&p, data + y * stride + x * 4, 4);
      unsigned char* o = &rgb[(y * kWidth + x) * 3];
      o[0] = (p >> 16) & 255;
      o[1] = (p >> 8) & 255;
      o[2] = p & 255;
    }
  return rgb;
}

std::vector<unsigned char> encode_jpeg(const std::vector<unsigned char>& rgb) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long len = 0;
  jpeg_mem_dest(&c, &buf, &len);
  c.image_width = kWidth;
  c.image_height = kHeight;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, kQuality, TRUE);
  c.dct_method = JDCT_ISLOW;
  c.optimize_coding = TRUE;  // still baseline: only the Huffman tables are tuned
  c.write_JFIF_header = TRUE;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(&rgb[c.next_scanline * kWidth * 3]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<unsigned char> out(buf, buf + len);
  jpeg_destroy_compress(&c);
  std::free(buf);
  return out;
}

std::vector<unsigned char> decode_jpeg(const std::vector<unsigned char>& jpeg) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, jpeg.data(), jpeg.size());
  jpeg_read_header(&d, TRUE);
  d.out_color_space = JCS_RGB;
  d.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&d);
  std::vector<unsigned char> rgb(d.output_width * d.output_height * 3);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = &rgb[d.output_scanline * d.output_width * 3];
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return rgb;
}

// Counts the 64 x 64 cells whose luminance standard deviation is below 4.
void measure(Result& r) {
  r.flat_cells = 0;
  r.min_std = 1e9;
  for (int cy = 0; cy < kRows; ++cy)
    for (int cx = 0; cx < kCols; ++cx) {
      double sum = 0, sq = 0;
      for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
        for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) {
          const unsigned char* p = &r.rgb[(y * kWidth + x) * 3];
          double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
          sum += l;
          sq += l * l;
        }
      double n = kCell * kCell, mean = sum / n;
      double sd = std::sqrt(std::max(0.0, sq / n - mean * mean));
      if (sd < kFlatStd) ++r.flat_cells;
      r.min_std = std::min(r.min_std, sd);
    }
}

cairo_surface_t* rgb_surface(const std::vector<unsigned char>& rgb) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_surface_flush(surf);
  unsigned char* data = cairo_image_surface_get_data(surf);
  int stride = cairo_image_surface_get_stride(surf);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const unsigned char* p = &rgb[(y * kWidth + x) * 3];
      uint32_t v = 0xff000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
      std::memcpy(data + y * stride + x * 4, &v, 4);
    }
  cairo_surface_mark_dirty(surf);
  return surf;
}

void write_grid_png(const Result& r, const std::string& path) {
  cairo_surface_t* surf = rgb_surface(r.rgb);
  cairo_t* cr = cairo_create(surf);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  for (int x = kCell; x < kWidth; x += kCell) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, kHeight);
  }
  for (int y = kCell; y < kHeight; y += kCell) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kWidth, y + 0.5);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surf, path.c_str());
  cairo_surface_destroy(surf);
}

void write_contact_sheet(const std::vector<Result>& results, const std::string& path) {
  const int tw = 240, th = 160, label = 26, pad = 8, cols = 5;
  int rows = (kPlaceCount + cols - 1) / cols;
  int W = cols * (tw + pad) + pad, H = rows * (th + label + pad) + pad;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.12, 0.13, 0.16);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Noto Sans 10");
  pango_layout_set_font_description(layout, font);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  pango_layout_context_changed(layout);
  for (int n = 0; n < kPlaceCount; ++n) {
    if (results[n].rgb.empty()) continue;
    int x = pad + (n % cols) * (tw + pad), y = pad + (n / cols) * (th + label + pad);
    cairo_surface_t* pic = rgb_surface(results[n].rgb);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, double(tw) / kWidth, double(th) / kHeight);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
    char text[160];
    std::snprintf(text, sizeof text, "%02d %s", n, kPlaceScenes[n].name);
    pango_layout_set_text(layout, text, -1);
    pango_layout_set_width(layout, tw * PANGO_SCALE);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.9);
    cairo_move_to(cr, x, y + th + 4);
    pango_cairo_show_layout(cr, layout);
  }
  cairo_font_options_destroy(fo);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(sheet);
}

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: place_baker <out_dir> <sheet_dir> [place ...]\n");
    return 2;
  }
  std::string out = argv[1], sheet = argv[2];
  std::vector<int> wanted;
  for (int i = 3; i < argc; ++i) wanted.push_back(std::atoi(argv[i]) % kPlaceCount);
  if (wanted.empty())
    for (int n = 0; n < kPlaceCount; ++n) wanted.push_back(n);
  mkdir(out.c_str(), 0755);
  mkdir(sheet.c_str(), 0755);
  mkdir((sheet + "/grid").c_str(), 0755);

  std::vector<Result> results(kPlaceCount);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto worker = [&]() {
    for (size_t i; (i = next++) < wanted.size();) {
      int n = wanted[i];
      cairo_surface_t* surf = paint_place(n);
      Result& r = results[n];
      r.jpeg = encode_jpeg(surface_rgb(surf));
      cairo_surface_destroy(surf);
      r.rgb = decode_jpeg(r.jpeg);
      measure(r);
      char name[32];
      std::snprintf(name, sizeof name, "/%02d.jpg", n);
      if (!write_file(out + name, r.jpeg)) failed = true;
      std::snprintf(name, sizeof name, "/grid/%02d.png", n);
      write_grid_png(r, sheet + name);
    }
  };
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (failed) {
    std::fprintf(stderr, "place_baker: could not write into %s\n", out.c_str());
    return 1;
  }

  size_t total = 0;
  int over = 0;
  for (int n : wanted) {
    const Result& r = results[n];
    total += r.jpeg.size();
    double pct = 100.0 * r.flat_cells / (kCols * kRows);
    if (pct > 10.0) ++over;
    std::printf("%02d %-34s %7zu bytes  flat cells %3d/150 (%4.1f%%)  lowest sd %.1f%s\n", n,
                kPlaceScenes[n].name, r.jpeg.size(), r.flat_cells, pct, r.min_std,
                pct > 10.0 ? "  <- too flat" : "");
  }
  std::printf("total %zu bytes in %zu pictures; %d above 10%% flat cells\n", total, wanted.size(),
              over);
  write_contact_sheet(results, sheet + "/contact_sheet.png");
  return 0;
}
