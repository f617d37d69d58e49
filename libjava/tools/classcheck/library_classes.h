#pragma once
// The class library that classcheck resolves an applet's classes against.

#include <filesystem>

/// The folder of the library's class files, by package.
std::filesystem::path LibraryClassFolder();
