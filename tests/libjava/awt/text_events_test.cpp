// A Java program with a text field and a text area in an applet frame: what their listeners hear
// when the user types and pastes, Japanese too, and the text that getText answers then.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libjava/awt/peers/text/edit_wnd.h"
#include "platform/testing.h"
#include "tests/libjava/awt/applet_program.h"

namespace {

using namespace platform::testing;

TEST(TextEvents, TypedAndPastedTextReachesTheListenersOnceEachAndGetTextAnswersIt) {
    AppletProgram program{"TextEvents", "6"};
    ASSERT_TRUE(program.booted());
    ASSERT_TRUE(program.RunSlicesUntilPrinted("ready")) << program.output();

    std::vector<CAwtEditWnd*> edits;
    for (int i = 0; i < 2; i++)
        edits.push_back(Find<CAwtEditWnd>("", i));
    ASSERT_TRUE(edits[0] && edits[1]) << program.output();
    CAwtEditWnd* field = edits[0]->multiLine() ? edits[1] : edits[0];
    CAwtEditWnd* area = edits[0]->multiLine() ? edits[0] : edits[1];

    const std::string heard[] = {
        "field \\u65e5 1",
        "field \\u65e5\\u672c\\u8a9e 3",
        "action \\u65e5\\u672c\\u8a9e",
        "area x 1",
        "area x\\ua 2",
        "area x\\uay 3",
    };
    field->SetFocus();
    Type("\u65e5");
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[0])) << program.output();
    platform::SetClipboardText("\u672c\u8a9e");
    field->Paste();
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[1])) << program.output();
    Type("\n");
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[2])) << program.output();
    area->SetFocus();
    for (const char* typed : {"x", "\n", "y"}) {
        Type(typed);
        Settle();
        (void)cvRunVmSlice();
    }
    ASSERT_TRUE(program.RunSlicesUntilPrinted("done")) << program.output();
    std::string expected = "ready\n";
    for (const std::string& line : heard)
        expected += line + "\n";
    EXPECT_EQ(program.output(), expected + "done\n");
}

}  // namespace
