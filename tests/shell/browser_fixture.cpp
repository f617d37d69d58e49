/*
 * Runs the browser inside the test process and drives it through its widgets, its main frame and
 * the engine. Start creates the application and Quit takes it down; what lies between needs a
 * started one. Actions that load a page then run the event loop until the engine and the shell are
 * both idle. Dialogs are answered by a handler set up in the constructor, so those shown during
 * start-up are covered as well.
 */
#include "tests/shell/browser_fixture.h"

#include "core/browser.h"
#include "core/frame.h"
#include "core/host/entry_points.h"
#include "core/window.h"
#include "shell/app/browser_window.h"
#include "shell/app/host.h"
#include "shell/app/splash.h"
#include "shell/frame/main_frame.h"

namespace user = platform::testing;

BrowserTest::BrowserTest() {
    user::UseOffscreen({240, 320});
    user::WhenAnyDialogOpens([this](platform::Dialog& dialog) {
        if (!dynamic_cast<CStartUpDlg*>(&dialog))
            AnswerBox(dialog);
    });
}

void BrowserTest::AnswerBox(platform::Dialog& dialog) {
    std::string text = user::VisibleText(dialog);
    while (text.ends_with('\n'))
        text.pop_back();
    boxes.push_back(dialog.Text() + ": " + text);
    // The answer is used up even when no such button exists; the dialog is then cancelled, so that
    // it cannot block the test.
    const bool pressed = !answers.empty() && user::Press(answers.front());
    if (!answers.empty())
        answers.pop_front();
    if (!pressed)
        dialog.EndDialog(platform::kDialogCancel);
}

BrowserTest::~BrowserTest() {
    // Does nothing when the test has already quit.
    Quit();
}

void BrowserTest::Start(const std::vector<std::string>& arguments) {
    app.emplace();
    ASSERT_TRUE(app->InitInstance(Shell_ParseCommandLine(Shell_JoinArguments(arguments))));
    user::Settle();
}

void BrowserTest::Quit() {
    if (!app)
        return;
    app->ExitInstance();
    app.reset();
    user::Settle();
}

void BrowserTest::Type(std::string_view address) {
    auto* location = user::Find<platform::ComboBox>();
    ASSERT_NE(location, nullptr);
    location->SetFocus();
    // Emptied first, or the typed text would join the address already shown.
    location->SetText("");
    user::Type(address);
    user::PressKey(platform::Key::Enter);
    const bool hasScheme = address.find("://") != std::string_view::npos;
    ASSERT_TRUE(RunUntilShown((hasScheme ? "" : "http://") + std::string{address})) << address;
}

void BrowserTest::Open(std::string_view url) {
    StartOpening(url);
    ASSERT_TRUE(RunUntilLoaded()) << url;
}

void BrowserTest::StartOpening(std::string_view url) {
    app->mainFrame->OpenUrl(app->mainFrame->GetCurrentEngineWindow(), url);
}

bool BrowserTest::RunUntilLoaded() {
    TBrowser& engine = Shell_GetEngine();
    // Every condition is needed: a window without active loads may still have messages queued in
    // the engine or a load pending in the shell.
    return user::RunUntil([&] {
        TWindow* current = app->mainFrame->GetCurrentEngineWindow();
        return current && current->activeLoads == 0 && TBrowser_GetHostMsgCount(engine) == 0 &&
               TBrowser_GetWindowLoadState(engine, current).isFinished() &&
               !Shell_GetBrowserHost().loading;
    });
}

bool BrowserTest::RunUntilShown(std::string_view url) {
    // The URL is awaited first, since the previous page also counts as loaded.
    return user::RunUntil([&] { return CurrentUrl() == url; }) && RunUntilLoaded();
}

void BrowserTest::Command(int id) {
    EXPECT_TRUE(app->mainFrame->commands.Run(id)) << id;
    user::Settle();
}

CBrowserWindow& BrowserTest::window() {
    return *app->mainFrame->GetCurrentWindow();
}

CPageWnd& BrowserTest::page() {
    return window().page;
}

std::string BrowserTest::CurrentUrl() {
    const ScopedAtom url = TWindow_GetUrl(Shell_GetEngine(), window().engineWindow);
    return url ? std::string{TAtom_View(url)} : "";
}

std::string BrowserTest::PageText() {
    // Replaces whatever selection the page had.
    TWindow_SelectAll(Shell_GetEngine(), window().engineWindow);
    const ScopedStr text = TWindow_CopySelection(Shell_GetEngine(), window().engineWindow, "\n");
    return text ? std::string{TStrHandle_View(text)} : "";
}

int BrowserTest::ScrollY() {
    return TFrame_GetScrollPosition(*window().engineWindow->topFrame).y;
}
