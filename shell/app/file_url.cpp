/*
 * Builds file URLs segment by segment, so that slashes stay separators while the text between them
 * is percent-encoded. Shell_FileUrlOf encodes a path as it stands; Shell_NormalizeFileUrl first
 * decodes segments that are already escaped, which keeps a %20 from becoming %2520.
 */
#include "shell/app/file_url.h"

#include <algorithm>

#include "base/strings/str_emit.h"

namespace {

constexpr size_t kEscapeLength = 3;

std::string Emit(size_t (*emitter)(char*, std::string_view), std::string_view text) {
    // The first call, without a buffer, only gives the length; the second fills the string.
    std::string result(emitter(nullptr, text), '\0');
    emitter(result.data(), text);
    return result;
}

/// Judged by its first '%'.
bool IsEscaped(std::string_view segment) {
    const size_t percent = segment.find('%');
    if (percent == std::string_view::npos || segment.size() - percent < kEscapeLength)
        return false;
    return TStr_EmitPercentDecoded(nullptr, segment.substr(percent, kEscapeLength)) == 1;
}

template <typename Rewrite>
std::string UrlOfSegments(std::string_view path, std::string_view separators, Rewrite rewrite) {
    std::string url{kFileUrlPrefix};
    // At the last segment end is npos, and npos + 1 wraps to 0, so nothing more is removed and the
    // loop ends. An empty path still gives one slash.
    for (size_t end = 0; end != std::string_view::npos; path.remove_prefix(end + 1)) {
        end = path.find_first_of(separators);
        url += '/' + Emit(TStr_EmitPercentEncoded, rewrite(path.substr(0, end)));
    }
    return url;
}

}  // namespace

std::string Shell_FileUrlOf(std::string_view path) {
    constexpr std::string_view kSeparators = "/\\";
    path.remove_prefix(std::min(path.find_first_not_of(kSeparators), path.size()));
    return UrlOfSegments(path, kSeparators, [](std::string_view segment) { return segment; });
}

std::string Shell_NormalizeFileUrl(std::string_view url) {
    const size_t hash = std::min(url.find('#'), url.size());
    std::string_view path = url.substr(0, hash).substr(kFileUrlPrefix.size());
    // Drops the host: host/dir/a becomes dir/a. With no slash, npos + 1 is 0 and the text is kept
    // whole.
    path.remove_prefix(path.find('/') + 1);
    const auto unescape = [](std::string_view segment) {
        return IsEscaped(segment) ? Emit(TStr_EmitPercentDecoded, segment) : std::string{segment};
    };
    return UrlOfSegments(path, "/", unescape).append(url.substr(hash));
}
