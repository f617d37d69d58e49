// A Java program's modal dialogs on the screen: Dialog.show blocks its caller until the dialog
// ends, from the main thread and from the event thread, while the browser's window is disabled
// and the virtual machine's slices go on as usual.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/testing.h"
#include "tests/libjava/awt/program_on_screen.h"
#include "tests/libjava/awt/program_output.h"
#include "tests/libjava/awt/settled_slices.h"
#include "tests/support/temp_device.h"

namespace {

using namespace platform::testing;

void TapCloseBox(CAwtTopLevelWnd& window) {
    const platform::Rect close = window.CloseBox();
    Click(window, {close.x + close.width / 2, close.y + close.height / 2});
}

class ModalDialogProgram : public ProgramOnScreen {};

TEST_F(ModalDialogProgram, ShowBlocksUntilTheDialogEndsAndTheBrowserIsFreedAfterwards) {
    Boot("ModalDialogs");

    ASSERT_TRUE(RunSlicesUntil([] { return Shown("First") != nullptr; })) << Printed();
    EXPECT_FALSE(browser->IsEnabled());
    ASSERT_NE(Shown("Owner"), nullptr);
    EXPECT_FALSE(Shown("Owner")->IsEnabled());
    TapCloseBox(*Shown("First"));
    ASSERT_TRUE(RunSlicesUntil([] { return Printed("first returned"); })) << Printed();
    EXPECT_TRUE(browser->IsEnabled());

    TapCloseBox(*Shown("Owner"));
    ASSERT_TRUE(RunSlicesUntil([] { return Shown("Second") != nullptr; })) << Printed();
    EXPECT_FALSE(browser->IsEnabled());
    TapCloseBox(*Shown("Second"));
    ASSERT_TRUE(RunSlicesUntil([] { return Printed("second returned"); })) << Printed();
    EXPECT_TRUE(browser->IsEnabled());
    EXPECT_EQ(Printed(),
              "insets 3 21 3 3\n"
              "showing first\n"
              "closing first\n"
              "first returned\n"
              "showing second\n"
              "closing second\n"
              "second returned\n");
}

}  // namespace
