// Reading a response's body up to its end, however that is marked (RFC 2616, 3.6.1 and 4.4).
#include <algorithm>

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "net/http/stream_states.h"

namespace {

/// Bounds the work of one call when chunks are tiny.
constexpr int kMaxChunkStepsPerCall = 256;

NetStatus CutShort(const THttpStream& stream) {
    return stream.route.secure ? NetStatus::SecureReceiveFailed : NetStatus::ReceiveFailed;
}

TTransfer ReceiveBody(THttpStream& stream, TBodySink& sink, int32_t most) {
    std::array<uint8_t, kConnectionBufferSize> discarded;
    const MutableBytes room = sink.buffer.empty() ? MutableBytes{discarded} : sink.room();
    int32_t& total = stream.response.bodyReceived;
    const size_t wanted = std::min<size_t>(room.size(), std::min(most, INT32_MAX - total));
    if (wanted == 0)
        return {NetStatus::Failed};  // Longer than any length can say.
    const TTransfer received =
        THttpConnTable_Recv(stream.context->connections, *stream.slot, room.first(wanted));
    total += static_cast<int32_t>(received.count);
    sink.count += sink.buffer.empty() ? 0 : received.count;
    return received;
}

// Each reader answers `Ok` at the end of the body.

NetStatus ReadUntilClose(THttpStream& stream, TBodySink& sink) {
    const TTransfer received = ReceiveBody(stream, sink, INT32_MAX);
    return received.count > 0 ? NetStatus::TryLater : received.status;
}

NetStatus ReadToLength(THttpStream& stream, TBodySink& sink) {
    const THttpResponse& response = stream.response;
    if (const int32_t left = response.contentLength - response.bodyReceived; left > 0) {
        const TTransfer received = ReceiveBody(stream, sink, left);
        if (received.count == 0)
            return received.closed() ? CutShort(stream) : received.status;
    }
    return response.bodyReceived < response.contentLength ? NetStatus::TryLater : NetStatus::Ok;
}

/// Takes the next line, with its end, from the connection; it is valid until the next transfer.
TTransfer TakeLine(THttpStream& stream, std::string_view& line) {
    for (;;) {
        TTextCursor lines{THttpConnTable_GetBuffered(*stream.slot)};
        const bool ended = TTextCursor_FindLineEnd(lines, Split::MatchInToken);
        const bool feedMayFollow = lines.rest.empty() && lines.token.ends_with('\r');
        if (ended && !feedMayFollow) {
            line = lines.token;
            THttpConnTable_Consume(*stream.slot, line.size());
            return {NetStatus::Ok, line.size()};
        }
        const TTransfer more = THttpConnTable_Fill(stream.context->connections, *stream.slot);
        if (more.count == 0)
            return more;
    }
}

NetStatus TakeChunkSize(THttpResponse& response, std::string_view line) {
    const std::optional<int32_t> size = THttp_ParseLength(TStr_SkipSpace(line), kHex);
    if (!size)
        return NetStatus::Failed;
    response.chunkLeft = *size;
    response.lastChunkSeen = *size == 0;
    return NetStatus::Ok;
}

NetStatus TakeTrailer(THttpStream& stream, std::string_view line) {
    TByteBuffer& head = stream.response.head;
    const int32_t limit = stream.context->maxResponseHead;
    if (limit > 0 && head.size() + line.size() > static_cast<size_t>(limit))
        return NetStatus::ResponseHeadTooLong;
    return head.append(line) ? NetStatus::Ok : NetStatus::OutOfMemory;
}

NetStatus ReadChunks(THttpStream& stream, TBodySink& sink) {
    THttpResponse& response = stream.response;
    for (int step = 0; step < kMaxChunkStepsPerCall; ++step) {
        if (!sink.buffer.empty() && sink.room().empty())
            break;
        std::string_view line;
        const bool inChunk = response.chunkLeft > 0;
        const TTransfer got =
            inChunk ? ReceiveBody(stream, sink, response.chunkLeft) : TakeLine(stream, line);
        if (got.closed())
            return response.lastChunkSeen ? NetStatus::Ok : CutShort(stream);
        if (got.status != NetStatus::Ok)
            return got.status;

        if (inChunk) {
            response.chunkLeft -= static_cast<int32_t>(got.count);
        } else if (!TStr_IsBlank(line)) {
            const NetStatus status =
                response.lastChunkSeen ? TakeTrailer(stream, line) : TakeChunkSize(response, line);
            if (status != NetStatus::Ok)
                return status;
        } else if (response.lastChunkSeen) {
            return NetStatus::Ok;
        }
    }
    return NetStatus::TryLater;
}

}  // namespace

NetStatus THttpStream_ReadBodyState(THttpStream& stream, TBodySink& sink) {
    if (stream.response.refusesTunnel)
        return NetStatus::TunnelRefused;
    const Framing framing = stream.response.framing;
    const NetStatus status = framing == Framing::Length       ? ReadToLength(stream, sink)
                             : framing == Framing::Chunked    ? ReadChunks(stream, sink)
                             : framing == Framing::UntilClose ? ReadUntilClose(stream, sink)
                                                              : NetStatus::Ok;
    return status == NetStatus::Ok ? THttpStream_Enter(stream, StreamState::EndResponse) : status;
}
