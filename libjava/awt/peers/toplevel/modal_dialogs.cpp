#include "libjava/awt/peers/toplevel/modal_dialogs.h"

#include <algorithm>
#include <vector>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "platform/application.h"

namespace {

/// One modal dialog that is showing, and the windows that it disabled. A dialog shown from a
/// modal dialog keeps a list of its own, so that ending it frees only what it took.
struct ModalState {
    CvAwtPeer* dialog;
    /// Compared with the screen's live windows before use, never followed blindly: a window may
    /// go while it is listed.
    std::vector<platform::Window*> disabled;
};

std::vector<ModalState> gStates;

ModalState* StateOf(const CvAwtPeer& dialog) {
    const auto found = std::ranges::find(gStates, &dialog, &ModalState::dialog);
    return found == gStates.end() ? nullptr : &*found;
}

bool OnScreen(const platform::Window* window) {
    const std::vector<platform::Window*>& live = platform::Screen().Children();
    return std::ranges::find(live, window) != live.end();
}

void EnableListed(const ModalState& state) {
    for (platform::Window* window : state.disabled)
        if (OnScreen(window) && !window->IsDestroyed() && !window->IsEnabled())
            window->Enable(true);
}

CAwtTopLevelWnd* DialogWindow(CvAwtPeer& dialog) {
    return dynamic_cast<CAwtTopLevelWnd*>(cvAwtPeerWindow(dialog));
}

/// Ends the dialog's state; false when it held none.
bool EndState(CvAwtPeer& dialog, bool post) {
    const auto found = std::ranges::find(gStates, &dialog, &ModalState::dialog);
    if (found == gStates.end())
        return false;
    ModalState state = std::move(*found);
    const auto next = gStates.erase(found);
    // A dialog that ends under one shown after it leaves its windows to that one, which still
    // holds them.
    if (next != gStates.end())
        next->disabled.insert(next->disabled.end(), state.disabled.begin(), state.disabled.end());
    else
        EnableListed(state);
    if (post)
        (void)cvPostNativeEvent({.target = dialog.handle.word,
                                 .code = CvNativeEventCode::DialogFinished,
                                 .keycode = -1,
                                 .keychar = -1},
                                CvCoalesce::No);
    return true;
}

}  // namespace

void cvAwtModalRun(CvAwtPeer* dialog, int32_t, int32_t, int32_t, int32_t) {
    CAwtTopLevelWnd* window = dialog ? DialogWindow(*dialog) : nullptr;
    if (!window || StateOf(*dialog))
        return;
    ModalState state{dialog, {}};
    for (platform::Window* other : platform::Screen().Children()) {
        if (other->IsDestroyed() || !other->IsEnabled())
            continue;
        other->Enable(false);
        state.disabled.push_back(other);
    }
    gStates.push_back(std::move(state));
    window->Enable(true);
    window->ShowWindow(true);
    window->SetFocus();
}

void cvAwtModalEnd(CvAwtPeer* dialog, int32_t, int32_t, int32_t, int32_t) {
    if (!dialog || !EndState(*dialog, true))
        return;
    if (CAwtTopLevelWnd* window = DialogWindow(*dialog))
        window->ShowWindow(false);
}

void cvAwtEndModalStateOf(CvAwtPeer& dialog) {
    (void)EndState(dialog, true);
}

void cvAwtEndAllModalStates() {
    while (!gStates.empty())
        (void)EndState(*gStates.back().dialog, false);
}

CvAwtPeer* cvAwtModalDialog() {
    return gStates.empty() ? nullptr : gStates.back().dialog;
}

void cvAwtForgetDisabledWindow(uint32_t windowId) {
    const platform::Window* window = cvAwtFindWindow(windowId);
    if (!window)
        return;
    for (ModalState& state : gStates)
        std::erase(state.disabled, window);
}

size_t cvAwtDisabledWindowCount() {
    size_t count = 0;
    for (const ModalState& state : gStates)
        count += state.disabled.size();
    return count;
}
