// The questions that a page's scripts ask, posted as the script engine posts them.
#include "core/browser.h"
#include "core/host/message_queue.h"
#include "core/window.h"
#include "platform/edit.h"
#include "shell/app/browser_window.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Loads a Shift_JIS page and gives the shared dialog that page's top frame, which exists only once
// the browser has started. Texts posted for the dialog and answers read from it are therefore
// bytes in Shift_JIS, while the user's side is UTF-8.
struct ScriptDialogs : BrowserTest {
    ScriptDialogs() {
        server.Serve("/page.html", HttpReply::Ok("<p>page", "text/html; charset=Shift_JIS"));
        server.Serve("/opened.html", HttpReply::Ok("<p>opened"));
        Start();
        EXPECT_TRUE(RunUntilLoaded());
        Open(server.Url("/page.html"));
        dialog.frame = window().engineWindow->topFrame;
    }
    // A test that stops early can leave a message in the engine's queue that refers to the dialog.
    // It is dropped here, before the member is destroyed.
    ~ScriptDialogs() override { TBrowser_DropHostMsgsForDialog(Shell_GetEngine(), dialog); }

    /// Until the shell has answered.
    bool RunUntilAnswered() {
        return user::RunUntil([&] { return dialog.state != ScriptDialogState::Waiting; });
    }

    TScriptDialog dialog;
};

TEST_F(ScriptDialogs, AlertAndConfirmShowTheTextInThePagesCharsetAndTakeTheAnswer) {
    const struct {
        bool confirm;
        std::string_view button;
        bool accepted;
    } cases[] = {{false, "OK", true}, {true, "OK", true}, {true, "Cancel", false}};
    for (const auto& [confirm, button, accepted] : cases) {
        boxes.clear();
        Answer(std::string{button});
        // The round before left the dialog answered, so it is set back before it is posted again.
        dialog.state = ScriptDialogState::Idle;
        const std::string_view question = "\x93\xfa\x96\x7b?";  // "日本?" in Shift_JIS
        ASSERT_TRUE(confirm ? TBrowser_PostScriptConfirm(Shell_GetEngine(), dialog, question)
                            : TBrowser_PostScriptAlert(Shell_GetEngine(), dialog, question));
        ASSERT_TRUE(RunUntilAnswered());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_THAT(boxes[0], HasSubstr(confirm ? "JavaScript Confirm: " : "JavaScript Warning: "));
        EXPECT_THAT(boxes[0], HasSubstr("日本?"));
        // An alert has nothing to decide, so the answer is checked for a confirm only.
        if (confirm) {
            EXPECT_EQ(dialog.accepted, accepted) << button;
        }
    }
}

TEST_F(ScriptDialogs, APromptAnswersWhatWasTypedInThePagesCharset) {
    user::WhenDialogOpens([](platform::Dialog& box) {
        EXPECT_EQ(box.Text(), "JavaScript Prompt");
        auto* answer = user::Find<platform::Edit>();
        EXPECT_EQ(answer->Text(), "Lark");
        // The field opens with the default "Lark", which would otherwise stay beside what is
        // typed.
        answer->SetText("");
        user::Type("雲雀");
        user::Press("OK");
    });
    ASSERT_TRUE(TBrowser_PostScriptPrompt(Shell_GetEngine(), dialog, "Name?", "Lark"));
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_TRUE(dialog.accepted);
    // Takes the handle out of the dialog, so that the text has one owner, which releases it at the
    // end of the test.
    const ScopedStr answer{std::exchange(dialog.text, nullptr)};
    ASSERT_NE(answer.get(), nullptr);
    EXPECT_EQ(TStrHandle_View(answer), "\x89\x5f\x90\x9d");
}

// Dialog handlers are used up in the order in which they were given, so each test case lists them
// as the user meets them: prompt, warning, and after "Cancel" the prompt again.
TEST_F(ScriptDialogs, AnAnswerThatThePageCannotTakeGoesBackToTheUserUnlessLetGo) {
    const auto typeAnswer = [](std::string text) {
        // The text is copied into the handler, because this function has returned long before the
        // dialog opens.
        user::WhenDialogOpens([text](platform::Dialog&) {
            user::Find<platform::Edit>()->SetText("");
            user::Type(text);
            user::Press("OK");
        });
    };
    const auto warned = [this](const char* button) {
        Answer(button);
        // The warning needs a handler of its own in the sequence, or it would take the one meant
        // for the next prompt. AnswerBox records it among the boxes and gives the button prepared
        // above.
        user::WhenDialogOpens([this](platform::Dialog& box) { AnswerBox(box); });
    };
    // Shift_JIS has no euro sign. "Cancel" leads back to the prompt, where "5 EUR" can be encoded
    // and is accepted.
    typeAnswer("5€");
    warned("Cancel");
    typeAnswer("5 EUR");
    ASSERT_TRUE(TBrowser_PostScriptPrompt(Shell_GetEngine(), dialog, "Price?", ""));
    ASSERT_TRUE(RunUntilAnswered());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0], HasSubstr("Browser Warning: Some characters of the answer cannot be"));
    const ScopedStr corrected{std::exchange(dialog.text, nullptr)};
    EXPECT_EQ(TStrHandle_View(corrected), "5 EUR");

    boxes.clear();
    typeAnswer("5€");
    warned("OK");
    dialog.state = ScriptDialogState::Idle;
    ASSERT_TRUE(TBrowser_PostScriptPrompt(Shell_GetEngine(), dialog, "Price?", ""));
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(boxes.size(), 1u);
    const ScopedStr letGo{std::exchange(dialog.text, nullptr)};
    // "OK" lets the character go: "5€" reaches the page as "5?", with a question mark in place of
    // the euro sign.
    EXPECT_EQ(TStrHandle_View(letGo), "5?");
}

// Its scripts stop, and what they asked for already is dropped.
TEST_F(ScriptDialogs, NoMoreDialogsForThePageDropsWhatItsScriptsStillAsk) {
    // Both dialogs belong to the same frame, so the choice made in the first covers the second,
    // which is already waiting in the queue.
    TScriptDialog second{.frame = dialog.frame};
    ASSERT_TRUE(TBrowser_PostScriptAlert(Shell_GetEngine(), dialog, "first"));
    ASSERT_TRUE(TBrowser_PostScriptAlert(Shell_GetEngine(), second, "second"));
    // Handles one dialog only. Had the second alert been shown, it would be among the boxes, which
    // must stay empty.
    user::WhenDialogOpens([](platform::Dialog&) {
        user::Press("Don't show dialogs for this page");
        user::Press("OK");
    });
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_TRUE(user::RunUntil([&] { return second.state != ScriptDialogState::Waiting; }));
    EXPECT_EQ(second.state, ScriptDialogState::Dropped);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(ScriptDialogs, AWindowOpensOnlyWhenTheUserAgrees) {
    for (const std::string_view button : {"Cancel", "OK"}) {
        Answer(std::string{button});
        TBrowser& engine = Shell_GetEngine();
        const ScopedAtom url{TAtom_Intern(server.Url("/opened.html"))};
        ScopedRequest request;
        ASSERT_EQ(TResourceRequest_Init(request, ResourceFlag::Link, HttpMethod::Get, url.get(),
                                        nullptr, engine.resources),
                  Status::Ok);
        ASSERT_TRUE(TBrowser_PostOpenWindow(engine, *dialog.frame, nullptr, nullptr,
                                            WindowOrigin::Script, &request, nullptr));
        // An open request has no dialog state to watch, so the wait is for the engine's queue of
        // messages to the shell to run empty.
        ASSERT_TRUE(
            user::RunUntil([&] { return TBrowser_GetHostMsgCount(Shell_GetEngine()) == 0; }));
        user::Settle();
    }
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("Open window?"), HasSubstr("Open window?")));
    // The user was asked both times, but only "OK" opened a window: the one from the start and one
    // more make two.
    ASSERT_EQ(app->mainFrame->windows.size(), 2u);
    EXPECT_TRUE(RunUntilShown(server.Url("/opened.html")));
}

}  // namespace
