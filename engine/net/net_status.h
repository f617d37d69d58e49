// How a load or an HTTP exchange stands, and why it failed. The host shows these numbers.
#pragma once

#include <cstdint>

#include "base/status.h"

enum class NetStatus : int32_t {
    Ok = 0,
    Failed = -1,
    TryLater = -2,  ///< Not an error: call again.
    Busy = -3,      ///< Not an error: call again when another exchange has moved on.
    OutOfMemory = -6,
    SlotBroken = -7,   ///< Internal: the request must be sent again on another connection.
    BadArgument = -8,  ///< The URL or a header holds bytes that cannot be sent.

    BadHostName = -101,
    ResolverFailed = -102,
    ResolverTimeout = -103,
    HostNotFound = -104,
    NoSocket = -105,
    ConnectFailed = -106,
    ReceiveFailed = -107,
    SendFailed = -108,
    TunnelRefused = -109,
    HandshakeFailed = -110,
    SecureReceiveFailed = -111,
    SecureSendFailed = -112,
    SendTimeout = -113,
    ReceiveTimeout = -114,

    NotCachedOffline = -115,
    NoContent = -116,
    UnknownAuthScheme = -117,
    MissingChallenge = -118,
    MissingRealm = -119,
    BadRedirect = -120,
    RedirectRefused = -121,

    RequestLineTooLong = -122,
    RequestBodyTooBig = -123,
    ResponseHeadTooLong = -124,
    TooManyInterimResponses = -125,
    TlsRefused = -126,  ///< Internal: the server hung up on a TLS 1.0 hello.

    FileNotFound = -200,
    FileReadFailed = -201,

    SizeLimitExceeded = -300,
    EmptyErrorResponse = -301,  ///< A status other than 200, and no body to show.
    TooManyRedirects = -302,
    TooManyAuthAttempts = -303,
};

constexpr bool NetStatus_IsPending(NetStatus status) {
    return status == NetStatus::TryLater || status == NetStatus::Busy;
}

/// The general results have the same numbers in both enums.
constexpr NetStatus NetStatus_From(Status status) {
    return static_cast<NetStatus>(status);
}

/// A length that is not known, and a limit that is not set.
inline constexpr int32_t kUnknownLength = -1;
inline constexpr int32_t kNoLimit = -1;
