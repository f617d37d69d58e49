// Reading the text of an HTTP message head.
#pragma once

#include <optional>
#include <string_view>

#include "base/status.h"
#include "net/http/http_names.h"
#include "net/net_status.h"

struct THttpHeaderLine {
    std::string_view name;   ///< With its colon.
    std::string_view value;  ///< Trimmed.
};

/// Takes the next line that holds a colon from the front of `lines`; nothing at their end.
std::optional<THttpHeaderLine> THttpHead_NextHeader(std::string_view& lines);
/// What follows the request or status line.
std::string_view THttpHead_HeaderLines(std::string_view head);

/// The value of the first header of that name, which for a text includes the colon.
std::optional<std::string_view> THttpHead_FindHeader(std::string_view head, HttpHeader header);
std::optional<std::string_view> THttpHead_FindHeader(std::string_view head, std::string_view name);

/// The length of the head through its empty line; nothing while it is incomplete. The bytes
/// before `searched` are known not to hold that line.
std::optional<size_t> THttpHead_FindEnd(std::string_view bytes, size_t searched = 0);

enum class StatusLine { No, Yes, TooShortToTell };
StatusLine THttpHead_IsStatusLine(std::string_view bytes);
/// The three digits after the first field of a status line.
HttpStatus THttpHead_GetStatus(std::string_view head);

/// False for a text with CR, LF or NUL, which would end its header line early.
bool THttpHead_IsSafeValue(std::string_view text);

/// A Content-Length or chunk size. Nothing for a sign, no digits or more than 31 bits.
std::optional<int32_t> THttp_ParseLength(std::string_view text, int base);

struct THttpKeepAlive {
    Millis timeout = kNoLimit;
    int32_t maxRequests = kNoLimit;
};

/// Changes only what the value of a Keep-Alive header names.
void THttp_ParseKeepAlive(std::string_view value, THttpKeepAlive& keepAlive);
