// The command line: the options the game understands and the usage text.
#include "app/command_line.h"

#include "draw/places.h"
#include "text/language.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// A decimal number as strtol reads it, kept within the range of int.
int read_number(const char* text) {
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

enum OptionKind { FLAG, NUMBER, TEXT };

struct OptionRow {
    const char* name;
    OptionKind kind;
};

// In the order the options are matched.
constexpr OptionRow kOptions[] = {
    {"--sted", NUMBER},        {"--brikker", NUMBER}, {"--bot", FLAG},
    {"--fuldskaerm", FLAG},    {"--skala", NUMBER},   {"--test", NUMBER},
    {"--ud", TEXT},            {"--titelbillede", TEXT}, {"--kortbillede", TEXT},
    {"--sprog", TEXT},
};

}  // namespace

bool parse_options(int argc, char** argv, StartOptions* o) {
    *o = StartOptions{0, 12, false, false, 0, 0, ".", nullptr, nullptr, nullptr, nullptr};
    int place = 0;
    for (int i = 1; i < argc; ++i) {
        const OptionRow* match = nullptr;
        for (const OptionRow& row : kOptions) {
            if (std::strcmp(argv[i], row.name) != 0) continue;
            if (row.kind != FLAG && i + 1 >= argc) continue;
            match = &row;
            break;
        }
        // The one argument may name a picture to open (the desktop's "Open
        // With"): anything that exists; what it is, is found out later.
        struct stat st;
        if (!match && argc == 2 && lstat(argv[i], &st) == 0) {
            o->picture_file = argv[i];
            continue;
        }
        if (!match) return false;
        const char* value = match->kind == FLAG ? nullptr : argv[++i];
        const char* name = match->name;
        if (!std::strcmp(name, "--sted")) place = read_number(value);
        else if (!std::strcmp(name, "--brikker")) o->test_piece_count = read_number(value);
        else if (!std::strcmp(name, "--bot")) o->bot = true;
        else if (!std::strcmp(name, "--fuldskaerm")) o->fullscreen = true;
        else if (!std::strcmp(name, "--skala")) o->scale = read_number(value);
        else if (!std::strcmp(name, "--test")) o->test_frames = read_number(value);
        else if (!std::strcmp(name, "--ud")) o->output_dir = value;
        else if (!std::strcmp(name, "--titelbillede")) o->title_picture = value;
        else if (!std::strcmp(name, "--kortbillede")) o->map_picture = value;
        else o->language_code = value;
    }
    long index = (long)place - 1;
    o->test_place = (index >= 0 && index < PLACES) ? (int)index : 0;
    return true;
}

void print_usage(const char* program) {
    // The languages in the order of the Language table, which is the list.
    std::printf("Tavlio\n\nBrug: %s [--fuldskaerm] [--skala N] [--sprog ", program);
    for (int i = 0; i < LANGUAGES; ++i) std::printf("%s%s", i ? "|" : "", language_code(i));
    std::printf("]\n");
}
