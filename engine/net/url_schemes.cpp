#include "net/url_schemes.h"

#include <iterator>

#include "base/strings/keyword_table.h"

namespace {

constexpr TUrlSchemeEntry TUrlSchemeTable_Builtin[] = {
    {"http:", UrlScheme::Http},
    {"https:", UrlScheme::Https},
    {"file:", UrlScheme::File},
    {"pict:", UrlScheme::Pictogram},
    {"x-quilmarn:", UrlScheme::Content},
    {"javascript:", UrlScheme::JavaScript, SchemeFlag::VerbatimWithoutBase | SchemeFlag::Opaque},
};
constexpr TStrHash kSchemesByName{TUrlSchemeTable_Builtin};
constexpr int kBuiltinCount = static_cast<int>(UrlScheme::FirstRegistered);
static_assert(std::size(TUrlSchemeTable_Builtin) == kBuiltinCount);

}  // namespace

UrlScheme TUrlSchemeTable_Register(TUrlSchemeTable& table, std::string_view name,
                                   Flags<SchemeFlag> flags, TUrlResolver resolver) {
    const auto id = static_cast<UrlScheme>(kBuiltinCount + table.registered.count);
    return TList_Append(table.registered, {name, id, flags, resolver}) ? id : UrlScheme::Unknown;
}

UrlScheme TUrlSchemeTable_Lookup(const TUrlSchemeTable& table, std::string_view name) {
    if (const TUrlSchemeEntry* builtin = TUrlSchemeTable_FindBuiltin(name))
        return builtin->id;
    for (const TUrlSchemeEntry& entry : table.registered) {
        if (TStr_EqualsNoCase(entry.name, name))
            return entry.id;
    }
    return UrlScheme::Unknown;
}

const TUrlSchemeEntry* TUrlSchemeTable_FindBuiltin(std::string_view name) {
    return TStrHash_FindNoCase(kSchemesByName, name);
}

const TUrlSchemeEntry* TUrlSchemeTable_GetEntry(const TUrlSchemeTable& table, UrlScheme id) {
    const int number = static_cast<int>(id);
    if (number < 0)
        return nullptr;
    return number < kBuiltinCount ? &TUrlSchemeTable_Builtin[number]
                                  : TList_At(table.registered, number - kBuiltinCount);
}
