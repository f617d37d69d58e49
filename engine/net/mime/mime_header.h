// The header of a MIME message or part: gathered line by line, and parsed when asked.
#pragma once

#include <string_view>

#include "base/containers/vector.h"
#include "base/status.h"
#include "net/mime/transfer_decoding.h"

struct TMimeField {
    TByteBuffer name;
    TByteBuffer value;  ///< Continuation lines follow directly, each without its first blank.
};

struct TMimeHeader {
    TVector<TMimeField> fields;
};

/// Takes one line, without its end. `Ok` for the empty line that ends the header, `TryLater` for a
/// field or its continuation, `Failed` for anything else.
[[nodiscard]] Status TMimeHeader_FeedLine(TMimeHeader& header, std::string_view line);

// Names are compared ignoring case. What is missing, or does not parse, is empty.

/// The raw value of the first field of that name.
std::string_view TMimeHeader_FindField(const TMimeHeader& header, std::string_view name);
/// The token with which a field begins, such as a media type.
std::string_view TMimeHeader_GetValueItem(const TMimeHeader& header, std::string_view field);
std::string_view TMimeHeader_GetParam(const TMimeHeader& header, std::string_view field,
                                      std::string_view param);
std::string_view TMimeHeader_ParseUnstructured(const TMimeHeader& header, std::string_view field);
std::string_view TMimeHeader_ParseAngleId(const TMimeHeader& header, std::string_view field);

TransferEncoding TMimeHeader_GetTransferEncoding(const TMimeHeader& header);
