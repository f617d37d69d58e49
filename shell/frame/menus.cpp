/*
 * Builds the shell's menus as plain values: nested lists of items that pair a label with a command
 * id. Each call of a builder returns a fresh tree and leaves no state behind, so a caller may
 * change its copy freely. The tool menu and the page context menu get their common tail from
 * WithDisplayItems, which appends the same display commands to whatever list it is handed.
 */
#include "shell/frame/menus.h"

#include "shell/frame/command_ids.h"

using platform::Menu;
using platform::MenuItem;

namespace {

// A default-constructed item, given neither text nor command, serves as the dividing line between
// groups.
const MenuItem kSeparator;

// The command is left at its default, since such an entry opens a list instead of running
// something.
MenuItem SubMenu(std::string text, Menu items) {
    return {.text = std::move(text), .items = std::move(items)};
}

/// The items that end both the "View" menu and the context menu.
Menu WithDisplayItems(Menu menu) {
    const Menu zoom{{"100%", Command_Zoom100},
                    {"75%", Command_Zoom75},
                    {"50%", Command_Zoom50},
                    {"25%", Command_Zoom25}};
    // The added part starts with a separator, so a caller's list must not end with one, or two
    // would stand in a row.
    menu.insert(menu.end(), {kSeparator,
                             {"Show Images", Command_ShowImages},
                             {"Enable Animations", Command_EnableAnimations},
                             kSeparator,
                             SubMenu("Zoom Out", zoom),
                             {"Wrap Content", Command_WrapContent}});
    return menu;
}

}  // namespace

Menu Shell_FileMenu() {
    return {
        {"Bookmark", Command_Bookmark},
        {"Page Memo", Command_PageMemo},
        {"History", Command_History},
        {"Misc", Command_Misc},
        kSeparator,
        {"Add Bookmark", Command_AddBookmark},
        {"Add Page Memo", Command_AddPageMemo},
        kSeparator,
        {"Start Auto-Cruise", Command_StartAutoCruise},
        {"Auto-Cruise List", Command_CruiseList},
        kSeparator,
        {"Home", Command_Home},
        kSeparator,
        {"Properties", Command_Properties},
    };
}

Menu Shell_ToolMenu() {
    const Menu bars{{"Location", Command_LocationBar},
                    kSeparator,
                    {"Page Search", Command_PageSearch},
                    kSeparator,
                    {"Auto-Cruise", Command_CruiseBar}};
    const Menu textSizes{{"Largest", Command_TextLargest},
                         {"Large", Command_TextLarge},
                         {"Medium", Command_TextMedium},
                         {"Small", Command_TextSmall},
                         {"Smallest", Command_TextSmallest}};
    // Just the head of the "View" submenu; WithDisplayItems adds the rest when the tree is put
    // together below.
    const Menu windows{{"Close Window", Command_CloseWindow}, {"New Window", Command_NewWindow}};
    const Menu charsets{{"Automatic", Command_CharsetAutomatic},
                        {"Shift_JIS", Command_CharsetShiftJis},
                        {"EUC-JP", Command_CharsetEucJp},
                        {"ISO-8859-1", Command_CharsetLatin1}};
    return {
        {"Cut", Command_Cut},
        {"Copy", Command_Copy},
        {"Paste", Command_Paste},
        {"Select All", Command_SelectAll},
        kSeparator,
        SubMenu("Tool Bars", bars),
        SubMenu("Text Size", textSizes),
        SubMenu("Encoding", charsets),
        SubMenu("View", WithDisplayItems(windows)),
        kSeparator,
        {"Browser Setting", Command_BrowserSetting},
        {"Auto-Cruise Setting", Command_CruiseSetting},
        kSeparator,
        {"About", Command_About},
    };
}

Menu Shell_PageContextMenu() {
    // The list ends with a command and not with a separator, because the shared tail brings its
    // own.
    return WithDisplayItems({
        {"Close Window", Command_CloseWindow},
        {"New Window", Command_NewWindow},
        kSeparator,
        {"Open in New Window", Command_OpenInNewWindow},
        kSeparator,
        {"Save Image", Command_SaveImage},
    });
}
