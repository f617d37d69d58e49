// An applet's frame of its own: a top-level frame whose components translate the handheld's
// buttons through the key bindings that the frame was made with.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/events/key_bindings.h"
#include "libjava/awt/peers/windows/canvas_wnd.h"
#include "platform/testing.h"
#include "tests/libjava/awt/applet_program.h"

namespace {

using namespace platform::testing;

/// What a canvas of the frame hears when the first application button (F1 here) is pressed.
std::string HeardOfApp1(const char* keyBinding) {
    AppletProgram program{"StandardFrameKeys", keyBinding};
    EXPECT_TRUE(program.booted());
    EXPECT_TRUE(program.RunSlicesUntilPrinted("ready")) << program.output();
    auto* canvas = Find<CAwtCanvasWnd>();
    EXPECT_NE(canvas, nullptr);
    if (!canvas)
        return program.output();
    Click(*canvas);
    PressKey(platform::Key::F1);
    (void)program.RunSlicesUntilPrinted("pressed");
    return program.output();
}

TEST(StandardFrame, TranslatesTheButtonsThroughTheBindingItWasMadeWith) {
    ASSERT_TRUE(cvParseKeyBindings("StandardFrameKeys=APP1>z"));
    EXPECT_EQ(HeardOfApp1("1"), "ready\npressed 90 122\n");
    EXPECT_EQ(HeardOfApp1("0"), "ready\npressed 32 32\n");
    cvFreeKeyBindings();
}

}  // namespace
