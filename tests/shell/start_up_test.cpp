#include "platform/registry.h"
#include "shell/app/paths.h"
#include "tests/shell/browser_fixture.h"

namespace {

using ::testing::HasSubstr;

TEST_F(BrowserTest, AFirstStartInstallsTheProgramAndShowsTheStartPage) {
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(CurrentUrl(), "file:///Program%20Files/Brimlark3/top.html");
    EXPECT_THAT(PageText(), HasSubstr("Samples"));
    for (const char* file : {"top.html", "bl3_main.htm"})
        EXPECT_TRUE(std::filesystem::exists(device.root / "Program Files/Brimlark3" / file));
    const platform::Registry& registry = app->registry;
    for (const char* name : {"WordWrap", "Kinsoku", "fSplash"})
        EXPECT_EQ(registry.GetInt("Software\\Brimlark\\BrowserPref", name), 1) << name;
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(BrowserTest, AnUnknownOptionOpensTheStartPage) {
    Start({"-x"});
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(CurrentUrl(), "file:///Program%20Files/Brimlark3/top.html");
}

}  // namespace
