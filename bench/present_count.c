// Counts the pictures a program shows, for bench/measure_window.sh: loaded
// with LD_PRELOAD, it wraps the calls that put a frame on the screen (SDL 2's
// present and window-surface updates, SDL 1.2's flips and updates, GLX buffer
// swaps) and adds one to a 64-bit counter in the file MEASURE_PRESENT_FILE
// names for each, then calls the real one. The script reads the counter
// while the program runs.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile uint64_t* counter;

static void count_one(void) {
    if (!counter) {
        const char* path = getenv("MEASURE_PRESENT_FILE");
        int fd = path ? open(path, O_RDWR) : -1;
        if (fd < 0) return;
        void* p = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (p == MAP_FAILED) return;
        counter = (volatile uint64_t*)p;
    }
    __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
}

#define REAL(name, type) \
    static __typeof__(type) real; \
    if (!real) real = (type)dlsym(RTLD_NEXT, name)

void SDL_RenderPresent(void* renderer) {
    REAL("SDL_RenderPresent", void (*)(void*));
    count_one();
    if (real) real(renderer);
}

int SDL_UpdateWindowSurface(void* window) {
    REAL("SDL_UpdateWindowSurface", int (*)(void*));
    count_one();
    return real ? real(window) : -1;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int n) {
    REAL("SDL_UpdateWindowSurfaceRects", int (*)(void*, const void*, int));
    count_one();
    return real ? real(window, rects, n) : -1;
}

int SDL_Flip(void* screen) {
    REAL("SDL_Flip", int (*)(void*));
    count_one();
    return real ? real(screen) : -1;
}

void SDL_UpdateRects(void* screen, int n, void* rects) {
    REAL("SDL_UpdateRects", void (*)(void*, int, void*));
    count_one();
    if (real) real(screen, n, rects);
}

void SDL_GL_SwapBuffers(void) {
    REAL("SDL_GL_SwapBuffers", void (*)(void));
    count_one();
    if (real) real();
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    REAL("glXSwapBuffers", void (*)(void*, unsigned long));
    count_one();
    if (real) real(display, drawable);
}
