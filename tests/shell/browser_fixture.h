// The whole browser on the offscreen platform, in an empty device root, before a loopback server.
//
//     Start();
//     server.Serve("/a.html", HttpReply::Ok("<a href=b.html>b</a>"));
//     Open(server.Url("/a.html"));
//     EXPECT_EQ(CurrentUrl(), server.Url("/a.html"));
//
// Every message box and dialog that the browser shows is noted in `boxes` as its caption, a colon
// and its visible text; it is answered with the next of `answers`, or else cancelled.
#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "shell/app/app.h"
#include "shell/app/command_line.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_device.h"

class CBrowserWindow;
class CPageWnd;

class BrowserTest : public ::testing::Test {
protected:
    BrowserTest();
    ~BrowserTest() override;

    /// As the program starts with these arguments. Fails the test when it does not start.
    void Start(const std::vector<std::string>& arguments = {});
    /// As the user closes the window.
    void Quit();

    /// Opens the address as if typed into the location bar, and waits for the page. It must not
    /// redirect.
    void Type(std::string_view address);
    void Open(std::string_view url);
    /// Only asks for it.
    void StartOpening(std::string_view url);
    /// Until the current window has loaded and no request of the engine waits.
    [[nodiscard]] bool RunUntilLoaded();
    /// Until the current window has loaded this URL.
    [[nodiscard]] bool RunUntilShown(std::string_view url);
    /// Notes the box and answers it, as every box that no test awaits.
    void AnswerBox(platform::Dialog& dialog);
    /// Also the next answer to a box: a button's text.
    void Answer(std::string button) { answers.push_back(std::move(button)); }
    /// Presses the command's button or menu item.
    void Command(int id);

    CBrowserWindow& window();
    CPageWnd& page();
    std::string CurrentUrl();
    /// The text of the current page, as the engine would copy it.
    std::string PageText();
    /// Where the page is scrolled to.
    int ScrollY();

    TempDevice device;
    HttpTestServer server;
    std::optional<CBrowserApp> app;
    std::vector<std::string> boxes;
    std::deque<std::string> answers;
};
