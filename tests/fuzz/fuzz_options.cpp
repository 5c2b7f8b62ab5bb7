// Any argument vector (the input split at NUL bytes): parsing must not crash
// and a successful parse must give a place index within 0-49.
#include "app/command_line.h"
#include "app/startup.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    bytes.push_back(0);
    std::vector<char*> argv;
    static char program[] = "tavlio";
    argv.push_back(program);
    for (size_t i = 0; i < size;) {
        argv.push_back(bytes.data() + i);
        i += std::strlen(bytes.data() + i) + 1;
    }
    StartOptions o;
    if (parse_options((int)argv.size(), argv.data(), &o)) {
        if (o.test_place < 0 || o.test_place > 49) std::abort();
        if (!o.output_dir) std::abort();
        (void)choose_display_scale(o.scale, 1080);
    }
    return 0;
}
