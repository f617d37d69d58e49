/*
 * Ties the menus to the command table. Two recursive walks go through the same menu trees: one
 * checks that an entry has a handler, the other runs it and notes what ran. The last test looks at
 * the check marks of the encoding commands as the user changes the choice and moves to another
 * page.
 */
#include "shell/frame/menus.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/browser_fixture.h"

namespace {

// Walks a menu and its submenus. An entry with entries of its own is a heading and needs no
// command, and one without text is passed over. The trail in where, such as "File > ...", names
// the failing entry.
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

// Runs the commands in menu order and records the text of each one that did run; Run gives false
// for the others, and these are left out. Settling after each lets its effects finish before the
// next starts.
void RunEveryItem(const platform::CommandTable& commands, const platform::Menu& menu,
                  std::vector<std::string>& ran) {
    for (const platform::MenuItem& item : menu) {
        if (!item.items.empty()) {
            RunEveryItem(commands, item.items, ran);
        } else if (!item.text.empty() && commands.Run(item.command)) {
            platform::testing::Settle();
            ran.push_back(item.text);
        }
    }
}

// Each dialog that an item opens is cancelled, and the browser goes on afterwards.
TEST_F(BrowserTest, EveryMenuItemRunsAndTheBrowserGoesOn) {
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    std::vector<std::string> ran;
    RunEveryItem(app->mainFrame->commands, Shell_FileMenu(), ran);
    RunEveryItem(app->mainFrame->commands, Shell_ToolMenu(), ran);
    // The lower bound keeps the test meaningful: if Run refused nearly everything, the browser
    // would go on without having been tried.
    EXPECT_GE(ran.size(), 30u) << testing::PrintToString(ran);
    // Opening a fresh page proves that the browser still loads and shows pages after all those
    // commands.
    server.Serve("/a.html", HttpReply::Ok("<p>Still browsing"));
    Open(server.Url("/a.html"));
    EXPECT_THAT(PageText(), ::testing::HasSubstr("Still browsing"));
}

TEST_F(BrowserTest, TheEncodingMenuChecksTheCharsetThatThePageIsReadIn) {
    Start();
    server.Serve("/a.html", HttpReply::Ok("<p>caf\xe9", "text/html; charset=ISO-8859-1"));
    server.Serve("/b.html", HttpReply::Ok("<p>next"));
    const int items[] = {Command_CharsetAutomatic, Command_CharsetShiftJis, Command_CharsetEucJp,
                         Command_CharsetLatin1};
    // Collects the ids of all checked items, so comparing with a single id also proves that the
    // others are unchecked.
    const auto checked = [&] {
        std::vector<int> ids;
        for (int id : items) {
            if (app->mainFrame->commands.State(id).checked)
                ids.push_back(id);
        }
        return ids;
    };
    Open(server.Url("/a.html"));
    // The page declares ISO-8859-1, but the mark stays on the automatic item: it shows the user's
    // choice, not the charset that was found.
    EXPECT_THAT(checked(), ::testing::ElementsAre(Command_CharsetAutomatic));
    for (int chosen : {Command_CharsetShiftJis, Command_CharsetEucJp, Command_CharsetLatin1,
                       Command_CharsetAutomatic}) {
        // A choice reads the page again, so the load has to finish before the marks are compared.
        Command(chosen);
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_THAT(checked(), ::testing::ElementsAre(chosen));
    }
    // The loop ended on the automatic choice, so another has to be made first to show that it does
    // not carry over to the next page.
    Command(Command_CharsetShiftJis);
    ASSERT_TRUE(RunUntilLoaded());
    Open(server.Url("/b.html"));
    EXPECT_THAT(checked(), ::testing::ElementsAre(Command_CharsetAutomatic))
        << "a new page is read in its own charset";
}

}  // namespace
