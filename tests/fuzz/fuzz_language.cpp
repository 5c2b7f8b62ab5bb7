// Any text as a language code and as locale environment values.
#include "text/language.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string code = text.substr(0, text.find('\0'));
    int found = find_language(code.c_str());
    if (found < -1 || found >= LANGUAGES) std::abort();
    // The same bytes as each locale variable in turn.
    static const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* v : vars) unsetenv(v);
    setenv(vars[size % 4], code.c_str(), 1);
    choose_language(size % 3 == 0 ? code.c_str() : nullptr);
    if (current_language() < 0 || current_language() >= LANGUAGES) std::abort();
    if (!language_title()) std::abort();
    return 0;
}
