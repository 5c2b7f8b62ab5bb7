// Writing and reading the baked pictures: straight-alpha PNG through libpng,
// baseline JPEG through libjpeg, both byte-for-byte repeatable.
#pragma once

#include <cairo.h>
#include <string>
#include <vector>

// Writes a Cairo ARGB32 surface as an 8-bit RGBA PNG (alpha un-premultiplied),
// not interlaced, no time or text chunks. False when the file cannot be written.
bool write_png_rgba(const std::string& path, cairo_surface_t* surface);

// Writes a Cairo surface's RGB (alpha ignored) as a baseline JPEG, 4:4:4,
// integer DCT, optimised Huffman tables. False on failure.
bool write_jpeg_rgb(const std::string& path, cairo_surface_t* surface, int quality);

// Reads a JPEG into a new opaque Cairo surface; null when it does not decode.
cairo_surface_t* read_jpeg(const std::string& path);

// Reads a PNG into a new Cairo surface (cairo's own reader); null on failure.
cairo_surface_t* read_png(const std::string& path);

// Creates the directories of a file path (mkdir -p of its parent).
void make_parent_dirs(const std::string& path);
