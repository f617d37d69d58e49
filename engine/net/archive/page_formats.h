// The two formats of the page saver, as its drivers see them.
#pragma once

#include "net/archive/page_saver.h"

/// A stream is an opening, then for each resource a head and a body, then a closing. Each function
/// appends its piece to `out` and answers false when memory runs out.
struct TPageFormatFuncs {
    bool (*writeOpening)(const TPageSaver& saver, TByteBuffer& out);
    bool (*writeHead)(const TPageSaver& saver, size_t resource, TByteBuffer& out);
    /// Writes one slice of the body from `position`, and moves that on; nothing after the last.
    bool (*writeBody)(const TPageSaver& saver, size_t resource, size_t& position, TByteBuffer& out);
    bool (*writeClosing)(const TPageSaver& saver, TByteBuffer& out);
    Status (*read)(TPageSaver& saver, Bytes chunk);
};

extern const TPageFormatFuncs kStateStreamFormat;
extern const TPageFormatFuncs kWebArchiveFormat;
