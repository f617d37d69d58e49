// Peer records: made with a handle, found by it, and freed with everything that still names them.

#include <new>

#include "libjava/awt/draw/natives/native_records.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/events/component_window_proc.h"
#include "libjava/awt/peers/events/key_release.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/menus/menu_nodes.h"
#include "libjava/host/lang/java_fields.h"

namespace {

// Creates peers, registers each under a handle whose word serves as its lookup id, and frees them
// together with their queued events, deferred calls and window. The handle table gets
// ReleaseAtTeardown along with the peer, so teardown goes through the same cvAwtFreePeer, with the
// handle cleared first so that it is not taken a second time.
void ReleaseAtTeardown(CvAwtPeer* peer) {
    // The handle is already gone; the rest is as for finalize.
    peer->handle = {};
    cvAwtFreePeer(peer);
}

bool IsFor(const CvNativeEvent& event, const void* peer) {
    return event.target == static_cast<const CvAwtPeer*>(peer)->handle.word;
}

}  // namespace

CvAwtPeer* cvAwtNewPeer(CvAwtPeerKind kind) {
    auto* peer = new (std::nothrow) CvAwtPeer{};
    if (!peer)
        return nullptr;
    peer->ops = &cvAwtPeerOps(kind);
    peer->handle = cvHandleNew<CvAwtPeer, ReleaseAtTeardown>(CvHandleKind::AwtPeer, peer);
    // Nothing has been queued or opened for the peer yet, so a plain delete is enough.
    if (!peer->handle) {
        delete peer;
        return nullptr;
    }
    return peer;
}

CvAwtPeer* cvAwtFindPeer(int32_t id) {
    return cvHandleFind<CvAwtPeer>(CvHandle{id}, CvHandleKind::AwtPeer);
}

void cvAwtFreePeer(CvAwtPeer* peer) {
    if (!peer)
        return;
    cvFlushNativeEventsWhere(IsFor, peer);
    cvDropDeferredCalls(*peer);
    cvAwtDropPendingBounds(*peer);
    cvAwtDropKeyReleases(*peer);
    cvAwtForgetPressedPeer(*peer);
    cvAwtMenuDispose(*peer);
    (void)cvAwtDisposeWindow(*peer);
    if (peer->handle)
        (void)cvHandleTake<CvAwtPeer>(peer->handle, CvHandleKind::AwtPeer);
    // Comes last: the steps above still read the peer, and its handle must be gone before
    // cvAwtFindPeer could return a deleted one.
    delete peer;
}

uint32_t cvAwtPeerCount() {
    return cvHandleCount(CvHandleKind::AwtPeer);
}

CvAwtWindowSurface* cvAwtComponentSurface(CvObject* component) {
    const uint32_t* id = component ? cvObjectField(*component, "id", "I") : nullptr;
    CvAwtPeer* peer = id ? cvAwtFindPeer(static_cast<int32_t>(*id)) : nullptr;
    return peer ? peer->surface.get() : nullptr;
}
