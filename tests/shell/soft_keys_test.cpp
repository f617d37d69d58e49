/*
 * Loads a WML deck from a local server and follows its soft keys from card to card, checking that
 * the bar with the keys appears at the bottom of the window for the deck and goes away for a plain
 * page.
 */
#include "shell/frame/button_bar.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using ::testing::HasSubstr;

// Each card has one key: the first leads to the second, whose key goes back.
constexpr std::string_view kDeck =
    "<?xml version=\"1.0\"?><wml><card id=\"one\"><do type=\"accept\" label=\"Onwards\">"
    "<go href=\"#two\"/></do><p>Card one</p></card>"
    "<card id=\"two\"><do type=\"prev\" label=\"Return\"><prev/></do><p>Card two</p></card></wml>";

TEST_F(BrowserTest, ADecksSoftKeysLieBelowThePageAndActWhenPressed) {
    server.Serve("/deck.wml", HttpReply::Ok(kDeck, "text/vnd.wap.wml"));
    server.Serve("/page.html", HttpReply::Ok("<p>plain"));
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    CButtonBar& bar = app->mainFrame->buttonBar();
    EXPECT_FALSE(bar.IsShown());

    Open(server.Url("/deck.wml"));
    ASSERT_TRUE(user::RunUntil([&] { return bar.IsShown(); }));
    EXPECT_EQ(bar.Bounds().y + bar.Bounds().height, app->mainFrame->ClientSize().height)
        << "at the bottom";
    EXPECT_THAT(PageText(), HasSubstr("Card one"));

    ASSERT_TRUE(user::Press("Onwards"));
    // Moving between cards is awaited by text, since both belong to the same document.
    ASSERT_TRUE(user::RunUntil([&] { return PageText().find("Card two") != std::string::npos; }));
    ASSERT_TRUE(user::Press("Return"));
    ASSERT_TRUE(user::RunUntil([&] { return PageText().find("Card one") != std::string::npos; }));

    Open(server.Url("/page.html"));
    EXPECT_TRUE(user::RunUntil([&] { return !bar.IsShown(); }));
}

}  // namespace
