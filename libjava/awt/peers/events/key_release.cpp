#include "libjava/awt/peers/events/key_release.h"

#include <list>
#include <memory>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/component_window_proc.h"
#include "platform/application.h"

namespace {

struct Pending {
    uint32_t id;
    CvKeyReleaseRecord record;
    std::unique_ptr<platform::Timer> timer;
};

std::list<Pending> gPending;
uint32_t gLastId = 0;

std::list<Pending>::iterator Find(uint32_t id) {
    auto it = gPending.begin();
    while (it != gPending.end() && it->id != id)
        ++it;
    return it;
}

// The record stays until the procedure takes it; a peer that has lost its window loses it.
void Fire(uint32_t id) {
    const auto it = Find(id);
    if (it == gPending.end())
        return;
    it->timer->Stop();
    CvAwtPeer* peer = cvAwtFindPeer(it->record.peer);
    if (peer && peer->surface && peer->surface->window) {
        int32_t result = 0;
        (void)cvAwtComponentWndProc(peer, {.id = CvAwtMsg::KeyRelease, .wParam = id}, result);
    }
    if (const auto left = Find(id); left != gPending.end())
        gPending.erase(left);
}

}  // namespace

void cvAwtStartKeyRelease(CvAwtPeer& peer, int32_t keycode, int32_t keychar, int32_t modifiers) {
    if (!peer.surface || !peer.surface->window)
        return;
    const uint32_t id = ++gLastId == 0 ? ++gLastId : gLastId;
    Pending& pending = gPending.emplace_back(
        Pending{id, {peer.handle.word, keycode, keychar, modifiers}, nullptr});
    pending.timer = std::make_unique<platform::Timer>();
    pending.timer->Start(kKeyReleaseDelayMs, [id] { Fire(id); });
}

bool cvAwtTakeKeyRelease(uint32_t id, CvKeyReleaseRecord& record) {
    const auto it = Find(id);
    if (it == gPending.end())
        return false;
    record = it->record;
    // The timer is running its callback now; it goes when Fire returns.
    it->record.peer = 0;
    return true;
}

void cvAwtDropKeyReleases(const CvAwtPeer& peer) {
    std::erase_if(gPending, [&](const Pending& p) { return p.record.peer == peer.handle.word; });
}

void cvAwtDropAllKeyReleases() {
    gPending.clear();
}
