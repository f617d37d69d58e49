#pragma once
// The texts that a page hands an applet arrive in the page's own 8-bit character set; Java reads
// them as UTF-8, so that no character set of the page is lost on the way.

#include <string>
#include <string_view>

/// The text in UTF-8, from the character set that the browser names (an iconv name). Without a
/// name, or when the text is not of that set, the bytes stay as they are.
std::string cvPageTextToUtf8(std::string_view text, const char* charset);
