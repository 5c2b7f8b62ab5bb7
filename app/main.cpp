#include "app/startup.h"

int main(int argc, char** argv) { return tavlio_main(argc, argv); }
