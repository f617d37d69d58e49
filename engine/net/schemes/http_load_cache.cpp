// How a load uses the document cache: serving, revalidating, resuming and storing.
#include "base/checked.h"
#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "net/mime/field_values.h"
#include "net/schemes/http_load.h"

namespace {

constexpr std::string_view kHttpDateFormat = "%a, %d %b %Y %H:%M:%S GMT";
constexpr size_t kLongestHttpDate = 64;

TDocCache& CacheOf(THttpLoad& load) {
    return load.handler->cache;
}

std::optional<std::string_view> Header(const THttpLoad& load, HttpHeader header) {
    return THttpStream_FindResponseHeader(*load.stream, header);
}

void Release(THttpLoad& load, TCacheOpenEntry*& open) {
    // The pointer is cleared as its reference is given back, so releasing twice does no harm. The
    // held copy can be released both when a load ends and when it is deleted.
    if (open)
        TDocCache_AddRef(CacheOf(load), *std::exchange(open, nullptr), -1);
}

/// Makes the held copy the load's response.
void AdoptHeldCopy(THttpLoad& load) {
    load.cached = std::exchange(load.heldCopy, nullptr);
    const TCacheEntry& entry = load.cached->entry;
    TResourceBody& body = load.body;
    body.flags.set(ResourceFlag::HasBuffer);
    body.date = entry.fetchedAt;
    // The body only borrows these buffers; the entry goes on owning them, so THttpLoad_LeaveCache
    // must not free them through the body.
    body.buffer = entry.body.get();
    body.head = entry.head.get();
    body.received = body.expected = entry.bodyLength;
    body.announced = entry.expectedLength;
    body.viaProxy = entry.viaProxy;
    body.certificates = entry.certificates.get();
    body.certificatesSize = entry.certificatesSize;
    if (entry.contentType != MimeType::Undetected)
        TResource_SetContentType(body, entry.contentType);
}

bool MayServeUnasked(const TCacheFacts& copy, CacheMode mode) {
    const bool trusted = mode == CacheMode::PreferCache || mode == CacheMode::Offline ||
                         (mode == CacheMode::OncePerRun && copy.freshThisRun);
    // Even offline, a copy that is incomplete or must be revalidated is not served without asking.
    return trusted && !copy.incomplete && copy.expiryKind != ExpiryKind::MustRevalidate;
}

NetStatus SetValidator(THttpLoad& load, HttpHeader header, const ScopedStr& value) {
    const std::string_view text = TStrHandle_View(value);
    // A missing or refused value is no error: the header is just left out.
    if (text.empty() || !THttpHead_IsSafeValue(text))
        return NetStatus::Ok;
    return THttpStream_SetHeader(*load.stream, header, text);
}

/// Whether a Content-Range, "bytes FIRST-LAST/TOTAL", is exactly what follows `held` bytes.
bool IsTheRest(std::string_view range, int32_t held) {
    std::optional<int32_t> numbers[3];
    TTextCursor fields{range};
    for (std::optional<int32_t>& number : numbers) {
        if (TTextCursor_NextFieldInside(fields, "0123456789"))
            number = THttp_ParseLength(fields.token, kDecimal);
    }
    const auto [first, last, total] = numbers;
    return first == held && last && (!total || *last == *total - 1);
}

void ExpireIn(TCacheFacts& response, int32_t seconds) {
    response.expiryKind = ExpiryKind::AtDate;
    response.expires = TDate_AddSeconds(TDate_Now(), seconds);
}

void ReadLifetime(THttpLoad& load) {
    TCacheFacts& response = load.response;
    if (const auto expires = Header(load, HttpHeader::Expires)) {
        // A date that cannot be read means "already expired" (RFC 2616, 14.21).
        response.expiryKind = ExpiryKind::AtDate;
        response.expires = TDate_Parse(*expires, TwoDigitYear::NearNow).value_or(TDate{});
    } else if (load.handler->defaultExpirySeconds >= 0) {
        ExpireIn(response, load.handler->defaultExpirySeconds);
    }
    // Later steps overrule earlier ones: a max-age of 60 replaces any Expires date, and
    // must-revalidate then replaces the kind but leaves the date.
    const TCacheControl control =
        TMime_ParseCacheControl(Header(load, HttpHeader::CacheControl).value_or(""));
    response.noCache = control.noCache ||
                       TStr_EqualsNoCase(Header(load, HttpHeader::Pragma).value_or(""), "no-cache");
    response.noStore = control.noStore;
    if (control.maxAge >= 0)
        ExpireIn(response, *control.maxAge);
    if (control.mustRevalidate)
        response.expiryKind = ExpiryKind::MustRevalidate;
}

/// Hands the load's buffers to a new open entry. Without memory for one, the response simply
/// stays uncached.
void AddNewEntry(THttpLoad& load) {
    const TResourceBody& body = load.body;
    TCacheEntry entry;
    static_cast<TCacheFacts&>(entry) = load.response;
    entry.url.reset(TAtom_Retain(load.url()));
    entry.requestBody = std::move(load.response.requestBody);
    entry.etag = std::move(load.response.etag);
    entry.lastModified = std::move(load.response.lastModified);
    entry.status = load.status;
    entry.fetchedAt = body.date;
    entry.viaProxy = body.viaProxy;
    // A transfer that broke off is worth keeping only if the server takes ranges, since the rest
    // can then be asked for. Otherwise the entry is marked noCache, like an empty body or a status
    // other than Ok.
    entry.noCache |= load.status != HttpStatus::Ok || body.received == 0 ||
                     (load.outcome != PollResult::Finished && !load.acceptsRanges);
    load.cached = TDocCache_AddPending(CacheOf(load), entry);
    // The load then still owns its buffers, and THttpLoad_LeaveCache frees them.
    if (!load.cached)
        return;
    TCacheEntry& stored = load.cached->entry;
    // Ownership passes to the entry while the body keeps its pointers; from here on load.cached
    // being set tells that the body is borrowing.
    stored.head.reset(body.head);
    stored.headLength = static_cast<int32_t>(TStrHandle_Length(body.head));
    stored.body.reset(body.buffer);
    stored.certificates.reset(body.certificates);
    stored.certificatesSize = body.certificatesSize;
}

}  // namespace

void THttpLoad_ConsultCache(THttpLoad& load) {
    const CacheMode mode = load.cacheMode();
    const bool offline = mode == CacheMode::Offline;
    if (mode == CacheMode::Bypass ||
        (TUrl_IsHttps(load.url()) && mode != CacheMode::PreferCache && !offline))
        return;
    load.heldCopy = TDocCache_Open(CacheOf(load), load.response.key(),
                                   offline || load.requestFlags.hasAny(kHistoryMoveFlags));
    // A copy that may not be served stays held, and BuildRequest turns it into a conditional
    // request.
    if (load.heldCopy && MayServeUnasked(load.heldCopy->entry, mode)) {
        AdoptHeldCopy(load);
        load.status = load.cached->entry.status;
        load.phase = LoadPhase::FromCache;
        load.fromCache = load.onDisk = true;
        // Without a stream this only records the outcome and leaves the live list, so the entry is
        // not rewritten.
        THttpLoad_End(load, PollResult::Finished);
    } else if (!load.heldCopy && offline) {
        load.fromCache = true;
        THttpLoad_EndWithoutContent(load, NetStatus::NotCachedOffline);
    }
}

NetStatus THttpLoad_AskAboutHeldCopy(THttpLoad& load) {
    const TCacheEntry& copy = load.heldCopy->entry;
    if (!copy.incomplete) {
        const NetStatus status = SetValidator(load, HttpHeader::IfNoneMatch, copy.etag);
        return status == NetStatus::Ok
                   ? SetValidator(load, HttpHeader::IfModifiedSince, copy.lastModified)
                   : status;
    }
    const ScopedStr range{TStrHandle_Join("bytes=", copy.bodyLength, '-')};
    if (!range)
        return NetStatus::OutOfMemory;
    // If-Range asks for the rest only if the document is unchanged; otherwise the server sends the
    // whole. With 500 bytes held, the range is "bytes=500-".
    const NetStatus status =
        SetValidator(load, HttpHeader::IfRange, copy.etag ? copy.etag : copy.lastModified);
    return status == NetStatus::Ok ? SetValidator(load, HttpHeader::Range, range) : status;
}

bool THttpLoad_TakeAnswerAboutHeldCopy(THttpLoad& load) {
    TCacheEntry& copy = load.heldCopy->entry;
    const bool confirms = load.status == HttpStatus::NotModified && !copy.incomplete;
    const bool continues =
        load.status == HttpStatus::PartialContent && copy.incomplete &&
        IsTheRest(Header(load, HttpHeader::ContentRange).value_or(""), copy.bodyLength);
    if (confirms || continues) {
        // Lets a later load in OncePerRun mode use the copy unasked.
        copy.freshThisRun = true;
        AdoptHeldCopy(load);
        // A confirmed copy is complete and stored already. A continued one keeps both flags off,
        // so new bytes are appended behind the held ones and its lengths are updated at the end.
        load.discardBody = load.onDisk = confirms;
        if (continues) {
            const int32_t rest = THttpStream_GetContentLength(*load.stream);
            // With 500 held and 500 to come, 1000 are expected. A negative length means unknown
            // and is passed on as it is; the sum is capped rather than allowed to overflow.
            TResource_SetExpectedLength(load.body,
                                        rest < 0 ? rest : SaturatingAdd(copy.bodyLength, rest));
        }
        return true;
    }

    Release(load, load.heldCopy);
    // The copy is out of date or cannot be continued. With it gone, a repeated request goes out
    // without conditions.
    TDocCache_Remove(CacheOf(load), load.response.key());
    const bool needsCopy = load.status == HttpStatus::NotModified ||
                           load.status == HttpStatus::PartialContent ||
                           load.status == HttpStatus::RangeNotSatisfiable;
    if (needsCopy) {  // Useless without the copy: ask for the whole.
        THttpLoad_Redirect(load, load.url(), /*keepMethod=*/true);
        THttpLoad_End(load, PollResult::Redirect);
    }
    return needsCopy;
}

bool THttpLoad_ReadCacheHeaders(THttpLoad& load) {
    ReadLifetime(load);
    load.acceptsRanges =
        TStr_EqualsNoCase(Header(load, HttpHeader::AcceptRanges).value_or(""), "bytes");

    char buffer[kLongestHttpDate];
    const std::string_view now{buffer,
                               TDate_Format(buffer, kHttpDateFormat, TDate_ToParts(TDate_Now()))};
    TCacheEntry& response = load.response;
    // The fallbacks give each response a date to revalidate with, even if the server sent neither
    // header.
    response.lastModified.reset(
        TStrHandle_FromBytes(Header(load, HttpHeader::LastModified)
                                 .value_or(Header(load, HttpHeader::Date).value_or(now))));
    const auto etag = Header(load, HttpHeader::ETag);
    if (etag)
        response.etag.reset(TStrHandle_FromBytes(*etag));
    // An ETag that was sent but not stored means out of memory; one never sent is fine.
    return response.lastModified && (!etag || response.etag);
}

void THttpLoad_FinishCacheEntry(THttpLoad& load) {
    Release(load, load.heldCopy);
    if (!load.cached && load.body.buffer)
        AddNewEntry(load);
    if (!load.cached || load.onDisk)
        return;
    TCacheEntry& entry = load.cached->entry;
    entry.incomplete = load.outcome != PollResult::Finished;
    // Bytes held from before are included: 500 resumed with 300 more before a break gives 800, and
    // the next request asks from there.
    entry.bodyLength = load.body.received;
    entry.expectedLength = load.body.announced;
}

void THttpLoad_LearnFrom(THttpLoad& load, const TResource& resource) {
    TCacheFacts& facts = load.cached ? load.cached->entry : load.response;
    const TCacheFacts before = facts;
    const TResourceBody& seen = resource.body;
    // An unknown type may fill a gap but does not replace a type already there.
    if (resource.has(ResourceFlag::TypeKnown) &&
        (MimeType_IsKnown(seen.contentType) || facts.contentType == MimeType::Undetected))
        facts.contentType = seen.contentType;
    // These two can be switched on by a resource but not off, so the strictest user decides.
    facts.noCache |= resource.has(ResourceFlag::NoCache);
    facts.noStore |= resource.has(ResourceFlag::NoStore);
    if (facts.expiryKind == ExpiryKind::None) {
        facts.expiryKind = seen.expiryKind;
        facts.expires = seen.expires;
    }
    // Changed facts make the stored copy outdated, so the next write is not skipped.
    load.onDisk &= facts == before;
}

void THttpLoad_WriteToDisk(THttpLoad& load) {
    // The exchange is tested last, so onDisk changes only when the write really follows.
    if (load.cached && load.outcome && !load.removeOnClose && !std::exchange(load.onDisk, true))
        TDocCache_MoveToDisk(CacheOf(load), *load.cached);
}

void THttpLoad_LeaveCache(THttpLoad& load) {
    THttpLoad_WriteToDisk(load);
    if (load.cached && load.removeOnClose)
        TDocCache_Remove(CacheOf(load), load.cached->entry.key());
    TAtom_Assign(load.body.redirectTarget, nullptr);
    // Without an entry the load owns the buffers and frees them here; with one, the reference
    // given back below covers them.
    TResource_ResetBody(load.body, /*owned=*/!load.cached);
    Release(load, load.heldCopy);
    Release(load, load.cached);
}
