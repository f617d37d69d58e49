#include "libjava/host/plugin/page_text.h"

#include <iconv.h>

namespace {

/// A character of an 8-bit set takes at most this many bytes in UTF-8.
constexpr size_t kUtf8BytesPerByte = 4;
// iconv_open answers (iconv_t) -1 for a pair of sets that it cannot convert.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
constexpr size_t kConversionFailed = static_cast<size_t>(-1);

struct Converter {
    iconv_t handle;
    ~Converter() {
        if (handle != kNoConverter)
            iconv_close(handle);
    }
};

}  // namespace

std::string cvPageTextToUtf8(std::string_view text, const char* charset) {
    if (!charset || text.empty())
        return std::string{text};
    Converter converter{iconv_open("UTF-8", charset)};
    if (converter.handle == kNoConverter)
        return std::string{text};
    std::string source{text};
    std::string out(text.size() * kUtf8BytesPerByte, '\0');
    char* in = source.data();
    size_t inLeft = source.size();
    char* to = out.data();
    size_t outLeft = out.size();
    if (iconv(converter.handle, &in, &inLeft, &to, &outLeft) == kConversionFailed)
        return std::string{text};
    out.resize(out.size() - outLeft);
    return out;
}
