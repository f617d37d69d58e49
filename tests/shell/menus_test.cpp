#include "shell/frame/menus.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/browser_fixture.h"

namespace {

void ExpectEveryItemRuns(const platform::CommandTable& commands, const platform::Menu& menu,
                         const std::string& where) {
    for (const platform::MenuItem& item : menu) {
        if (!item.items.empty()) {
            ExpectEveryItemRuns(commands, item.items, where + " > " + item.text);
        } else if (!item.text.empty()) {
            EXPECT_TRUE(commands.Has(item.command)) << where << " > " << item.text;
        }
    }
}

TEST_F(BrowserTest, EveryMenuItemHasACommandBehindIt) {
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    const platform::CommandTable& commands = app->mainFrame->commands;
    ExpectEveryItemRuns(commands, Shell_FileMenu(), "File");
    ExpectEveryItemRuns(commands, Shell_ToolMenu(), "Tool");
    ExpectEveryItemRuns(commands, Shell_PageContextMenu(), "context menu");
}

}  // namespace
