#include "platform/edit.h"
#include "platform/lists.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

namespace user = platform::testing;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string SampleDeck() {
    std::string deck = ReadWholeFile(PROGRAM_DIR "/../../assets/samples/deck.wml");
    // Half a second in place of five, for the timer.
    const std::string timer = "<timer value=\"50\"/>";
    if (const size_t at = deck.find(timer); at != std::string::npos)
        deck.replace(at, timer.size(), "<timer value=\"5\"/>");
    return deck;
}

struct Decks : BrowserTest {
    Decks() {
        server.Serve("/samples/deck.wml", HttpReply::Ok(SampleDeck(), "text/vnd.wap.wml"));
        Start();
        EXPECT_TRUE(RunUntilLoaded());
    }
};

// The start page's deck: its soft key posts the card's fields, its timer moves on, and Back
// comes back to a card that still knows them.
TEST_F(Decks, TheSampleDeckPostsItsFieldsMovesOnByTimerAndComesBack) {
    const std::string deck = server.Url("/samples/deck.wml");
    Open(deck);
    ASSERT_THAT(PageText(), HasSubstr("A deck of three cards"));

    auto* year = user::Find<platform::Edit>({}, 1);
    ASSERT_TRUE(year && year->Text() == "2001");
    year->SetFocus();
    user::PressKey(platform::Key::End);
    user::Type("x");
    ASSERT_TRUE(user::Press("Send"));
    EXPECT_TRUE(RunUntilLoaded());
    // A value that its mask refuses keeps the card, and the shell says nothing of it.
    EXPECT_EQ(CurrentUrl(), deck);
    EXPECT_THAT(boxes, IsEmpty());

    year->SetFocus();
    user::PressKey(platform::Key::End);
    user::PressKey(platform::Key::Backspace);
    auto* colour = user::Find<platform::ComboBox>({}, 1);  // after the location bar
    ASSERT_NE(colour, nullptr);
    user::Choose(*colour, 2);
    const size_t before = server.Requests().size();
    ASSERT_TRUE(user::Press("Send"));
    ASSERT_TRUE(RunUntilShown(deck + "#greet"));
    ASSERT_GT(server.Requests().size(), before);
    EXPECT_EQ(server.Requests().back().method, "POST");
    EXPECT_EQ(server.Requests().back().body, "who=Lark&year=2001&colour=red");
    EXPECT_THAT(PageText(), HasSubstr("Hello, Lark, born in 2001, who likes red!"));

    // A card counts as loaded only once it is built, whichever task brought it.
    ASSERT_TRUE(RunUntilShown(deck + "#later"));
    EXPECT_THAT(PageText(), HasSubstr("Five seconds later, Lark."));
    ASSERT_TRUE(user::Press("Back"));
    ASSERT_TRUE(RunUntilShown(deck + "#greet"));
    EXPECT_THAT(PageText(), HasSubstr("who likes red"));
}

}  // namespace
