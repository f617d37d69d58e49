#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace platform {

class Window;

enum class Display { Desktop, Offscreen };

/// The connection to the display. One exists, before any window, font or timer, and outlives them.
/// When there is no display, the constructor says so in one line and ends the process with 1.
class Application {
public:
    explicit Application(Display display = Display::Desktop);
    ~Application();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

/// The device's screen: the one window of the desktop, which frames and dialogs fill. It is
/// 480 x 640 or BRIMLARK_SCREEN ("240x320") at first, and appears with the first of them.
Window& Screen();
void BringScreenToFront();

/// Delivers events until Quit(), which closing the screen, SIGTERM and SIGINT call too.
void RunEventLoop();
/// Cancels the open dialogs and ends RunEventLoop.
void Quit();
/// Calls the function from the event loop. Any thread may post.
void Post(std::function<void()> function);

/// Calls a function from the event loop again and again. It may be stopped, started anew or deleted
/// in that function.
class Timer {
public:
    Timer();
    ~Timer();
    void Start(int intervalMs, std::function<void()> function);
    void Stop();
    bool IsRunning() const;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

void SetClipboardText(std::string_view text);
std::string ClipboardText();
void Beep();
/// The logical resolution of the screen, in dots per inch; -1 when there is no screen.
int ScreenDotsPerInch();

}  // namespace platform
