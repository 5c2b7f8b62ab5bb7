// Any bytes as a dropped picture file: the orientation and end checks and
// the decoding into a puzzle picture must not crash or read outside the
// bytes; a picture taken is wholly opaque, one refused names its reason.
#include "draw/picture_file.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const int orientation = jpeg_orientation(data, size);
    if (orientation < 1 || orientation > 8) std::abort();
    jpeg_complete(data, size);
    static std::vector<unsigned char> out(PUZZLE_PICTURE_BYTES);
    const PictureError e = make_puzzle_picture(data, size, out.data());
    if (e == PICTURE_OK) {
        for (size_t i = 3; i < PUZZLE_PICTURE_BYTES; i += 4)
            if (out[i] != 255) std::abort();
    } else if (e != PICTURE_NOT_A_PICTURE && e != PICTURE_TOO_LARGE) {
        std::abort();
    }
    return 0;
}
