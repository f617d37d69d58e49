/*
 * Plays a user who moves between and within pages: typing addresses, following links, going back,
 * scrolling, searching, zooming, and working with windows and menus. The fixture serves a few
 * pages before it starts the browser, and each test sends keys, clicks or commands, then waits for
 * the page or lets the work settle before it looks at the result. The location bar, the list of
 * typed addresses and the current window are shared between these paths, so several tests check
 * that an action leaves them as they should be. Handlers for file dialogs and menus are set before
 * the input that opens them.
 */
#include "core/host/entry_points.h"
#include "platform/application.h"
#include "shell/app/browser_window.h"
#include "shell/app/host.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "shell/host_tables/conversion.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using platform::Key;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two hundred paragraphs make the page many times higher than the window, and the last word,
// "bottom", occurs once, so finding it has to scroll far down.
std::string LongPage() {
    std::string html = "<title>Long</title>";
    for (int line = 1; line <= 200; ++line)
        html += "<p>Line " + std::to_string(line) + "</p>";
    return html + "<p>bottom</p>";
}

struct Navigation : BrowserTest {
    Navigation() {
        server.Serve("/a.html", HttpReply::Ok("<title>A</title><a href=b.html>NEXT NEXT NEXT</a>"));
        server.Serve("/b.html", HttpReply::Ok("<title>B</title><p>Page B"));
        server.Serve("/long.html", HttpReply::Ok(LongPage()));
        Start();
        EXPECT_TRUE(RunUntilLoaded());
    }

    /// Types pages a and b, shows another, then types into a cleared location bar the start
    /// that the two typed addresses share, without its scheme. Gives the location bar.
    platform::ComboBox* TypeTheSiteAfterTwoOfItsPages() {
        // Typing records an address for later completion; Open does not, which is why the long
        // page is missing from the completions.
        Type(server.Url("/a.html"));
        Type(server.Url("/b.html"));
        Open(server.Url("/long.html"));
        auto* location = user::Find<platform::ComboBox>();
        location->SetFocus();
        location->SetText("");
        // The characters are sent as keys, since the completions are meant to follow typing and
        // not a text set from code.
        user::Type(server.Url("/").substr(std::string_view{"http://"}.size()));
        return location;
    }
};

TEST_F(Navigation, TypingFollowingALinkAndGoingBackAndForward) {
    // The location bar puts the scheme in front of what was typed without one.
    Type(server.Url("/a.html").substr(std::string_view{"http://"}.size()));
    EXPECT_EQ(CurrentUrl(), server.Url("/a.html"));
    EXPECT_EQ(app->mainFrame->GetLocationText(), server.Url("/a.html"));

    user::Click(page(), {10, 8});
    ASSERT_TRUE(RunUntilShown(server.Url("/b.html")));
    // The followed link names the page it was on, which a typed address has no reason to do.
    EXPECT_EQ(server.Requests().back().Header("Referer"), server.Url("/a.html"));

    Command(Command_Back);
    ASSERT_TRUE(RunUntilShown(server.Url("/a.html")));
    Command(Command_Forward);
    ASSERT_TRUE(RunUntilShown(server.Url("/b.html")));
    EXPECT_EQ(app->mainFrame->GetLocationText(), server.Url("/b.html"));
    // The streamed part is evaluated just on failure, so front() is not called on an empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(Navigation, AChosenFileOpensAndIsOfferedLater) {
    const std::filesystem::path file = device.Write("host/my page.html", "<p>from a file");
    user::WhenFileDialogOpens(file);
    user::PressKey(platform::KeyOf('O'), {.control = true});
    ASSERT_TRUE(
        user::RunUntil([&] { return PageText().find("from a file") != std::string::npos; }));
    // The blank in the file's name appears as %20 in the address.
    EXPECT_TRUE(CurrentUrl().ends_with("/host/my%20page.html")) << CurrentUrl();
    // A file chosen in the dialog enters the same list as typed addresses, at the front.
    EXPECT_EQ(Shell_GetBrowserHost().GetTypedUrl(0), CurrentUrl());
}

TEST_F(Navigation, TypingOffersEarlierAddressesThatBeginWithTheText) {
    TypeTheSiteAfterTwoOfItsPages();
    auto* completion = user::Find<platform::ListBox>();
    ASSERT_NE(completion, nullptr);
    ASSERT_EQ(completion->Count(), 2);
    EXPECT_EQ(completion->ItemText(0), server.Url("/b.html"));
    EXPECT_EQ(completion->ItemText(1), server.Url("/a.html"));

    user::ClickItem(*completion, 1);
    ASSERT_TRUE(RunUntilShown(server.Url("/a.html")));
    EXPECT_FALSE(completion->IsShown());
    // Choosing a completion does not count as typing: a has been opened again, but b is still the
    // most recent entry.
    EXPECT_EQ(Shell_GetBrowserHost().GetTypedUrl(0), server.Url("/b.html"));
}

TEST_F(Navigation, TheArrowsMarkACompletionAndEnterOpensIt) {
    auto* location = TypeTheSiteAfterTwoOfItsPages();
    // The location bar takes the text of the marked entry. The third step goes down from the last
    // entry and stays there instead of wrapping round, and the following Up then leads back to b.
    const struct {
        Key key;
        std::string text;
    } steps[] = {
        {Key::Down, server.Url("/b.html")}, {Key::Down, server.Url("/a.html")},
        {Key::Down, server.Url("/a.html")}, {Key::Up, server.Url("/b.html")},
        {Key::Down, server.Url("/a.html")},
    };
    for (const auto& [key, text] : steps) {
        user::PressKey(key);
        EXPECT_EQ(location->Text(), text);
    }
    user::PressKey(Key::Enter);
    ASSERT_TRUE(RunUntilShown(server.Url("/a.html")));
    EXPECT_FALSE(user::Find<platform::ListBox>());
    EXPECT_EQ(Shell_GetBrowserHost().GetTypedUrl(0), server.Url("/b.html"))
        << "a chosen completion is not recorded again";
}

TEST_F(Navigation, KeysScrollThePageToItsEndsAndByPages) {
    Open(server.Url("/long.html"));
    page().SetFocus();
    user::PressKey(Key::End);
    user::Settle();
    const int end = ScrollY();
    EXPECT_GT(end, 1000);
    user::PressKey(Key::PageUp);
    user::Settle();
    // A page up moves by less than the height of the window, so some lines stay visible for the
    // reader to keep the place.
    EXPECT_LT(ScrollY(), end);
    EXPECT_GT(ScrollY(), end - page().ClientSize().height);
    user::PressKey(Key::Home);
    user::Settle();
    EXPECT_EQ(ScrollY(), 0);
    user::PressKey(Key::PageDown);
    user::PressKey(Key::Down);
    user::Settle();
    EXPECT_GT(ScrollY(), page().ClientSize().height / 2);
}

TEST_F(Navigation, InALinkModeTheArrowsWalkTheLinksAndEnterFollowsOne) {
    server.Serve("/links.html", HttpReply::Ok("<p><a href=1.html>one</a><p><a href=2.html>two</a>"
                                              "<p><a href=3.html>three</a>"));
    server.Serve("/2.html", HttpReply::Ok("<p>second link"));
    for (const KeyMode mode : {KeyMode::SelectByJump, KeyMode::SelectByScroll}) {
        app->pref.keyMode = mode;
        Open(server.Url("/links.html"));
        page().SetFocus();
        // Three steps down mark links one, two and three, one step up goes back to two, and Enter
        // opens 2.html. Both link modes have to give the same walk.
        for (const Key key : {Key::Down, Key::Down, Key::Down, Key::Up, Key::Enter}) {
            user::PressKey(key);
            user::Settle();
        }
        EXPECT_TRUE(RunUntilShown(server.Url("/2.html"))) << static_cast<int>(mode);
    }
}

TEST_F(Navigation, WithNothingInViewTheJumpModeGoesToTheNextLinkPastFormFields) {
    // The block of 2000 pixels pushes the input field and the link out of view. If Down stopped at
    // the field, Enter would not open the link's page.
    server.Serve(
        "/far.html",
        HttpReply::Ok("<div style='height:2000px'></div><input><p><a href=2.html>two</a>"));
    server.Serve("/2.html", HttpReply::Ok("<p>second page"));
    app->pref.keyMode = KeyMode::SelectByJump;
    Open(server.Url("/far.html"));
    page().SetFocus();
    for (const Key key : {Key::Down, Key::Enter}) {
        user::PressKey(key);
        user::Settle();
    }
    EXPECT_TRUE(RunUntilShown(server.Url("/2.html")));
}

// F5 has the code of "t", and the keypad's 1 that of "a".
TEST_F(Navigation, OnlyLettersAndDigitsReachAPagesAccessKeys) {
    server.Serve("/keys.html", HttpReply::Ok("<a href=t.html accesskey=t>T</a>"));
    server.Serve("/t.html", HttpReply::Ok("<p>by key"));
    Open(server.Url("/keys.html"));
    page().SetFocus();
    user::PressKey(static_cast<Key>(static_cast<int>(Key::F1) + 4));
    // That something does not happen can be checked only for a limited time; this span would be
    // enough for the page to load if the key did reach the link.
    constexpr int kLongEnoughToLoadMs = 300;
    EXPECT_FALSE(
        user::RunUntil([&] { return CurrentUrl() == server.Url("/t.html"); }, kLongEnoughToLoadMs));
    // The real letter opens the page, which shows that the access key works and that the key
    // before it was refused for the right reason.
    user::Type("t");
    EXPECT_TRUE(RunUntilShown(server.Url("/t.html")));
}

TEST_F(Navigation, TheBarTheWheelAndADragInScrollModeMoveThePage) {
    Open(server.Url("/long.html"));
    // The arrow at the foot of the bar steps a tenth of the height.
    const platform::Rect bounds = page().Bounds();
    // Half the bar's thickness in from the right edge and 3 pixels up from the bottom lies on the
    // lower arrow.
    user::Click(page(), {bounds.width - platform::kScrollBarThickness / 2, bounds.height - 3});
    user::Settle();
    EXPECT_EQ(ScrollY(), page().ClientSize().height / 10);
    // Tracking gives a position to go to, not a distance: the page ends at 300, whatever it had
    // scrolled before.
    page().OnVScroll(platform::ScrollAction::Track, 300);
    user::Settle();
    EXPECT_EQ(ScrollY(), 300);

    user::TurnWheel(page(), {50, 50}, 2);
    user::Settle();
    EXPECT_GT(ScrollY(), 300);

    const int before = ScrollY();
    Command(Command_ScrollMode);
    user::PointerDown(page(), {50, 200});
    // The page follows the pointer. Moving from 200 up to 100 in two steps shifts it by 100 pixels
    // in total.
    user::PointerMove(page(), {50, 150});
    user::PointerMove(page(), {50, 100});
    user::PointerUp(page(), {50, 100});
    user::Settle();
    EXPECT_EQ(ScrollY(), before + 100);
    // The command is a switch, and running it a second time leaves the scroll mode again.
    Command(Command_ScrollMode);
}

TEST_F(Navigation, ATappedTabBringsItsWindowToTheFront) {
    Open(server.Url("/a.html"));
    Command(Command_NewWindow);
    ASSERT_EQ(app->mainFrame->windows.size(), 2u);
    Open(server.Url("/b.html"));
    ASSERT_EQ(app->mainFrame->GetCurrentWindow(), app->mainFrame->windows[1].get());

    // A tab carries the title of its page, here "A". Pressing it changes the current window, the
    // location bar and which of the two containers is shown.
    ASSERT_TRUE(user::Press("A"));
    EXPECT_EQ(app->mainFrame->GetCurrentWindow(), app->mainFrame->windows[0].get());
    EXPECT_EQ(app->mainFrame->GetLocationText(), server.Url("/a.html"));
    EXPECT_TRUE(app->mainFrame->windows[0]->container.IsShown());
    EXPECT_FALSE(app->mainFrame->windows[1]->container.IsShown());
}

TEST_F(Navigation, FindingSelectingAndCopyingText) {
    Open(server.Url("/long.html"));
    Command(Command_PageSearch);
    // The text goes into the search box that the command has just opened. Capitals find the
    // lower-case word on the page.
    user::Type("BOTTOM");
    Command(Command_FindNext);
    EXPECT_TRUE(TWindow_HasSelection(Shell_GetEngine(), window().engineWindow));
    EXPECT_GT(ScrollY(), 1000) << "the found word is shown";
    // The search word is remembered in its own list, spelled as it was typed.
    EXPECT_EQ(Shell_GetBrowserHost().GetSearchWordCount(), 1u);
    EXPECT_EQ(Shell_GetBrowserHost().GetSearchWord(0), "BOTTOM");

    Command(Command_CloseSearch);
    Command(Command_SelectAll);
    Command(Command_Copy);
    EXPECT_THAT(platform::ClipboardText(), HasSubstr("Line 1\n"));
    EXPECT_THAT(platform::ClipboardText(), HasSubstr("bottom"));
}

TEST_F(Navigation, EnterInTheSearchBoxFindsJapaneseInTheFormsThePageShows) {
    // Running Japanese text is shown in half-width forms, preformatted text as written.
    server.Serve("/ja.html",
                 HttpReply::Ok("<p>\u672c\u6587\u306e\u30c6\u30ad\u30b9\u30c8\uff21\uff11</p>"
                               "<pre>\u30bd\u30fc\u30b9</pre>",
                               "text/html; charset=UTF-8"));
    Open(server.Url("/ja.html"));
    Command(Command_PageSearch);
    // The location bar is the first combo box, so the search box has index 1.
    auto* box = user::Find<platform::ComboBox>({}, 1);
    ASSERT_NE(box, nullptr);
    // The page shows full-width katakana, letters and digits of running text in their narrow
    // forms, so a typed word has to match text that looks different: the full-width A and 1 select
    // "A1". The text inside pre is shown as written and is selected unchanged.
    const struct {
        const char* typed;
        const char* selected;
    } cases[] = {
        {"\u30c6\u30ad\u30b9\u30c8", "\uff83\uff77\uff7d\uff84"},
        {"\uff21\uff11", "A1"},
        {"\u30bd\u30fc\u30b9", "\u30bd\u30fc\u30b9"},
    };
    for (auto [typed, selected] : cases) {
        box->SetFocus();
        box->SetText(typed);
        user::PressKey(Key::Enter);
        // The selection is taken straight from the engine as Shift_JIS bytes, which are converted
        // before the comparison.
        const ScopedStr copied =
            TWindow_CopySelection(Shell_GetEngine(), window().engineWindow, "\n");
        ASSERT_TRUE(copied) << typed;
        EXPECT_EQ(Shell_MultiByteToWide(TStrHandle_View(copied), Charset::ShiftJis), selected);
    }
}

TEST_F(Navigation, ZoomAndTextSizeLayThePageOutAgain) {
    Open(server.Url("/long.html"));
    page().SetFocus();
    user::PressKey(Key::End);
    user::Settle();
    // The end position at full size is the measure for the zoomed page, whose end has to lie well
    // above it.
    const int full = ScrollY();
    Command(Command_Zoom50);
    // Zooming lays the page out anew, and the End key has to wait for that or it would use the old
    // height.
    ASSERT_TRUE(RunUntilLoaded());
    user::PressKey(Key::End);
    user::Settle();
    EXPECT_EQ(window().zoom, 50);
    EXPECT_LT(ScrollY(), full * 3 / 4);

    Command(Command_TextLargest);
    EXPECT_EQ(window().textSize, TextSize::Largest);
}

TEST_F(Navigation, TheContextMenuOpensALinkInASecondWindowAndNoThird) {
    Open(server.Url("/a.html"));
    user::WhenMenuOpens("Open in New Window");
    user::RightClick(page(), {10, 8});
    ASSERT_TRUE(RunUntilShown(server.Url("/b.html")));
    // A page opened in a second window still names the page that its link was on.
    EXPECT_EQ(server.Requests().back().Header("Referer"), server.Url("/a.html"));
    EXPECT_EQ(app->mainFrame->windows.size(), 2u);
    EXPECT_EQ(&window(), app->mainFrame->windows[1].get());

    // Two windows are the limit. Neither item may add a third, whether it opens an empty window or
    // a link.
    for (const char* item : {"New Window", "Open in New Window"}) {
        user::WhenMenuOpens(item);
        user::RightClick(page(), {10, 8});
        user::Settle();
        EXPECT_EQ(app->mainFrame->windows.size(), 2u) << item;
    }
    Command(Command_CloseWindow);
    // Closing the second window makes the first current again, with the page it had kept.
    ASSERT_TRUE(user::RunUntil([&] { return app->mainFrame->windows.size() == 1; }));
    EXPECT_EQ(CurrentUrl(), server.Url("/a.html"));
}

TEST_F(Navigation, TheContextMenuOpensNoLocalFileFromAWebPage) {
    const std::filesystem::path file = device.Write("host/secret.html", "<p>a local secret");
    user::WhenFileDialogOpens(file);
    // The file is first opened by the user's own choice. This shows that its text can be displayed
    // at all and gives the exact address for the link below.
    user::PressKey(platform::KeyOf('O'), {.control = true});
    ASSERT_TRUE(user::RunUntil([&] { return PageText().find("secret") != std::string::npos; }));
    const std::string fileUrl = CurrentUrl();
    server.Serve("/lure.html", HttpReply::Ok("<a href=\"" + fileUrl + "\">OPEN OPEN OPEN</a>"));
    Open(server.Url("/lure.html"));

    user::WhenMenuOpens("Open in New Window");
    user::RightClick(page(), {10, 8});
    user::Settle();
    // The second window does open, but without the file: neither its address nor its text may
    // appear there.
    EXPECT_EQ(app->mainFrame->windows.size(), 2u);
    EXPECT_NE(CurrentUrl(), fileUrl);
    EXPECT_EQ(PageText().find("secret"), std::string::npos);
}

TEST_F(Navigation, StopEndsTheLoadOfAServerThatStalls) {
    // The empty reply leaves the load hanging, so the browser stays busy until the user stops it.
    server.Serve("/stall.html", HttpReply::Raw(""));
    Open(server.Url("/long.html"));
    StartOpening(server.Url("/stall.html"));
    CMainFrame& frame = *app->mainFrame;
    // The same command refreshes an idle page and stops a busy one, so the load has to be under
    // way before it is sent.
    ASSERT_TRUE(user::RunUntil([&] { return frame.IsBusy(); }));
    // The page that is shown meanwhile still moves.
    page().SetFocus();
    user::PressKey(Key::End);
    EXPECT_TRUE(user::RunUntil([&] { return ScrollY() > 0; }));
    Command(Command_RefreshOrStop);
    EXPECT_TRUE(user::RunUntil([&] { return !frame.IsBusy(); }));
    EXPECT_TRUE(RunUntilLoaded());
    // A stopped load leaves the earlier page and its address in place, and no error is reported.
    EXPECT_EQ(CurrentUrl(), server.Url("/long.html"));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(Navigation, AfterARestartTheAddressIsOfferedAndTheCookieSentAgain) {
    // The expiry time makes the cookie outlast the session, and "path=/" makes it valid for
    // /b.html as well as for the page that set it.
    server.Serve("/cookie.html", HttpReply::Ok("<p>set", "text/html",
                                               "Set-Cookie: id=42; expires=Wed, 01 Jan 2031 "
                                               "00:00:00 GMT; path=/\r\n"));
    Type(server.Url("/cookie.html"));
    // Quitting and starting again means that the address and the cookie have to come from what was
    // stored on the device. The test server keeps running in between.
    Quit();

    Start();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_THAT(Shell_GetBrowserHost().FindTypedUrl(server.Url("/c")),
                ElementsAre(server.Url("/cookie.html")));
    Open(server.Url("/b.html"));
    EXPECT_EQ(server.Requests().back().Header("Cookie"), "id=42");
}

}  // namespace
