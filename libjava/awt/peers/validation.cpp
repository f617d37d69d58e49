// Container validation: while the outermost validation is open, setBounds calls are kept, the
// newest for each peer, and applied when it closes; the event thread waits meanwhile.

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/kernel/vm/memory/allocator.h"

namespace {

/// A deferred setBounds, from cvMalloc; the list is newest first.
struct CvPendingBounds {
    CvAwtPeer* peer;
    CvAwtPeer* parent;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    CvPendingBounds* next;
};

struct ValidationState {
    /// Open beginValidate calls.
    int32_t depth = 0;
    bool deferring = false;
    CvPendingBounds* pending = nullptr;
};

ValidationState gValidation;

template <typename Drop>
void DropWhere(Drop&& drop) {
    for (CvPendingBounds** link = &gValidation.pending; *link;) {
        CvPendingBounds* record = *link;
        if (drop(*record)) {
            *link = record->next;
            cvFree(record);
        } else {
            link = &record->next;
        }
    }
}

}  // namespace

void cvAwtBeginValidate() {
    if (gValidation.depth == 0) {
        cvBeginEventValidation();
        gValidation.deferring = true;
    }
    gValidation.depth++;
}

void cvAwtEndValidate() {
    if (gValidation.depth <= 0)
        return;
    if (--gValidation.depth == 0)
        cvEndEventValidation();
}

bool cvAwtDeferringBounds() {
    return gValidation.deferring;
}

void cvAwtApplyPendingBounds() {
    while (CvPendingBounds* record = gValidation.pending) {
        gValidation.pending = record->next;
        const CvPendingBounds bounds = *record;
        cvFree(record);
        if (bounds.peer->ops->setBounds)
            (void)bounds.peer->ops->setBounds(*bounds.peer, bounds.parent, bounds.x, bounds.y,
                                              bounds.width, bounds.height);
    }
    gValidation.deferring = false;
}

int32_t cvAwtValidationDepth() {
    return gValidation.depth;
}

void cvAwtDeferBounds(CvAwtPeer& peer, CvAwtPeer* parent, int32_t x, int32_t y, int32_t width,
                      int32_t height) {
    cvAwtDropPendingBounds(peer);
    auto* record = static_cast<CvPendingBounds*>(cvMalloc(sizeof(CvPendingBounds)));
    if (!record)
        return;
    *record = {&peer, parent, x, y, width, height, gValidation.pending};
    gValidation.pending = record;
}

void cvAwtDropPendingBounds(const CvAwtPeer& peer) {
    // A record whose parent goes keeps its move, without the parent's offsets.
    for (CvPendingBounds* record = gValidation.pending; record; record = record->next) {
        if (record->parent == &peer)
            record->parent = nullptr;
    }
    DropWhere([&](const CvPendingBounds& record) { return record.peer == &peer; });
}

void cvAwtResetValidation() {
    DropWhere([](const CvPendingBounds&) { return true; });
    gValidation = ValidationState{};
}
