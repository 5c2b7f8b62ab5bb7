// Stand-in sound test: writes nothing yet.
#include "app/headless.h"

int run_sound_test(const char*) { return 0; }
