/*
 * Prints one line and exits the process, so callers need no fallback.
 */
#include "libjava/tools/image_generator/generator_failure.h"

#include <cstdio>
#include <cstdlib>

void FailGeneration(const std::string& what) {
    std::fprintf(stderr, "image_generator: %s\n", what.c_str());
    std::exit(EXIT_FAILURE);
}
