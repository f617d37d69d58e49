// The URL schemes that the engine knows.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/containers/list.h"
#include "base/flags.h"
#include "net/url.h"

/// Registered schemes are numbered from `FirstRegistered`.
enum class UrlScheme : int16_t {
    Unknown = -1,
    Http = 0,
    Https = 1,
    File = 2,
    Pictogram = 3,
    Content = 4,  ///< "x-quilmarn:", served by a provider function of the host.
    JavaScript = 5,
    FirstRegistered = 6,
};

enum class SchemeFlag : uint32_t {
    VerbatimWithoutBase = 0x1,
    Opaque = 0x2,  ///< Always taken verbatim; as a base, it is what any reference resolves to.
};
DECLARE_FLAGS(SchemeFlag);

/// Replaces the whole of `TUrl_Resolve` for one scheme.
using TUrlResolver = Status (*)(TUrl base, std::string_view text, ScopedAtom& result);

struct TUrlSchemeEntry {
    std::string_view name;  ///< With its ':'.
    UrlScheme id = UrlScheme::Unknown;
    Flags<SchemeFlag> flags;
    TUrlResolver resolver = nullptr;
};

/// Ready for use as it is constructed.
struct TUrlSchemeTable {
    TList<TUrlSchemeEntry> registered;
    bool encodeUrlsInUtf8 = false;  ///< A setting, kept here for those who resolve page texts.
};

/// `name` is not copied. `Unknown` when out of memory.
UrlScheme TUrlSchemeTable_Register(TUrlSchemeTable& table, std::string_view name,
                                   Flags<SchemeFlag> flags, TUrlResolver resolver = nullptr);
/// By name with its ':', in any case.
UrlScheme TUrlSchemeTable_Lookup(const TUrlSchemeTable& table, std::string_view name);
const TUrlSchemeEntry* TUrlSchemeTable_FindBuiltin(std::string_view name);
/// Null when there is no such scheme.
const TUrlSchemeEntry* TUrlSchemeTable_GetEntry(const TUrlSchemeTable& table, UrlScheme id);
