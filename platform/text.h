#pragma once

#include <ctime>
#include <string>
#include <string_view>

// Every text that the platform layer takes or gives is UTF-8, unless it is called `bytes`.

namespace platform {

enum class CodePage {
    Thai = 874,
    Japanese = 932,
    SimplifiedChinese = 936,
    Korean = 949,
    TraditionalChinese = 950,
    Western = 1252,
    Koi8R = 20866,
    Default = Japanese,
};

/// Bytes that mean nothing in the code page become U+FFFD. A code page that the system lacks is
/// replaced by the default one.
std::string Decode(std::string_view bytes, CodePage page = CodePage::Default);

/// Characters that the code page lacks become '?'.
std::string Encode(std::string_view text, CodePage page = CodePage::Default);

bool IsUtf8(std::string_view bytes);

/// The first `count` characters of the text.
std::string_view FirstCharacters(std::string_view text, size_t count);
size_t CountCharacters(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// The order of the user's language, ignoring case and kana type: -1, 0 or 1.
int CompareForUser(std::string_view a, std::string_view b);

/// The user's short date, a blank, and the local time without seconds.
std::string FormatDateAndTime(std::time_t time);

}  // namespace platform
