// Undoing the Content-Transfer-Encoding of a MIME body, a line at a time (RFC 2045, section 6).
#pragma once

#include <string_view>

#include "base/containers/vector.h"
#include "base/status.h"

enum class TransferEncoding {
    Text,  ///< "7bit" and "8bit". Lines come out ended by LF.
    Binary,
    QuotedPrintable,
    Base64,
    Unknown,
};

/// Appends the bytes that `line` stands for. Only the last line of a file lacks its CR LF. `Failed`
/// for an unknown encoding.
[[nodiscard]] Status TMimeDecode_Line(std::string_view line, TransferEncoding encoding,
                                      TByteBuffer& out);
