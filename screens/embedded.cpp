/*
 * Looks up an embedded file by exact path in the sorted table; a null or unknown name gives an
 * entry of nulls and zero.
 */
#include "screens/embedded.h"

#include <cstring>

EmbeddedFile find_embedded(const char* name) {
    if (!name) return {nullptr, nullptr, 0};
    // The table is sorted by path: binary search.
    int lo = 0, hi = tavlio_embedded_count - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        EmbeddedFile f = embedded_file_at(mid);
        int c = std::strcmp(name, f.name);
        if (c == 0) return f;
        if (c < 0) hi = mid - 1; else lo = mid + 1;
    }
    return {nullptr, nullptr, 0};
}
