// The system's look-up blocks, so each runs on a thread of its own. An abandoned one finishes
// unheard.
#include <netdb.h>

#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "base/memory.h"
#include "base/port/socket.h"
#include "port/socket_address.h"

namespace {

// The number of look-ups that can be held at once; further ones are refused until a slot is free.
constexpr int kSlotCount = 16;

/// Long enough for a local name, short enough not to freeze the window.
constexpr std::chrono::milliseconds kWaitTime{2};

using Answer = std::optional<THostAddr>;

// Gives the first IPv4 address found. A name with a NUL is refused because getaddrinfo would look
// up only the part before it.
Answer LookUp(const std::string& host) {
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (host.find('\0') != std::string::npos ||
        getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return std::nullopt;
    const THostAddr address = ToHostAddr(*reinterpret_cast<sockaddr_in*>(found->ai_addr));
    freeaddrinfo(found);
    return address;
}

}  // namespace

struct TResolver {
    // A slot is taken for as long as its future is valid.
    std::future<Answer> slots[kSlotCount];
};

TResolver* TResolver_Create() {
    return TMem_New<TResolver>();
}

void TResolver_Destroy(TResolver* resolver) {
    TMem_Delete(resolver);
}

int TResolver_Start(TResolver& resolver, std::string_view host) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (resolver.slots[slot].valid())
            continue;
        // Dropping the future of a packaged task does not wait for it, whereas one from std::async
        // would block until the look-up ended.
        std::packaged_task task{LookUp};
        std::future<Answer> answer = task.get_future();
        try {
            // The thread gets its own copy of the name, as the caller's may be gone before the
            // look-up runs.
            std::thread{std::move(task), std::string{host}}.detach();
        } catch (const std::system_error&) {
            // With no thread to be had, the caller gets the same answer as when all slots are
            // taken.
            break;
        }
        resolver.slots[slot] = std::move(answer);
        return slot;
    }
    return kNoResolverSlot;
}

// Waits briefly and leaves the answer in its slot, so it can be called repeatedly.
Status TResolver_Poll(TResolver& resolver, int slot) {
    if (slot < 0 || slot >= kSlotCount || !resolver.slots[slot].valid())
        return Status::Failed;
    const bool done = resolver.slots[slot].wait_for(kWaitTime) == std::future_status::ready;
    return done ? Status::Ok : Status::TryLater;
}

Status TResolver_TakeResult(TResolver& resolver, int slot, THostAddr& address) {
    if (const Status status = TResolver_Poll(resolver, slot); status != Status::Ok)
        return status;
    // get() leaves the future invalid, which frees the slot; taking a second time gives Failed.
    const Answer answer = resolver.slots[slot].get();
    if (!answer)
        return Status::NotFound;
    address = *answer;
    return Status::Ok;
}

void TResolver_Release(TResolver& resolver, int slot) {
    // Safe to call with kNoResolverSlot only if that lies outside the range; a slot already empty
    // stays so.
    if (slot >= 0 && slot < kSlotCount)
        resolver.slots[slot] = {};
}
