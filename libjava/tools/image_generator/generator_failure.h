#pragma once
// How the image generator stops: one line that names the class and what is wrong with it, then a
// failed build. The generator is a build step, so every fault of the library ends it.

#include <string>

/// Writes "image_generator: WHAT" on the standard error and exits with failure.
[[noreturn]] void FailGeneration(const std::string& what);
