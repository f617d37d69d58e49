/*
 * Runs dialogs, message boxes and a property sheet offscreen with simulated keys and clicks.
 * DoModal and MessageBox return only when the dialog closes, so a test hands its steps to
 * WhenDialogOpens before the blocking call and checks the results after it. A death test at the
 * end starts the application without a display.
 */
#include <gmock/gmock.h>

#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/testing.h"

namespace {

using namespace platform;
using namespace platform::testing;

struct LogInDialog : Dialog {
    LogInDialog() : Dialog{"Log in"} {
        // The controls are members and so exist before this body runs, which lets the form lay
        // them out here.
        Form{*this}.Field("User :", user).Field("PIN :", pin).Buttons({&ok, &cancel});
    }
    Edit user{*this};
    Edit pin{*this, EditStyle::Digits};
    Button ok{*this, "OK", [this] { OnOK(); }};
    Button cancel{*this, "Cancel", [this] { OnCancel(); }};
};

struct Dialogs : ::testing::Test {
    static void SetUpTestSuite() { UseOffscreen({240, 320}); }
    Dialogs() { frame.Show(); }
    FrameWindow frame{"Test"};
};

TEST_F(Dialogs, TakeTypedTextAndKeepInputFromWhatLiesBeneath) {
    bool pressedBeneath = false;
    Button beneath{frame, "Beneath", [&] { pressedBeneath = true; }};
    beneath.SetBounds({0, 0, 60, 20});
    beneath.SetFocus();

    LogInDialog dialog;
    WhenDialogOpens([&](Dialog&) {
        Type("太郎");
        Click(beneath);
        beneath.SetFocus();
        // Four controls take the focus: two fields and two buttons. Four tabs lead back to the
        // first field and the fifth to the PIN.
        for (int i = 0; i < 5; ++i)  // Once round, and on to the second field.
            PressKey(Key::Tab);
        EXPECT_EQ(Window::Focused(), Find<Edit>("PIN :"));
        // The field for digits drops the a, and the line break confirms the dialog.
        Type("1a2\n");
    });
    EXPECT_EQ(dialog.DoModal(), kDialogOk);
    EXPECT_EQ(dialog.user.Text(), "太郎");
    EXPECT_EQ(dialog.pin.Text(), "12");
    EXPECT_FALSE(pressedBeneath);
    EXPECT_EQ(Window::Focused(), &beneath);
}

TEST_F(Dialogs, TimersRunBeneathAModalLoopAndQuitUnwindsIt) {
    Timer timer;
    int ticks = 0;
    std::vector<BoxAnswer> answers;
    const auto ask = [&] { answers.push_back(MessageBox("Sure?", "", {BoxButtons::YesNo})); };
    // Nobody answers the boxes. The first is open when tick 3 posts another on top of it, and the
    // Quit of tick 6 ends both with No. The second call of the posted job comes after the quit and
    // must return No as well instead of waiting.
    timer.Start(1, [&] {
        if (++ticks == 3)
            Post(ask);
        if (ticks == 6)
            Quit();
    });
    Post([&] {
        ask();
        ask();
    });
    RunEventLoop();
    EXPECT_THAT(answers, ::testing::ElementsAre(BoxAnswer::No, BoxAnswer::No, BoxAnswer::No));
}

TEST_F(Dialogs, AMessageBoxShowsItsTextAsItStandsAndObeysItsDefault) {
    // The text looks like markup and a link but must be shown as it is. The 200 letters without a
    // space are wider than the screen of 240, so the box has to break them.
    const std::string text = "<b>R&D</b> http://example.com/" + std::string(200, 'x');
    const struct {
        Key key;
        bool secondIsDefault;
        BoxAnswer answer;
    } cases[] = {
        {Key::Enter, false, BoxAnswer::Ok},
        {Key::Enter, true, BoxAnswer::Cancel},
        {Key::Escape, false, BoxAnswer::Cancel},
    };
    for (const auto& row : cases) {
        WhenDialogOpens([&](Dialog& box) {
            EXPECT_EQ(VisibleText(box), text + "\nOK\nCancel\n");
            EXPECT_LT(box.ClientSize().width, 240);
            PressKey(row.key);
        });
        EXPECT_EQ(MessageBox(text, "Title",
                             {BoxButtons::OkCancel, BoxIcon::Question, row.secondIsDefault}),
                  row.answer);
    }
}

TEST_F(Dialogs, ASheetConfirmsOnlyThePagesThatWereShown) {
    struct Page : PropertyPage {
        using PropertyPage::PropertyPage;
        void OnInitDialog() override { log += "init "; }
        void OnOK() override { log += "ok"; }
        std::string log;
    };
    PropertySheet sheet{"Settings"};
    Page first{sheet, "One"}, second{sheet, "Two"}, third{sheet, "Three"};
    // The sheet opens on page Two, and the steps go to Three and back. Two is therefore
    // initialised once, not twice, and One not at all.
    sheet.SelectPage(1);
    WhenDialogOpens([&](Dialog&) {
        for (const char* text : {"Three", "Two", "ok"})
            EXPECT_TRUE(Press(text));
    });
    EXPECT_EQ(sheet.DoModal(), kDialogOk);
    EXPECT_EQ(first.log, "");
    EXPECT_EQ(second.log, "init ok");
    EXPECT_EQ(third.log, "init ok");
}

TEST(ApplicationDeathTest, WithoutADisplayItSaysSoInOneLine) {
    // The threadsafe style starts the test program anew for the child instead of forking a process
    // that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto start = [] {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            unsetenv(name);
        Application application;
    };
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(1), "^brimlark: cannot open a display[^\n]*\n$");
}

}  // namespace
