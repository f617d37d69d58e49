// Where the browser keeps its files. Folder paths end with a back-slash.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kProgramFolder = "\\Program Files\\Brimlark3\\";
inline constexpr std::string_view kFavoritesFolder = "\\Windows\\Favorites\\";
inline constexpr std::string_view kDocumentsFolder = "\\My Documents\\";

inline std::string Shell_ProgramFile(std::string_view name) {
    return std::string{kProgramFolder}.append(name);
}
