#pragma once
// Host look-ups that run on a worker thread, so that the browser's thread never waits for a name
// server. A native starts one, yields while it is under way and asks again after each yield.
// The look-up is held by a handle, not by the native's frame, so that a virtual machine that
// stops meanwhile still releases it; a worker that outlives its handle only drops its answer.

#include <cstdint>

#include "libjava/host/runtime/host_address.h"
#include "libjava/kernel/vm/memory/handles.h"

/// How far a look-up has come.
enum class CvLookupProgress : uint8_t {
    Working,
    Done,
    /// The handle names no look-up.
    Unknown,
};

/// Starts finding what `record` lacks: its addresses when it has a name that is not looked up,
/// else the name of its first address. The look-up owns the record from now on. None, with the
/// record freed, when no worker or handle can be had.
[[nodiscard]] CvHandle cvHostLookupStart(CvHostAddr* record);
CvLookupProgress cvHostLookupPoll(CvHandle lookup);
/// After Done: the record, filled in as far as the look-up found (a failed name look-up leaves
/// the count at -1, a failed reverse one leaves no name). It stays the look-up's, so that it is
/// released with the handles when the virtual machine stops while the native still reads it.
/// Null while the look-up works or when the handle names none.
CvHostAddr* cvHostLookupResult(CvHandle lookup);
/// Forgets a look-up, finished or not, and frees its record.
void cvHostLookupEnd(CvHandle lookup);
