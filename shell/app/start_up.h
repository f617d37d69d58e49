#pragma once

#include <string>
#include <vector>

/// Runs the browser, or hands the arguments to the one that is running. Answers the exit status.
int Shell_WinMain(const std::vector<std::string>& arguments);
