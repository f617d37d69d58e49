// The container that PNG, MNG and JNG share.
#pragma once

#include "image/decoders/decoder_base.h"

inline constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
inline constexpr std::string_view kMngSignature = "\x8AMNG\r\n\x1A\n";
inline constexpr std::string_view kJngSignature = "\x8BJNG\r\n\x1A\n";
inline constexpr size_t kChunkTypeSize = 4;

/// All three begin with a chunk whose first fields are the width and the height.
inline ProbeResult ReadFirstChunkSize(Bytes data, std::string_view signature, std::string_view type,
                                      TSize& size) {
    if (!MayBeginWith(data, signature))
        return ProbeResult::Error;
    ByteReader reader{data};
    reader.skip(signature.size() + sizeof(uint32_t));
    const bool expected = reader.text(kChunkTypeSize) == type;
    if (reader.ok() && !expected)
        return ProbeResult::Error;
    size = {reader.i32be(), reader.i32be()};
    return reader.ok() ? ProbeResult::Known : ProbeResult::NeedData;
}
