#pragma once

#include <string_view>

/// Whether the engine is to load the URL. A "mailto:" URL it is not: if the user agrees, that
/// starts the mail program instead.
bool Shell_FilterLoadRequest(std::string_view url);
