#include "net/mime/field_values.h"

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"

namespace {

Charset CharsetParameter(std::string_view parameter) {
    constexpr std::string_view kSeparators = " =";
    TTextCursor words{TStr_TrimSpace(parameter)};
    if (!TTextCursor_NextFieldOutside(words, kSeparators) ||
        !TStr_EqualsNoCase(words.token, "charset") ||
        !TTextCursor_NextFieldOutside(words, kSeparators))
        return Charset::Unknown;
    return TCharsetInfo_GetId(TCharset_FindByName(TStr_TrimQuotes(words.token)));
}

}  // namespace

TContentType TMime_ParseContentType(const TMimeTypes& types, std::string_view value) {
    TContentType result;
    TTextCursor items{value};
    TTextCursor_FindByte(items, ';', Split::DropMatch);
    result.type = TMimeTypes_Lookup(types, TStr_TrimSpace(items.token), MimeLookup::ByName);
    while (result.charset == Charset::Unknown && !items.rest.empty()) {
        TTextCursor_FindByte(items, ';', Split::DropMatch);
        result.charset = CharsetParameter(items.token);
    }
    return result;
}

TCacheControl TMime_ParseCacheControl(std::string_view value) {
    TCacheControl result;
    while (!value.empty()) {
        TTextCursor directive{TMime_NextListItem(value)};
        TTextCursor_FindByte(directive, '=', Split::DropMatch);
        const std::string_view name = TStr_TrimSpace(directive.token);
        if (TStr_EqualsNoCase(name, "max-age") && !directive.rest.empty())
            result.maxAge = TStr_ParseIntSaturated(directive.rest);
        result.noCache |= TStr_EqualsNoCase(name, "no-cache");
        result.noStore |= TStr_EqualsNoCase(name, "no-store");
        result.mustRevalidate |= TStr_EqualsNoCase(name, "must-revalidate");
    }
    return result;
}

std::string_view TMime_NextListItem(std::string_view& list) {
    size_t end = 0;
    for (bool quoted = false; end < list.size() && (quoted || list[end] != ','); ++end) {
        if (list[end] == '\\')
            ++end;
        else if (list[end] == '"')
            quoted = !quoted;
    }
    const std::string_view item = list.substr(0, end);
    list.remove_prefix(end < list.size() ? end + 1 : list.size());
    return TStr_TrimSpace(item);
}
