#include "draw/embedded.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

#ifdef TAVLIO_TEST_SEAMS
constexpr int OVERRIDE_NAME_BYTES = 64;

struct Override {
    char name[OVERRIDE_NAME_BYTES];
    const unsigned char* data;
    unsigned size;
};

struct EmbeddedState {
    Override overrides[MAX_EMBEDDED_OVERRIDES];
    int override_count = 0;
};

EmbeddedState g_embedded;
#endif

}  // namespace

EmbeddedFile find_embedded(const char* name) {
    if (!name) return {nullptr, nullptr, 0};
#ifdef TAVLIO_TEST_SEAMS
    for (int i = 0; i < g_embedded.override_count; ++i) {
        const Override& o = g_embedded.overrides[i];
        if (std::strcmp(o.name, name) != 0) continue;
        if (!o.data) return {nullptr, nullptr, 0};
        return {o.name, o.data, o.size};
    }
#endif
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

#ifdef TAVLIO_TEST_SEAMS
bool override_embedded(const char* name, const unsigned char* data, unsigned size) {
    if (!name || std::strlen(name) >= OVERRIDE_NAME_BYTES) return false;
    int i = 0;
    while (i < g_embedded.override_count && std::strcmp(g_embedded.overrides[i].name, name) != 0) ++i;
    if (i == g_embedded.override_count) {
        if (i == MAX_EMBEDDED_OVERRIDES) return false;
        ++g_embedded.override_count;
    }
    Override& o = g_embedded.overrides[i];
    std::strcpy(o.name, name);
    o.data = data;
    o.size = data ? size : 0;
    return true;
}

void clear_embedded_overrides() { g_embedded.override_count = 0; }
#endif

namespace {

// Where the compiled-in files' bytes lie, from the first to the end of the
// last.
struct CompiledRange {
    uintptr_t begin = UINTPTR_MAX, end = 0;
};

CompiledRange compiled_range() {
    CompiledRange r;
    for (int i = 0; i < tavlio_embedded_count; ++i) {
        const EmbeddedFile f = embedded_file_at(i);
        if (!f.data) continue;
        r.begin = std::min(r.begin, (uintptr_t)f.data);
        r.end = std::max(r.end, (uintptr_t)f.data + f.size);
    }
    return r;
}

}  // namespace

void release_embedded_pages(const unsigned char* data, unsigned size) {
    static const CompiledRange range = compiled_range();
    static const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    const uintptr_t begin = (uintptr_t)data, end = begin + size;
    if (!data || page == 0 || begin < range.begin || end > range.end) return;
    const uintptr_t first = (begin + page - 1) / page * page, last = end / page * page;
    if (first < last) madvise((void*)first, last - first, MADV_DONTNEED);
}
