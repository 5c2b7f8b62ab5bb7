// Stand-in headless modes: they do nothing yet.
#include "app/headless.h"

int run_test_run(const StartOptions&) { return 0; }
int run_picture_export(const StartOptions&) { return 0; }
