// Placeholder until the menu peers arrive: no menu item exists, so none claims a command.

#include "libjava/awt/peers/neighbours/menu_commands.h"

int32_t cvAwtMenuCommand(int32_t /*commandId*/) {
    return 0;
}
