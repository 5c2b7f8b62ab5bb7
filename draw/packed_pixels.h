// Run-length packing of picture pixels, for atlases kept between their
// decoding and the first drawing of each of their parts: the atlases are
// mostly clear, so a packed part takes a fraction of its pixels' bytes.
#pragma once

#include <cstddef>

// Packs the w x h pixels of bpp bytes each (rows stride bytes apart) into a
// new buffer the caller frees with free(); null when there is no memory.
unsigned char* pack_pixels(const unsigned char* pixels, int w, int h, size_t stride, int bpp);

// Unpacks w x h pixels of bpp bytes packed by pack_pixels into out, whose
// rows follow each other without gaps.
void unpack_pixels(const unsigned char* packed, int w, int h, int bpp, unsigned char* out);
