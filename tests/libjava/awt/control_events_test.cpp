// A Java program with one control of each kind in an applet frame: what its listeners hear when
// the user works the platform's controls, and the state each event leaves.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/controls/control_wnds.h"
#include "platform/lists.h"
#include "platform/testing.h"
#include "tests/libjava/awt/applet_program.h"

namespace {

using namespace platform::testing;

TEST(ControlEvents, EachControlsListenersHearTheUsersTapsOnce) {
    AppletProgram program{"ControlEvents", "7"};
    ASSERT_TRUE(program.booted());
    ASSERT_TRUE(program.RunSlicesUntilPrinted("ready")) << program.output();

    auto* go = Find<platform::Button>("Go");
    auto* sound = Find<platform::CheckBox>("Sound");
    auto* high = Find<platform::CheckBox>("High");
    auto* colour = Find<platform::ComboBox>();
    auto* list = Find<platform::ListBox>();
    auto* bar = Find<CAwtScrollBarWnd>();
    ASSERT_TRUE(go && sound && high && colour && list && bar) << program.output();

    const std::string heard[] = {
        "action Go",
        "item Sound true sound true low true high false",
        "item High true sound true low false high true",
        "item red true sound true low false high true",
        "item 1 true sound true low false high true",
        "action two",
        "adjustment 1 15 15",
    };
    Click(*go);
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[0])) << program.output();
    Click(*sound);
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[1])) << program.output();
    EXPECT_TRUE(sound->IsChecked());
    Click(*high);
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[2])) << program.output();
    EXPECT_TRUE(high->IsChecked());
    EXPECT_FALSE(Find<platform::CheckBox>("Low")->IsChecked());
    // The box of the group that is on already stays on, and says nothing.
    Click(*high);
    Choose(*colour, 0);
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[3])) << program.output();
    ClickItem(*list, 1);
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[4])) << program.output();
    list->onActivate(1);
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[5])) << program.output();
    bar->OnScroll(platform::ScrollCode::LineDown, 0);
    ASSERT_TRUE(program.RunSlicesUntilPrinted("done")) << program.output();
    std::string expected = "ready\n";
    for (const std::string& line : heard)
        expected += line + "\n";
    EXPECT_EQ(program.output(), expected + "done\n");
    EXPECT_EQ(bar->Position(), 15);
}

}  // namespace
