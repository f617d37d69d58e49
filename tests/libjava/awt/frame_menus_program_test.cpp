// A Java program's menus on the screen: a frame's menu bar at the foot of the screen opens its
// menus, a chosen item and a check-box item reach their listeners, a disabled menu stays shut,
// a popup menu opens at its point from the next slice, and a bar taken away leaves the screen.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/menus/menu_bar_wnd.h"
#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "tests/libjava/awt/program_on_screen.h"
#include "tests/libjava/awt/program_output.h"
#include "tests/libjava/awt/settled_slices.h"
#include "tests/support/temp_device.h"

namespace {

using namespace platform::testing;

void TapCell(CAwtMenuBarWnd& bar, size_t index) {
    const platform::Rect cell = bar.Cells().at(index);
    Click(bar, {cell.x + cell.width / 2, cell.y + cell.height / 2});
}

class FrameMenusProgram : public ProgramOnScreen {};

TEST_F(FrameMenusProgram, ChoicesFromTheMenuBarAndAPopupReachTheirListeners) {
    Boot("FrameMenus");

    ASSERT_TRUE(RunSlicesUntil([] { return Printed("ready"); })) << Printed();
    Settle();
    auto* frame = dynamic_cast<CAwtFrameWnd*>(Shown("Menus"));
    ASSERT_NE(frame, nullptr);
    CAwtMenuBarWnd* bar = frame->menuBarWindow();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->Bounds(), (platform::Rect{25, 294, 179, 27}));
    ASSERT_EQ(bar->Cells().size(), 3u);
    ASSERT_TRUE(platform::Screen().Grab().SavePng(::testing::TempDir() + "frame_menus.png"));

    WhenMenuOpens("Open\tCtrl+O");
    TapCell(*bar, 0);
    ASSERT_TRUE(RunSlicesUntil([] { return Printed("action Open"); })) << Printed();
    // The menu opens upwards from its cell, clear of the strip at the screen's foot. (The
    // screen's client area may lie a border's width inside the rectangle that popups count from.)
    ASSERT_FALSE(ShownPopups().empty());
    const platform::Rect menu = ShownPopups().front();
    const int border = menu.x - (bar->Bounds().x + bar->Cells()[0].x);
    EXPECT_GE(border, 0);
    EXPECT_LE(border, 2);
    EXPECT_EQ(menu.y + menu.height, bar->Bounds().y + border);
    WhenMenuOpens("Bold");
    TapCell(*bar, 0);
    ASSERT_TRUE(RunSlicesUntil([] { return Printed("separator removed"); })) << Printed();
    // The help menu, between the others, goes alone, and so does the separator between items.
    Settle();
    EXPECT_EQ(bar->Cells().size(), 2u);
    WhenMenuOpens("Bold");
    TapCell(*bar, 0);
    ASSERT_TRUE(RunSlicesUntil([] { return Printed("item Bold deselected"); })) << Printed();
    // The disabled Edit menu does not open: the next menu that opens is the popup's.
    TapCell(*bar, 1);
    WhenMenuOpens("Zoom");
    const platform::Rect close = frame->CloseBox();
    Click(*frame, {close.x + close.width / 2, close.y + close.height / 2});
    ASSERT_TRUE(RunSlicesUntil([] { return Printed("menu bar removed"); })) << Printed();
    EXPECT_EQ(Printed(),
              "ready\n"
              "action Open\n"
              "item Bold selected\n"
              "help removed\n"
              "separator removed\n"
              "item Bold deselected\n"
              "action Zoom\n"
              "menu bar removed\n");
    // A frame whose bar was taken away leaves no strip at the screen's foot.
    Settle();
    EXPECT_FALSE(bar->IsShown());
}

}  // namespace
