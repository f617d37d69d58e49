// Deciding what a body is and which charset it is in, from its declarations and its first bytes.
//
// A user attaches a sniffer, polls it until it is done, and may then have it prepare a converter.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/flags.h"
#include "net/mime_types.h"
#include "net/resource/resource.h"

struct TContentSniffer;
struct TResourceHandle;

/// The sniffer's configuration. Each hook that is set replaces the built-in step; it is given the
/// first bytes of the body, with `final` when it will get no more, and answers `Undetected` or
/// `Undecided` to ask for more.
struct TMimeCodec {
    const TMimeTypes* mimeTypes = nullptr;
    const TCharsetDefaults* charsetDefaults = nullptr;
    size_t window = 4096;

    MimeType (*markupTest)(TContentSniffer&, std::string_view bytes, bool final) = nullptr;
    MimeType (*binaryTest)(TContentSniffer&, std::string_view bytes, bool final) = nullptr;
    MimeType (*resolveType)(TContentSniffer&) = nullptr;
    TCharsetDetection (*detectCharset)(TContentSniffer&, std::string_view bytes,
                                       bool final) = nullptr;
    Charset (*declaredCharset)(TContentSniffer&, std::string_view bytes, bool final) = nullptr;
    Charset (*finalCharset)(TContentSniffer&) = nullptr;
};

void TMimeCodec_Init(TMimeCodec& codec, const TCharsetDefaults& charsetDefaults,
                     const TMimeTypes& mimeTypes);

/// The steps in the order that they run.
enum class SniffStep : uint32_t {
    DeclaredType = 0x4,
    ScanBody = 0x8,
    ResolveType = 0x10,
    ChooseConverter = 0x20,
    DetectCharset = 0x40,
    DetectUnicode = 0x80,
    DeclaredCharset = 0x100,
    FinalCharset = 0x200,
};
DECLARE_FLAGS(SniffStep);

/// A caller's own idea of the charset, which goes before the engine's settings.
struct TCharsetHint {
    Charset forcedCharset = Charset::Unknown;
    Converter defaultConverter = Converter::None;
};

/// Holds nothing that needs releasing.
struct TContentSniffer {
    const TMimeCodec* codec = nullptr;
    TResourceHandle* handle = nullptr;
    TCharsetHint hint;
    Flags<SniffStep> done;
    bool textFirst = false;

    MimeType declaredType = MimeType::Unknown;
    MimeType sniffedType = MimeType::Unknown;
    MimeType finalType = MimeType::Unknown;
    Converter converter = Converter::None;  ///< Whose detector runs.
    Charset declaredCharset = Charset::Unknown;
    TCharsetDetection detected{Charset::Unknown};
    TCharsetDetection detectedUnicode{Charset::Unknown};
    Charset finalCharset = Charset::Unknown;
};

void TContentSniffer_Attach(TContentSniffer& sniffer, const TMimeCodec& codec,
                            TResourceHandle& handle, TCharsetHint hint = {});
void TContentSniffer_Detach(TContentSniffer& sniffer);

/// Takes the type that the resource already has, which leaves only the charset to find. `TryLater`
/// before the body has begun, `Failed` when the load gave none; the same for the next.
Status TContentSniffer_SniffType(TContentSniffer& sniffer);
/// Leaves only the type to find, which is then recorded on the resource.
Status TContentSniffer_SniffAll(TContentSniffer& sniffer);
/// Runs the open steps through `last`. `TryLater` when one needs more of the body.
Status TContentSniffer_RunSteps(TContentSniffer& sniffer, SniffStep last);
/// Runs all open steps: `Finished`, `Again` when more of the body is needed, or `Failed`.
PollResult TContentSniffer_Poll(TContentSniffer& sniffer);

/// Prepares `state` to convert the body, with whatever has been found so far.
void TContentSniffer_InitConverter(const TContentSniffer& sniffer, TCharsetState& state);
