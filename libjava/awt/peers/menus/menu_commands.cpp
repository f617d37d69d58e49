// A chosen menu item reaches Java: the command id that the window procedure hands over becomes
// CTRL_MENU_SELECT for the item's peer.

#include "libjava/awt/peers/menus/menu_commands.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/menus/menu_nodes.h"

int32_t cvAwtMenuCommand(int32_t commandId) {
    CvAwtPeer* item = cvAwtMenuCommandPeer(commandId);
    if (!item)
        return 0;
    (void)cvPostNativeEvent(
        {.target = item->handle.word, .code = CvNativeEventCode::CtrlMenuSelect}, CvCoalesce::No);
    return 1;
}
