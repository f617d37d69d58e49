#include "libjava/tools/image_generator/generator_failure.h"

#include <cstdio>
#include <cstdlib>

#include "libjava/kernel/vm/class_model.h"

void FailGeneration(const std::string& what) {
    std::fprintf(stderr, "image_generator: %s\n", what.c_str());
    std::exit(EXIT_FAILURE);
}

const char* JavaErrorName(int error) {
    switch (static_cast<CvJavaError>(error)) {
    case CvJavaError::Done: return "no error";
    case CvJavaError::ClassFormatError: return "ClassFormatError";
    case CvJavaError::OutOfMemoryError: return "OutOfMemoryError";
    case CvJavaError::StackOverflowError: return "StackOverflowError";
    case CvJavaError::IllegalAccessError: return "IllegalAccessError";
    case CvJavaError::AbstractMethodError: return "AbstractMethodError";
    case CvJavaError::UnsatisfiedLinkError: return "UnsatisfiedLinkError";
    case CvJavaError::VerifyError: return "VerifyError";
    case CvJavaError::NoClassDefFoundError: return "NoClassDefFoundError";
    }
    return "an unknown error";
}
