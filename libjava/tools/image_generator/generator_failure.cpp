#include "libjava/tools/image_generator/generator_failure.h"

#include <cstdio>
#include <cstdlib>

#include "libjava/kernel/vm/class_model.h"

void FailGeneration(const std::string& what) {
    std::fprintf(stderr, "image_generator: %s\n", what.c_str());
    std::exit(EXIT_FAILURE);
}

const char* JavaErrorName(int error) {
    const char* name = cvJavaErrorClassName(static_cast<CvJavaError>(error));
    return name ? name : "no error";
}
