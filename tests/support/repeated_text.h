// Long inputs made of one piece said many times.
#pragma once

#include <string>
#include <string_view>

inline std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}
