// The fingerprint of a String table: the phrase baker stores it in each
// layout file, and the tests compare it with the tables compiled into the
// game, so a translation edited without a re-bake is caught.
#pragma once

#include <cstdint>

// FNV-1a (64 bits) over the first count entries of a String table, each
// with its closing NUL; a null entry counts as the single byte 0xFF. Called
// by the phrase baker and by the baked-phrase tests.
constexpr uint64_t string_table_hash(const char* const* strings, int count) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](unsigned char b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    for (int i = 0; i < count; ++i) {
        const char* s = strings[i];
        if (!s) {
            mix(0xFF);
            continue;
        }
        for (; *s; ++s) mix((unsigned char)*s);
        mix(0);
    }
    return h;
}
