// A player's own picture file turned into a puzzle picture: read with bounds,
// decoded (JPEG or PNG), turned upright by its EXIF orientation, cut to 3:2
// around its middle and scaled to the place pictures' 960 x 640. Pure
// functions on buffers, safe on any thread.
#pragma once

#include <cstddef>

// Why a picture was not taken; 0 when it was. Each has its message phrase.
enum PictureError {
    PICTURE_OK = 0,
    PICTURE_NOT_A_PICTURE,   // not JPEG or PNG, damaged or cut short
    PICTURE_TOO_LARGE,       // more bytes or pixels than the bounds below
    PICTURE_UNREADABLE,      // missing, no rights, a directory, FIFO, device, I/O error
    PICTURE_NO_ROOM,         // OWN_PICTURES kept already
    PICTURE_NOT_STORED,      // the copy could not be written
    PICTURE_ERRORS
};

// Bounds: a file of more bytes is not read, a picture of more pixels (or a
// longer side) is not decoded. A 50-megapixel photo decodes into 150 MB.
constexpr long PICTURE_FILE_LIMIT = 64L << 20;
constexpr long PICTURE_PIXEL_LIMIT = 50L * 1000 * 1000;
constexpr int PICTURE_SIDE_LIMIT = 20000;

// The puzzle picture: as a place picture, RGBA rows top to bottom.
constexpr int PUZZLE_PICTURE_W = 960;
constexpr int PUZZLE_PICTURE_H = 640;
constexpr size_t PUZZLE_PICTURE_BYTES = (size_t)PUZZLE_PICTURE_W * PUZZLE_PICTURE_H * 4;

// Reads a whole file that is (or a link names) a regular file of at most
// PICTURE_FILE_LIMIT bytes into a fresh buffer (free with free()). A FIFO or
// device is never opened for reading, so nothing blocks.
PictureError read_picture_file(const char* path, unsigned char** data, size_t* size);

// The EXIF orientation 1-8 of a JPEG's first APP1 segment; 1 when it has
// none or the file is not a JPEG.
int jpeg_orientation(const unsigned char* data, size_t size);

// Whether a JPEG's segments lead to scan data that ends with the end marker
// (a file cut short does not). False for anything that is not a JPEG.
bool jpeg_complete(const unsigned char* data, size_t size);

// Decodes the file's bytes into the 960 x 640 RGBA puzzle picture at out
// (PUZZLE_PICTURE_BYTES): upright, the middle 3:2 of it, scaled with a good
// filter. Nothing is decoded beyond the bounds.
PictureError make_puzzle_picture(const unsigned char* data, size_t size, unsigned char* out);

// Encodes a 960 x 640 RGBA puzzle picture as a JPEG for the stored copy, in a
// fresh buffer (free with free()); null when memory runs out.
unsigned char* encode_puzzle_picture(const unsigned char* rgba, size_t* size);

// Decodes a stored copy back (a 960 x 640 JPEG or PNG) into a fresh RGBA
// buffer (free with free()), or null when it is not one.
unsigned char* decode_puzzle_picture(const unsigned char* data, size_t size);
