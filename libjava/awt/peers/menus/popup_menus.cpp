#include "libjava/awt/peers/menus/popup_menus.h"

#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/events/component_window_proc.h"
#include "libjava/awt/peers/menus/menu_nodes.h"
#include "platform/frame_window.h"

namespace {

void Choose(int32_t commandId, uint32_t owner) {
    int32_t result = 0;
    (void)cvAwtComponentWndProc(
        cvAwtFindPeer(static_cast<int32_t>(owner)),
        {.id = CvAwtMsg::Command, .wParam = static_cast<uint32_t>(commandId)}, result);
}

// Words: the point in the component window's coordinates, and the component's handle.
void ShowPopup(CvAwtPeer* popup, int32_t x, int32_t y, int32_t component, int32_t) {
    CvAwtPeer* owner = cvAwtFindPeer(component);
    platform::Window* window = owner ? cvAwtPeerWindow(*owner) : nullptr;
    if (popup && window && !window->IsDestroyed())
        cvAwtTrackMenu(*popup, *window, {x, y}, *owner);
}

}  // namespace

void cvAwtPopupMenuShowAt(CvAwtPeer& popup, CvAwtPeer& component, int32_t x, int32_t y) {
    const CvAwtWindowSurface& surface = *component.surface;
    const int32_t atX = cvAwtClampToInt(int64_t{x} + surface.originX);
    const int32_t atY = cvAwtClampToInt(int64_t{y} + surface.originY);
    cvQueueDeferredCall(
        cvNewDeferredCallArgs(&popup, ShowPopup, atX, atY, component.handle.word, 0));
    cvAwtArmHostTimer();
}

namespace {

/// Builds the platform's menu of `menu` and has `open` show it; choices go to `owner`.
template <typename Open>
void TrackWith(CvAwtPeer& menu, CvAwtPeer& owner, Open open) {
    const CvAwtMenuNode* node = cvAwtMenuNodeOf(menu);
    if (!node)
        return;
    platform::CommandTable commands;
    const platform::Menu shown =
        cvAwtPlatformMenu(*node, commands, Choose, static_cast<uint32_t>(owner.handle.word));
    open(shown, commands);
}

}  // namespace

void cvAwtTrackMenu(CvAwtPeer& menu, platform::Window& window, platform::Point at,
                    CvAwtPeer& owner) {
    TrackWith(menu, owner,
              [&](const platform::Menu& shown, const platform::CommandTable& commands) {
                  platform::TrackPopupMenu(window, at, shown, commands);
              });
}

void cvAwtTrackMenuAbove(CvAwtPeer& menu, platform::Window& window, platform::Point at,
                         CvAwtPeer& owner, const platform::Rect& keepClear) {
    TrackWith(menu, owner,
              [&](const platform::Menu& shown, const platform::CommandTable& commands) {
                  platform::TrackPopupMenuAbove(window, at, shown, commands, keepClear);
              });
}
