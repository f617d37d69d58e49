// A Java program's file dialogs: the chooser that the peer draws in a modal dialog, worked with
// the keys and the close box, and what FileDialog answers afterwards.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "libjava/host/vm/vm_driver.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "tests/libjava/awt/applet_program.h"
#include "tests/libjava/awt/program_on_screen.h"

namespace {

using namespace platform::testing;
using platform::Key;

/// The chooser keeps this margin inside the dialog's insets.
constexpr int32_t kMargin = 4;
/// How far inside the first row of the list, or the row of buttons at the foot, a tap goes.
constexpr int32_t kIntoRow = 2;

/// A tap just inside the dialog's border, where the chooser has nothing, gives it the keys.
void Focus(CAwtTopLevelWnd& dialog) {
    const int32_t top = cvAwtInsetsOf(dialog.decoration()).top;
    Click(dialog, {dialog.ClientSize().width / 2, top + 1});
}

void TapFirstEntry(CAwtTopLevelWnd& dialog) {
    const CvAwtInsets insets = cvAwtInsetsOf(dialog.decoration());
    Click(dialog, {insets.left + kMargin + kIntoRow, insets.top + kMargin + kIntoRow});
}

/// The action button is on the left of the foot, Cancel on the right.
void TapButton(CAwtTopLevelWnd& dialog, bool action) {
    const CvAwtInsets insets = cvAwtInsetsOf(dialog.decoration());
    const platform::Size size = dialog.ClientSize();
    const int32_t x =
        action ? insets.left + kMargin + kIntoRow : size.width - insets.right - kMargin - kIntoRow;
    Click(dialog, {x, size.height - insets.bottom - kMargin - kIntoRow});
}

struct FileDialogProgram : ::testing::Test {
    FileDialogProgram() { cvSetSliceStartHook(cvRunDeferredCalls); }
    ~FileDialogProgram() override { cvSetSliceStartHook(nullptr); }

    /// Slices until the dialog shows, then settles its painting.
    CAwtTopLevelWnd* WaitFor(const std::string& title) {
        EXPECT_TRUE(program.RunSlicesUntilPrinted("showing " + title)) << program.output();
        for (int i = 0; i < 50 && !Shown(title); i++) {
            Settle();
            (void)cvRunVmSlice();
        }
        for (int i = 0; i < 10; i++) {
            Settle();
            (void)cvRunVmSlice();
        }
        return Shown(title);
    }

    AppletProgram program{"FileDialogs", "0"};
};

TEST_F(FileDialogProgram, ChoosesAFileTypesANameOrCancelsAndShowReturnsTheAnswer) {
    ASSERT_TRUE(program.booted());
    CAwtTopLevelWnd* load = WaitFor("Load");
    ASSERT_NE(load, nullptr) << program.output();
    ASSERT_TRUE(platform::Screen().Grab().SavePng(::testing::TempDir() + "file_dialog.png"));
    // The entries: the parent, the folder, then the files in order.
    Focus(*load);
    for (int i = 0; i < 4; i++)
        PressKey(Key::Down);
    PressKey(Key::Enter);
    ASSERT_TRUE(program.RunSlicesUntilPrinted("Load \\My Documents\\Picks\\ b.txt"))
        << program.output();

    CAwtTopLevelWnd* save = WaitFor("Save");
    ASSERT_NE(save, nullptr) << program.output();
    Focus(*save);
    // Characters without a key of their own reach Java at once, as typed. The first entry is the
    // parent folder, which the file is then saved in.
    Type("\u65e5\u672c");
    TapFirstEntry(*save);
    TapButton(*save, true);
    ASSERT_TRUE(program.RunSlicesUntilPrinted("Save \\My Documents\\ draft\\u65e5\\u672c"))
        << program.output();

    CAwtTopLevelWnd* closed = WaitFor("Closed");
    ASSERT_NE(closed, nullptr) << program.output();
    const platform::Rect close = closed->CloseBox();
    Click(*closed, {close.x + close.width / 2, close.y + close.height / 2});
    ASSERT_TRUE(program.RunSlicesUntilPrinted("Closed \\My Documents\\Picks null"))
        << program.output();
}

}  // namespace
