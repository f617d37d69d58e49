// The steps of an HTTP stream, which its drivers run. A step that moves to another state answers
// `TryLater`, as one that must wait does.
#pragma once

#include "net/http/http_stream.h"

/// Where the body goes. Without room it is discarded.
struct TBodySink {
    MutableBytes buffer;
    size_t count = 0;

    MutableBytes room() const { return buffer.subspan(count); }
};

/// Builds the request head, which stays open for more lines, and the CONNECT head if one is needed.
NetStatus THttpStream_WriteHeads(THttpStream& stream, const THttpRequest& request);
NetStatus THttpStream_FinishRequestHead(THttpStream& stream);

/// One step in the states before `WaitResponse`.
NetStatus THttpStream_StepRequest(THttpStream& stream);
/// One step from `WaitResponse` on.
NetStatus THttpStream_StepResponse(THttpStream& stream, TBodySink& sink);
NetStatus THttpStream_ReadBodyState(THttpStream& stream, TBodySink& sink);

/// After a 401 or 407, drops the credentials that the request carried, unless only their nonce
/// was at fault.
void THttpStream_ForgetRejectedCredentials(THttpStream& stream);

inline NetStatus THttpStream_Enter(THttpStream& stream, StreamState state) {
    stream.state = state;
    return NetStatus::TryLater;
}
