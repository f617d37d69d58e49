// Paint and update requests: one pending event of each for a peer, whose area grows with every
// request until the event thread takes it.

#include <algorithm>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"

namespace {

void Merge(CvAwtPeer& peer, CvNativeEvent* CvAwtPeer::*pending, CvNativeEventCode code,
           int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (CvNativeEvent* event = peer.*pending) {
        event->x = std::min(event->x, left);
        event->y = std::min(event->y, top);
        event->data1 = std::max(event->data1, right);
        event->data2 = std::max(event->data2, bottom);
        event->due = 0;
        if (code == CvNativeEventCode::Paint)
            cvAwtArmHostTimer();
        return;
    }
    CvNativeEvent* event = cvNewNativeEvent({.target = peer.handle.word,
                                             .code = code,
                                             .x = left,
                                             .y = top,
                                             .keycode = -1,
                                             .keychar = -1,
                                             .data1 = right,
                                             .data2 = bottom});
    if (!event)
        return;
    (void)cvQueueNativeEvent(event, CvCoalesce::Yes);
    // Coalescing may have merged it into another event of the peer and released it.
    peer.*pending = event->inUse ? event : nullptr;
}

}  // namespace

void cvAwtPostPaint(CvAwtPeer& peer, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Merge(peer, &CvAwtPeer::pendingPaint, CvNativeEventCode::Paint, left, top, right, bottom);
}

void cvAwtPostUpdate(CvAwtPeer& peer, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Merge(peer, &CvAwtPeer::pendingUpdate, CvNativeEventCode::Update, left, top, right, bottom);
}

void cvAwtForgetPendingEvent(int32_t target, const CvNativeEvent& event) {
    CvAwtPeer* peer = cvAwtFindPeer(target);
    if (!peer)
        return;
    if (event.code == CvNativeEventCode::Paint && peer->pendingPaint == &event)
        peer->pendingPaint = nullptr;
    if (event.code == CvNativeEventCode::Update && peer->pendingUpdate == &event)
        peer->pendingUpdate = nullptr;
}
