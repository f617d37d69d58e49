/*
 * Works out the content type and the charset of a resource from its headers, the caller's hints
 * and the start of its body, while the body is still arriving. A table of steps runs in order and
 * each finished step is marked in the sniffer, so a later poll resumes at the first one that
 * lacked bytes. The type steps come first, because a type that is not text needs no charset. A
 * codec may replace single steps with hooks. A sniffer must be attached before any other call,
 * since its codec and handle are used unchecked. The results finally set up a converter state.
 */
#include "net/resource/content_sniffer.h"

#include <algorithm>

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "net/resource/resource_handle.h"

namespace {

constexpr Flags<SniffStep> kTypeSteps{SniffStep::DeclaredType, SniffStep::ScanBody,
                                      SniffStep::ResolveType};
constexpr Flags<SniffStep> kCharsetSteps{SniffStep::ChooseConverter, SniffStep::DetectCharset,
                                         SniffStep::DetectUnicode, SniffStep::DeclaredCharset,
                                         SniffStep::FinalCharset};
constexpr int kCertain = 100;
// From this confidence up, a detected charset can set aside the one that the body declares. See
// ChooseFinalCharset.
constexpr int kOverrulesDeclaration = 97;

/// The part of the body that is examined.
struct Window {
    std::string_view bytes;
    bool final;
};

// The bytes are final when the body has finished or has outgrown the window. With a window of
// 1000, a body of exactly 1000 bytes is not final until it finishes or one more byte arrives.
Window WindowOf(const TContentSniffer& sniffer) {
    const TResource& resource = *sniffer.handle->resource;
    const std::string_view body = resource.body.text();
    return {body.substr(0, sniffer.codec->window),
            resource.has(ResourceFlag::Finished) || body.size() > sniffer.codec->window};
}

Status AwaitBody(const TContentSniffer& sniffer) {
    const TResource& resource = *sniffer.handle->resource;
    const bool finished = resource.has(ResourceFlag::Finished);
    const bool emptyError = resource.body.expected == 0 && resource.httpStatus != HttpStatus::Ok;
    // A finished resource fails if its expected length is negative, if it is an empty reply with a
    // status other than 200, or if it has no buffer. An unfinished one without a buffer just has
    // to wait.
    if (finished && (resource.body.expected < 0 || emptyError || !resource.body.buffer))
        return Status::Failed;
    return resource.body.buffer ? Status::Ok : Status::TryLater;
}

// Depends on the order of the enum: values below UsAscii count as no charset.
bool IsKnown(Charset charset) {
    return charset >= Charset::UsAscii;
}

// The order of the arguments is their priority. Any value that is not a charset, Undecided
// included, comes out as Unknown.
Charset FirstKnown(std::initializer_list<Charset> charsets) {
    const auto known = std::find_if(charsets.begin(), charsets.end(), IsKnown);
    return known != charsets.end() ? *known : Charset::Unknown;
}

// ChooseConverter also asks this about Unknown, when nothing names a charset.
Converter ConverterOf(Charset charset) {
    return TCharset_GetInfo(charset).converterIndex;
}

Charset InternalCharsetOf(const TContentSniffer& sniffer, Converter converter) {
    if (converter == Converter::None)
        converter = sniffer.codec->charsetDefaults->unicodeConverterIndex;
    return TCharset_GetConverter(converter).internalCharsetId;
}

Charset HeaderCharset(const TContentSniffer& sniffer) {
    return TResourceHandle_GetCharsetInfo(*sniffer.handle, CharsetSource::Header);
}

// False for an unknown type as well, because that has no flags. Callers that must tell the two
// apart test MimeType_IsKnown first.
bool IsText(const TContentSniffer& sniffer, MimeType type) {
    return TMimeTypes_GetFlags(*sniffer.codec->mimeTypes, type).has(MimeFlag::Text);
}

MimeType FindRootTag(std::string_view text) {
    constexpr std::string_view kDoctype = "!DOCTYPE";
    // Each '<' is tried in turn until one opens a root tag, so "<?xml version='1.0'?><html>" gives
    // Html at the second.
    for (TTextCursor cursor{text}; TTextCursor_FindByte(cursor, '<', Split::DropMatch);) {
        std::string_view name = cursor.rest;
        // A doctype names the root element, so "<!DOCTYPE wml" is enough for Wml before the tag
        // itself arrives.
        if (name.starts_with(kDoctype))
            name = TStr_SkipSpace(name.substr(kDoctype.size()));
        if (TStr_StartsWithNoCase(name, "html") || TStr_StartsWithNoCase(name, "body"))
            return MimeType::Html;
        if (TStr_StartsWithNoCase(name, "wml"))
            return MimeType::Wml;
    }
    return MimeType::Undetected;
}

MimeType TestMarkup(TContentSniffer& sniffer, Window window) {
    constexpr size_t kMarkLength = 2;
    if (window.bytes.size() < kMarkLength)
        return MimeType::Undetected;
    const Charset marked = window.bytes.starts_with("\xFE\xFF")   ? Charset::Utf16Be
                           : window.bytes.starts_with("\xFF\xFE") ? Charset::Utf16Le
                                                                  : Charset::Unknown;
    // Declared out here because window.bytes may view it until the hook or the tag search returns.
    TByteBuffer narrowed;
    if (IsKnown(marked)) {
        // A byte order mark settles the charset. Marking DetectCharset as done keeps the later
        // step from replacing it with a guess.
        sniffer.detected = {marked, kCertain};
        sniffer.done.set(SniffStep::DetectCharset);
        // The tests compare single bytes, and in UTF-16 "<html" has a zero beside each letter, so
        // the text is turned into UTF-8 first.
        if (!TCharset_ConvertInto(narrowed, window.bytes.substr(kMarkLength), Charset::Utf8,
                                  marked))
            return MimeType::Undetected;
        window.bytes = narrowed.text();
    }
    const auto hook = sniffer.codec->markupTest;
    return hook ? hook(sniffer, window.bytes, window.final) : FindRootTag(window.bytes);
}

MimeType TestBinary(TContentSniffer& sniffer, Window window) {
    constexpr std::string_view kMpegPack{"\0\0\1\xBA", 4};
    constexpr std::string_view kGzip = "\x1F\x8B";
    if (const auto hook = sniffer.codec->binaryTest)
        return hook(sniffer, window.bytes, window.final);
    const MimeType image = TMimeSniff_ImageType(window.bytes);
    if (image == MimeType::Undetected)
        return image;
    // An MPEG pack also begins with two zero bytes, for which `image` is already Wbmp. The longer
    // match must therefore be tested before `image` is returned.
    if (window.bytes.starts_with(kMpegPack))
        return MimeType::MpegVideo;
    if (window.bytes.starts_with(kGzip))
        return MimeType::Gzip;
    // Two bytes prove too little: a text may well begin "BMW".
    const bool weak = image == MimeType::Bmp || image == MimeType::Wbmp;
    // With a declared text type, the weak match is dropped and the declaration stands. Without
    // one, it is accepted.
    return weak && IsText(sniffer, sniffer.declaredType) ? MimeType::Unknown : image;
}

// Each step answers false when it needs more of the body.

bool TakeDeclaredType(TContentSniffer& sniffer) {
    const TResourceHandle& handle = *sniffer.handle;
    sniffer.declaredType = TResourceHandle_GetTypeBySource(handle, TypeSource::Header);
    // The extension counts only when the header gives no known type.
    if (!MimeType_IsKnown(sniffer.declaredType))
        sniffer.declaredType = TResourceHandle_GetTypeBySource(handle, TypeSource::Extension);

    const ResourceFlags flags = TResourceHandle_GetFlags(handle);
    const ResourceFlags kind = flags & kRequestKindFlags;
    // Picks the test that ScanBody tries first. Without a declared type, a subresource goes by the
    // kind of its handle, and any other request starts with markup unless it is for a plugin.
    if (MimeType_IsKnown(sniffer.declaredType))
        sniffer.textFirst = IsText(sniffer, sniffer.declaredType);
    else if (kind == ResourceFlag::SubResource)
        sniffer.textFirst = (flags & kHandleKindFlags) == ResourceFlag::Text;
    else
        sniffer.textFirst = kind != ResourceFlag::Plugin;
    return true;
}

bool ScanBody(TContentSniffer& sniffer) {
    const Window window = WindowOf(sniffer);
    for (bool asText : {sniffer.textFirst, !sniffer.textFirst}) {
        const MimeType type = asText ? TestMarkup(sniffer, window) : TestBinary(sniffer, window);
        // While more bytes may come, an undecided first test keeps the second from running. A
        // plain text without a root tag thus stays undecided until the window is final, and only
        // then gets the binary test. Each new poll starts both tests afresh on the longer window.
        if (type == MimeType::Undetected && !window.final)
            return false;
        if (MimeType_IsKnown(type)) {
            sniffer.sniffedType = type;
            break;
        }
    }
    return true;
}

bool ResolveType(TContentSniffer& sniffer) {
    if (const auto hook = sniffer.codec->resolveType)
        sniffer.finalType = hook(sniffer);
    else if (sniffer.declaredType < MimeType::FirstRegistered &&
             MimeType_IsKnown(sniffer.sniffedType))
        sniffer.finalType = sniffer.sniffedType;
    else
        sniffer.finalType = sniffer.declaredType;
    TResourceHandle_SetContentType(*sniffer.handle, sniffer.finalType);
    return true;
}

bool ChooseConverter(TContentSniffer& sniffer) {
    // A known type that is not text has no charset to find, so the remaining steps are marked as
    // done and RunSteps passes over them. An unknown type goes on, as it may yet be text.
    if (MimeType_IsKnown(sniffer.finalType) && !IsText(sniffer, sniffer.finalType)) {
        sniffer.done.set(kCharsetSteps);
        return true;
    }
    const TCharsetHint& hint = sniffer.hint;
    const TCharsetDefaults& defaults = *sniffer.codec->charsetDefaults;
    sniffer.converter = ConverterOf(
        FirstKnown({hint.forcedCharset, sniffer.declaredCharset, HeaderCharset(sniffer)}));
    // Unicode detection is pointless under a forced charset. It is also skipped when only the
    // hint's default converter is left to go by.
    if (IsKnown(hint.forcedCharset) ||
        (sniffer.converter == Converter::None && hint.defaultConverter != Converter::None))
        sniffer.done.set(SniffStep::DetectUnicode);
    // The first of these that is not None is kept, and later ones no longer apply.
    for (Converter fallback :
         {hint.defaultConverter, defaults.defaultConverterIndex, defaults.unicodeConverterIndex}) {
        if (sniffer.converter == Converter::None)
            sniffer.converter = fallback;
    }
    return true;
}

// Keeps a known charset and tells whether the step is over. Only Undecided on a window that is not
// final asks for more. On a final one the step ends and `result` stays as it was.
bool Settle(TCharsetDetection found, Window window, TCharsetDetection& result) {
    if (IsKnown(found.charset))
        result = found;
    return found.charset != Charset::Undecided || window.final;
}

bool DetectCharset(TContentSniffer& sniffer) {
    const Window window = WindowOf(sniffer);
    if (const auto hook = sniffer.codec->detectCharset)
        return Settle(hook(sniffer, window.bytes, window.final), window, sniffer.detected);
    const auto detect = TCharset_GetConverter(sniffer.converter).detect;
    // A converter without a detector ends the step at once, with nothing detected.
    return !detect || Settle(detect(window.bytes, window.final), window, sniffer.detected);
}

bool DetectUnicode(TContentSniffer& sniffer) {
    const Window window = WindowOf(sniffer);
    // Kept apart from `detected`, so that this result does not displace the converter's. It counts
    // only at full confidence.
    return Settle(TCharset_DetectUnicode(window.bytes, window.final), window,
                  sniffer.detectedUnicode);
}

bool FindDeclaredCharset(TContentSniffer& sniffer) {
    const Window window = WindowOf(sniffer);
    const auto hook = sniffer.codec->declaredCharset;
    const Charset declared = hook ? hook(sniffer, window.bytes, window.final) : Charset::Unknown;
    // Stores Undecided as Unknown, while the return value still tells them apart.
    sniffer.declaredCharset = FirstKnown({declared});
    return declared != Charset::Undecided || window.final;
}

/// Whether the examined bytes would read the same in any charset, so that detection only guessed.
bool IsPlainAscii(std::string_view bytes) {
    // Escape sequences switch charsets in 7-bit encodings such as ISO-2022-JP, and zero bytes fill
    // up ASCII letters in UTF-16. Either one means that the charset matters.
    constexpr char kEscape = '\x1B';
    return std::none_of(bytes.begin(), bytes.end(),
                        [](char c) { return TChar_IsNonAscii(c) || c == kEscape || c == '\0'; });
}

bool ChooseFinalCharset(TContentSniffer& sniffer) {
    if (const auto hook = sniffer.codec->finalCharset) {
        sniffer.finalCharset = hook(sniffer);
        return true;
    }
    const auto when = [](bool holds, Charset charset) {
        return holds ? charset : Charset::Unknown;
    };
    const auto [detected, confidence] = sniffer.detected;
    // Applies only between charsets that share a converter. There, a detection at 97 sets aside a
    // different declaration, while one at 96 does not. If the converters differ, the declaration
    // stands at any confidence.
    const bool contradicted = confidence >= kOverrulesDeclaration &&
                              detected != sniffer.declaredCharset &&
                              ConverterOf(detected) == ConverterOf(sniffer.declaredCharset);
    // The first known charset wins, so the order is the policy. A default converter in the hint
    // puts detection ahead of the body's declaration. The header comes late, and only for plain
    // ASCII, where a detected charset is no more than a guess. The converter's own charset is the
    // last resort.
    sniffer.finalCharset = FirstKnown({
        sniffer.hint.forcedCharset,
        sniffer.codec->charsetDefaults->forcedCharsetId,
        when(sniffer.hint.defaultConverter != Converter::None, detected),
        when(!contradicted, sniffer.declaredCharset),
        when(confidence == kCertain, detected),
        when(sniffer.detectedUnicode.confidence == kCertain, sniffer.detectedUnicode.charset),
        when(IsPlainAscii(WindowOf(sniffer).bytes), HeaderCharset(sniffer)),
        detected,
        InternalCharsetOf(sniffer, sniffer.converter),
    });
    return true;
}

// Rows must ascend by step, because RunSteps stops at the first one beyond `last`. Each also
// builds on earlier ones: ScanBody needs textFirst, ChooseConverter the final type, DetectCharset
// the converter.
constexpr struct {
    SniffStep step;
    bool (*run)(TContentSniffer&);
} kSteps[] = {
    {SniffStep::DeclaredType, TakeDeclaredType},
    {SniffStep::ScanBody, ScanBody},
    {SniffStep::ResolveType, ResolveType},
    {SniffStep::ChooseConverter, ChooseConverter},
    {SniffStep::DetectCharset, DetectCharset},
    {SniffStep::DetectUnicode, DetectUnicode},
    {SniffStep::DeclaredCharset, FindDeclaredCharset},
    {SniffStep::FinalCharset, ChooseFinalCharset},
};

}  // namespace

void TMimeCodec_Init(TMimeCodec& codec, const TCharsetDefaults& charsetDefaults,
                     const TMimeTypes& mimeTypes) {
    // Both objects are kept by address and must outlive the codec. The assignment resets all other
    // members, so hooks have to be set after this call.
    codec = {&mimeTypes, &charsetDefaults};
}

void TContentSniffer_Attach(TContentSniffer& sniffer, const TMimeCodec& codec,
                            TResourceHandle& handle, TCharsetHint hint) {
    // Clears the results and finished steps of an earlier resource. The codec and the handle must
    // stay alive while attached.
    sniffer = {&codec, &handle, hint};
}

void TContentSniffer_Detach(TContentSniffer& sniffer) {
    sniffer = {};
}

Status TContentSniffer_SniffType(TContentSniffer& sniffer) {
    const Status status = AwaitBody(sniffer);
    if (status == Status::Ok) {
        // Takes over the type that the handle already has, so that RunSteps goes straight to the
        // charset. Even Unknown counts as an answer here. Only Undetected does not.
        sniffer.finalType = TResourceHandle_GetContentType(*sniffer.handle);
        sniffer.done.set(kTypeSteps, sniffer.finalType != MimeType::Undetected);
    }
    return status;
}

Status TContentSniffer_SniffAll(TContentSniffer& sniffer) {
    const Status status = AwaitBody(sniffer);
    if (status == Status::Ok)
        sniffer.done.set(kCharsetSteps);
    return status;
}

Status TContentSniffer_RunSteps(TContentSniffer& sniffer, SniffStep last) {
    if (const Status status = AwaitBody(sniffer); status != Status::Ok)
        return status;
    for (const auto& [step, run] : kSteps) {
        if (step > last)
            break;
        // A step that fails for lack of bytes is not marked, so the next call repeats it. The mark
        // is read afresh for each step, because an earlier one may have set it for those after it.
        if (!sniffer.done.has(step) && !run(sniffer))
            return Status::TryLater;
        sniffer.done.set(step);
    }
    return Status::Ok;
}

PollResult TContentSniffer_Poll(TContentSniffer& sniffer) {
    const Status status = TContentSniffer_RunSteps(sniffer, SniffStep::FinalCharset);
    return status == Status::Ok         ? PollResult::Finished
           : status == Status::TryLater ? PollResult::Again
                                        : PollResult::Failed;
}

void TContentSniffer_InitConverter(const TContentSniffer& sniffer, TCharsetState& state) {
    const TCharsetHint& hint = sniffer.hint;
    // Comes first, so that the hint overwrites the defaults and not the other way round.
    TCharsetState_Init(state, *sniffer.codec->charsetDefaults);
    if (IsKnown(hint.forcedCharset))
        state.forcedCharsetId = hint.forcedCharset;
    if (hint.defaultConverter != Converter::None)
        state.defaultConverterIndex = hint.defaultConverter;
    state.detectedCharsetId = sniffer.detected.charset;

    // finalCharset is not known if the charset steps were passed over, and then detection, the
    // header and the default converter are asked in turn.
    const Charset charset =
        FirstKnown({state.forcedCharsetId, sniffer.finalCharset, sniffer.detected.charset,
                    HeaderCharset(sniffer), InternalCharsetOf(sniffer, hint.defaultConverter)});
    // No 8-bit charset holds both kanji and accented letters, so the text itself decides. Greek
    // and Cyrillic are in Shift_JIS too, and would be lost in Latin-1.
    if (TCharset_IsUnicode(charset) &&
        TCharset_HoldsShiftJisLetters(WindowOf(sniffer).bytes, charset))
        state.unicodeConverterIndex = Converter::Japanese;
    TCharsetState_SetCharset(state, charset);
}
