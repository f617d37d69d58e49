/*
 * Runs each blocking host query on a detached thread and passes the answer back through a block
 * that both sides co-own. The starting side fills in the question before the thread begins; the
 * worker writes the answer and then sets `done`, and the other side reads it only after seeing
 * that flag. The first request for the result copies it into the caller's record, which lives
 * until the handle is ended or released.
 */
#include "libjava/host/net/host_lookup.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "libjava/host/runtime/text.h"
#include "libjava/kernel/vm/memory/allocator.h"

namespace {

enum class Way : uint8_t { ByName, ByAddress };

/// What the worker thread reads and writes. It touches nothing else, since the virtual
/// machine's allocator and records belong to the machine's own thread.
struct WorkerShare {
    Way way;
    std::string name;
    uint8_t address[kCvIpv4AddressBytes];
    // Written by the worker before `done` is set.
    int32_t count = kCvHostAddrNotLookedUp;
    uint8_t addresses[kCvHostAddrMaxAddresses][kCvIpv4AddressBytes] = {};
    char foundName[kCvHostNameBlockBytes] = {};
    bool nameFound = false;
    std::atomic<bool> done = false;
};

/// The handle's record: the virtual machine's side of one look-up.
struct Lookup {
    // Co-owned with the worker: ending a look-up early drops only this reference, and the block
    // lives on until the worker is finished with it.
    std::shared_ptr<WorkerShare> share;
    CvHostAddr* record;
    bool filled = false;  ///< the worker's answer is copied into the record
};

void ReleaseLookup(Lookup* lookup) {
    cvHostAddrFree(lookup->record);
    delete lookup;
}

void RunLookup(const std::shared_ptr<WorkerShare>& share) {
    if (share->way == Way::ByName) {
        share->count = cvOsLookupHost(share->name.c_str(), share->addresses);
    } else {
        share->nameFound = cvOsLookupAddr(share->address, share->foundName) == 0;
    }
    // The release store pairs with the acquire loads in poll and result; without that pairing a
    // reader could see `done` set but the count, addresses or name still unwritten.
    share->done.store(true, std::memory_order_release);
}

// Copies the worker's answer into the record, on the virtual machine's thread.
void FillRecord(const WorkerShare& share, CvHostAddr& record) {
    if (share.way == Way::ByName) {
        record.count = share.count;
        if (share.count > 0)
            std::memcpy(record.addresses, share.addresses, sizeof record.addresses);
        return;
    }
    // A name already in the record is kept rather than overwritten. When nothing was found the
    // record stays unchanged.
    if (share.nameFound && !record.name)
        record.name = cvStrDupN(share.foundName, cvStrLength(share.foundName));
}

Lookup* FindLookup(CvHandle handle) {
    return cvHandleFind<Lookup>(handle, CvHandleKind::HostLookup);
}

}  // namespace

CvHandle cvHostLookupStart(CvHostAddr* record) {
    auto* lookup = new (std::nothrow) Lookup{nullptr, record, false};
    if (!lookup) {
        cvHostAddrFree(record);
        return {};
    }
    try {
        lookup->share = std::make_shared<WorkerShare>();
        WorkerShare& share = *lookup->share;
        // A record with a name and a count of 2, say, is already resolved, so it goes by address
        // and asks for the name of its first one.
        share.way =
            record->name && record->count == kCvHostAddrNotLookedUp ? Way::ByName : Way::ByAddress;
        if (share.way == Way::ByName)
            share.name = record->name;
        else
            std::memcpy(share.address, record->addresses[0], kCvIpv4AddressBytes);
        // The thread takes its own copy of the shared pointer. Failing to start it throws
        // system_error, caught below.
        std::thread(RunLookup, lookup->share).detach();
    } catch (const std::bad_alloc&) {
        ReleaseLookup(lookup);
        return {};
    } catch (const std::system_error&) {
        ReleaseLookup(lookup);
        return {};
    }
    // The worker may already be running here, so a failed handle frees the look-up but leaves the
    // block to the worker.
    const CvHandle handle = cvHandleNew<Lookup, ReleaseLookup>(CvHandleKind::HostLookup, lookup);
    if (!handle)
        ReleaseLookup(lookup);
    return handle;
}

CvLookupProgress cvHostLookupPoll(CvHandle handle) {
    const Lookup* lookup = FindLookup(handle);
    if (!lookup)
        return CvLookupProgress::Unknown;
    return lookup->share->done.load(std::memory_order_acquire) ? CvLookupProgress::Done
                                                               : CvLookupProgress::Working;
}

CvHostAddr* cvHostLookupResult(CvHandle handle) {
    Lookup* lookup = FindLookup(handle);
    if (!lookup || !lookup->share->done.load(std::memory_order_acquire))
        return nullptr;
    // Later calls return the same record without copying again.
    if (!lookup->filled) {
        FillRecord(*lookup->share, *lookup->record);
        lookup->filled = true;
    }
    return lookup->record;
}

void cvHostLookupEnd(CvHandle handle) {
    if (auto* lookup = cvHandleTake<Lookup>(handle, CvHandleKind::HostLookup))
        ReleaseLookup(lookup);
}
