// Deferred window calls: those that must not run inside a Java call run at the start of the next
// slice, oldest first.

#include <new>

#include "libjava/awt/peers/awt_peer.h"

namespace {

CvDeferredCall* gHead = nullptr;
CvDeferredCall* gTail = nullptr;

}  // namespace

CvDeferredCall* cvNewDeferredCall(CvAwtPeer* peer, CvDeferredRoutine routine) {
    return cvNewDeferredCallArgs(peer, routine, 0, 0, 0, 0);
}

CvDeferredCall* cvNewDeferredCallArgs(CvAwtPeer* peer, CvDeferredRoutine routine, int32_t a,
                                      int32_t b, int32_t c, int32_t d) {
    return new (std::nothrow) CvDeferredCall{nullptr, peer, routine, {a, b, c, d}};
}

void cvQueueDeferredCall(CvDeferredCall* call) {
    if (!call)
        return;
    call->next = nullptr;
    (gTail ? gTail->next : gHead) = call;
    gTail = call;
}

CvDeferredCall* cvTakeDeferredCall() {
    CvDeferredCall* call = gHead;
    if (call) {
        gHead = call->next;
        if (!gHead)
            gTail = nullptr;
        call->next = nullptr;
    }
    return call;
}

void cvRunDeferredCalls() {
    while (CvDeferredCall* call = cvTakeDeferredCall()) {
        const CvDeferredCall copy = *call;
        delete call;
        copy.routine(copy.peer, copy.words[0], copy.words[1], copy.words[2], copy.words[3]);
    }
}

void cvDropDeferredCalls(const CvAwtPeer& peer) {
    CvDeferredCall* previous = nullptr;
    for (CvDeferredCall* call = gHead; call;) {
        CvDeferredCall* next = call->next;
        if (call->peer == &peer) {
            (previous ? previous->next : gHead) = next;
            if (gTail == call)
                gTail = previous;
            delete call;
        } else {
            previous = call;
        }
        call = next;
    }
}

void cvDropAllDeferredCalls() {
    while (CvDeferredCall* call = cvTakeDeferredCall())
        delete call;
}
