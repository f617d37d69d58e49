// The record that scheme handlers fill as a body arrives.
#include <algorithm>

#include "net/certificates.h"
#include "net/resource/resource.h"

namespace {

// An announced length is only a claim, so at first no more than this is set aside for it.
constexpr int64_t kMostTrustedLength = 204'800;

bool Resize(TResourceBody& body, int64_t size) {
    if (body.buffer)
        return TMem_SetHandleSize(body.buffer, size);
    body.buffer = TMem_NewHandle(size);
    return body.buffer != nullptr;
}

}  // namespace

void TResource_ResetBody(TResourceBody& body, bool owned) {
    if (owned) {
        TAtom_Release(body.redirectTarget);
        TMem_DisposeHandle(body.head);
        TMem_DisposeHandle(body.buffer);
        const ScopedCertificates released{body.certificates};
    }
    body = {.date = TDate_Now()};
}

void TResource_SetExpectedLength(TResourceBody& body, int32_t length) {
    body.expected = body.announced = length;
    body.flags.set(ResourceFlag::BodyOpen);
}

MutableBytes TResource_ReserveBody(TResourceBody& body, int32_t count) {
    const int64_t size = body.buffer ? TMem_GetHandleSize(body.buffer) : 0;
    // Asking for at least one byte keeps a successful answer from being empty, even for a count of
    // 0. The sum is 64 bits wide so that it cannot overflow.
    const int64_t needed = int64_t{body.received} + std::max(count, 1);
    if (needed > size) {
        // Doubling keeps reallocations few. With 1,000,000 bytes expected, the first block is
        // 204,800 and the next 409,600, never padded beyond what is expected. If only 500 are
        // expected but 1,460 arrive, `needed` wins and 1,460 are reserved.
        int64_t ample = std::min<int64_t>(size * 2, kMaxBlockSize);
        if (body.expected >= body.received)
            ample = std::min<int64_t>(std::max(ample, kMostTrustedLength), body.expected);
        if (!Resize(body, std::max(needed, ample)))
            return {};
    }
    body.flags.set(ResourceFlag::HasBuffer);
    // Read from the handle only after the resize, which may have moved the bytes.
    const MutableBytes buffer{reinterpret_cast<uint8_t*>(body.buffer->data),
                              TMem_GetHandleSize(body.buffer)};
    return buffer.subspan(body.received);
}

void TResource_CommitBody(TResourceBody& body, int32_t count) {
    body.received += std::max(count, 0);
}

// Appending nothing succeeds and still leaves the body with a buffer, which the reader in
// resource_handle.cpp takes as a sign that there is a body to deliver. On failure `received` is
// unchanged.
bool TResource_AppendBody(TResourceBody& body, std::string_view bytes) {
    const auto count = static_cast<int32_t>(bytes.size());
    const MutableBytes room = TResource_ReserveBody(body, count);
    if (room.empty())
        return false;
    ByteWriter{room}.text(bytes);
    TResource_CommitBody(body, count);
    return true;
}

void TResource_EndBody(TResourceBody& body, bool owned) {
    body.flags.clear(ResourceFlag::BodyOpen);
    // `announced` keeps the declared length, so a body that ended short can still be told apart.
    body.expected = body.received;
    if (owned && body.buffer)
        Resize(body, std::max(body.received, 1));  // A buffer that cannot shrink still serves.
}

void TResource_SetContentType(TResourceBody& body, MimeType type) {
    body.contentType = type;
    body.flags.set(ResourceFlag::TypeKnown);
}
