/*
 * Converts text between UTF-8 and code pages with iconv, and counts and cuts UTF-8 by characters.
 * Decode and Encode share one path, which returns ASCII unchanged and otherwise uses a Converter
 * kept per thread, page and direction. Input that iconv rejects is replaced by a substitute, so a
 * conversion carries on past it.
 */
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/text.h"

namespace platform {
namespace {

enum class Direction { ToText, ToBytes };

// No character grows by more than this, in either direction.
constexpr size_t kMostGrowth = 4;

bool IsContinuation(char byte) {
    // A continuation byte has the bits 10xxxxxx: 0xA9 masked gives 0x80, while the lead byte 0xC3
    // gives 0xC0.
    constexpr int kTagBits = 0xc0;
    constexpr int kContinuationTag = 0x80;
    return (byte & kTagBits) == kContinuationTag;
}

bool IsAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

class Converter {
public:
    // Open reads direction_, so that is set before the body runs. If the default page cannot be
    // opened either, the handle keeps iconv's failure mark and Convert returns an empty string.
    Converter(CodePage page, Direction direction) : direction_{direction} {
        handle_ = Open(page);
        if (!IsOpen())
            handle_ = Open(CodePage::Default);
    }
    // A copy would close the same handle a second time.
    Converter(const Converter&) = delete;
    ~Converter() {
        if (IsOpen())
            iconv_close(handle_);
    }

    std::string Convert(std::string_view input) const {
        std::string output(input.size() * kMostGrowth, '\0');
        char* in = const_cast<char*>(input.data());
        char* out = output.data();
        size_t inLeft = input.size();
        size_t outLeft = output.size();
        // iconv advances the pointers and counts up to the input it rejects, so the next round
        // resumes there. E2BIG means that the output is full, which skipping input would not cure.
        while (IsOpen() &&
               iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) &&
               errno != E2BIG) {
            const bool toText = direction_ == Direction::ToText;
            const std::string_view substitute = toText ? "\uFFFD" : "?";
            // Decoding skips one byte, encoding a whole UTF-8 character, so that a rejected
            // character of three bytes becomes one question mark and not three.
            const size_t skipped = toText ? 1 : FirstCharacters({in, inLeft}, 1).size();
            out = std::copy(substitute.begin(), substitute.end(), out);
            // The room suffices: U+FFFD takes 3 bytes for the 1 byte skipped, and 4 were reserved.
            outLeft -= substitute.size();
            in += skipped;
            inLeft -= skipped;
        }
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    // iconv's own mark of failure.
    bool IsOpen() const {
        return handle_ != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
    }

    iconv_t Open(CodePage page) const {
        const std::string name =
            page == CodePage::Koi8R ? "KOI8-R" : "CP" + std::to_string(static_cast<int>(page));
        return direction_ == Direction::ToText ? iconv_open("UTF-8", name.c_str())
                                               : iconv_open(name.c_str(), "UTF-8");
    }

    Direction direction_;
    iconv_t handle_;
};

std::string Convert(std::string_view input, CodePage page, Direction direction) {
    if (IsAscii(input))
        return std::string{input};
    // An iconv handle must not be used by two threads at once, so each thread has its own map.
    // try_emplace builds the Converter in place, as it cannot be copied, and only at the first use
    // of the pair.
    thread_local std::map<std::pair<CodePage, Direction>, Converter> converters;
    return converters.try_emplace({page, direction}, page, direction).first->second.Convert(input);
}

}  // namespace

std::string Decode(std::string_view bytes, CodePage page) {
    return Convert(bytes, page, Direction::ToText);
}

std::string Encode(std::string_view text, CodePage page) {
    return Convert(text, page, Direction::ToBytes);
}

// Takes at least one byte per character and then its continuation bytes, so it does not cut
// between them. For the bytes 61 C3 A9 a count of 1 ends at 1 and a count of 2 at 3; a larger
// count gives the whole text. The result points into the caller's storage.
std::string_view FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    for (; count > 0 && end < text.size(); --count) {
        do {
            ++end;
        } while (end < text.size() && IsContinuation(text[end]));
    }
    return text.substr(0, end);
}

size_t CountCharacters(std::string_view text) {
    // Counts the bytes that are not continuations: 61 C3 A9 gives 3 - 1 = 2.
    return text.size() -
           static_cast<size_t>(std::count_if(text.begin(), text.end(), IsContinuation));
}

}  // namespace platform
