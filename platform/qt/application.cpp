/*
 * Ties the program to Qt: it owns the QApplication and the single window that stands for the
 * handheld's screen, and runs the event loop. Application's constructor must come first, since it
 * creates QApplication, then the window that Screen() hands out through a file-level pointer.
 * Closing that window or, on a desktop display, sending SIGTERM or SIGINT leads to Quit(), which
 * takes down popups and dialogs and ends the loop in RunEventLoop(). Posted functions and timers
 * are delivered by the event loop too.
 */
#include "platform/application.h"

#include <fcntl.h>

#include <algorithm>

#include <QApplication>
#include <QBasicTimer>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QScreen>
#include <QSocketNotifier>
#include <QThreadPool>
#include <csignal>

#include "platform/descriptor.h"
#include "platform/dialog.h"
#include "platform/qt/font_configuration.h"
#include "platform/qt/look.h"
#include "platform/qt/native_window.h"

namespace platform {
namespace {

constexpr QSize kDefaultScreen{480, 640};
constexpr QSize kSmallestScreen{120, 120};
constexpr QSize kLargestScreen{8192, 8192};

Window* screen = nullptr;
QEventLoop* mainLoop = nullptr;
// Set by Quit() even when no loop runs, so that the next RunEventLoop() returns at once.
bool quitting = false;
// The write end of TerminationWatch's pipe, or -1. It lies at file level because a signal handler
// is passed no context.
int signalPipe = -1;

class ScreenWidget : public QWidget {
    void closeEvent(QCloseEvent* event) override {
        // An accepted close would hide the screen at once; ignoring it leaves the window to
        // Application's destructor.
        event->ignore();
        Quit();
    }
};

// "800x600" gives 800 by 600. An unset variable, "800" or "axb" leaves a side at 0, so the default
// is taken; "10000x600" is cut to 8192 by 600.
QSize InitialScreenSize() {
    const QStringList sides = qEnvironmentVariable("BRIMLARK_SCREEN").split('x');
    const QSize size{sides.value(0).toInt(), sides.value(1).toInt()};
    return size.isEmpty() ? kDefaultScreen : size.boundedTo(kLargestScreen);
}

class ScreenWindow : public Window {
public:
    ScreenWindow() : Window{nullptr, MakeNative<ScreenWidget>()} {
        // Frames and dialogs all lie in the one cell.
        auto* layout = new QGridLayout{native().widget};
        layout->setContentsMargins({});
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        // Set before the resize, which Qt holds to the minimum: "50x50" opens at 120 by 120.
        native().widget->setMinimumSize(kSmallestScreen);
        native().widget->resize(InitialScreenSize());
    }
};

/// The platform places menus, lists that drop down and the stock dialogs on the whole desktop; they
/// are kept on the screen that the program shows, as a handheld's own screen would keep them.
class ScreenKeeper : public QObject {
    // The window system may place a window again once it is shown.
    bool eventFilter(QObject* object, QEvent* event) override {
        // The filter is installed on the application and sees the events of all its objects, so
        // the type is tested before the cast.
        const QEvent::Type type = event->type();
        auto* widget = type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize
                           ? qobject_cast<QWidget*>(object)
                           : nullptr;
        if (widget && widget->isWindow() && widget->isVisible() && screen &&
            widget != screen->native().widget)
            KeepInside(*widget, screen->native().widget->geometry());
        return false;
    }

    /// The window's frame, where it has one, is kept inside too.
    static void KeepInside(QWidget& widget, const QRect& area) {
        const QRect frame = widget.frameGeometry();
        const QRect client = widget.geometry();
        const QMargins margins{client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom()};
        // The frame shrinks to the area, but not below the widget's minimum size plus its frame.
        const QSize size =
            frame.size().boundedTo(area.size()).expandedTo(widget.minimumSize().grownBy(margins));
        // Pulls the far edge in first and the near edge last, so a window too large for the room
        // lines up with its start. With start 100 and room 480, a length of 200 at 400 moves to
        // 380; a length of 600 goes to 100.
        const auto place = [](int at, int length, int start, int room) {
            return std::max(start, std::min(at, start + room - length));
        };
        const QRect bounds = QRect{place(frame.x(), size.width(), area.x(), area.width()),
                                   place(frame.y(), size.height(), area.y(), area.height()),
                                   size.width(), size.height()}
                                 .marginsRemoved(margins);
        // Setting the geometry raises events that come back through this filter; the comparison
        // ends that once the window fits.
        if (bounds != client)
            widget.setGeometry(bounds);
    }
};

// Without a display Qt would print several lines and abort.
void ReportMissingDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg)
        return;
    std::fputs("brimlark: cannot open a display (is DISPLAY set?)\n", stderr);
    // Leaves before Qt can abort, and runs no destructors while QApplication is half built.
    std::_Exit(EXIT_FAILURE);
}

// The offscreen display warns about each thing that it has no need to do.
void DropOffscreenWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

// Does only what a signal handler may: one byte wakes the notifier, and the real work happens in
// the event loop. The pipe does not block, so a full one cannot stall the handler; its waiting
// bytes wake the reader anyway.
void OnTerminationSignal(int) {
    // The interrupted code may be about to read errno, which write can change.
    const int savedError = errno;
    [[maybe_unused]] const ssize_t written = write(signalPipe, "", 1);
    errno = savedError;
}

/// Turns SIGTERM and SIGINT into Quit(). The same signal again ends the process at once.
class TerminationWatch {
public:
    TerminationWatch() {
        int ends[2];
        // Without a pipe the signals keep their default action.
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        reader_ = Descriptor{ends[0]};
        writer_ = Descriptor{signalPipe = ends[1]};
        notifier_.setSocket(reader_.get());
        notifier_.setEnabled(true);
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
            reader_.ReadAll();
            Quit();
        });
        // The handlers go in last, when the pipe and its notifier are ready for an early signal.
        struct sigaction action = {};
        action.sa_handler = OnTerminationSignal;
        action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
    // Runs before the members close the pipe, so a late signal writes to -1 and fails instead of
    // reaching a reused descriptor number.
    ~TerminationWatch() { signalPipe = -1; }

private:
    Descriptor reader_;
    Descriptor writer_;
    QSocketNotifier notifier_{QSocketNotifier::Read};
};

}  // namespace

// QApplication keeps references to the argument count and array, so both are declared before it
// and outlive it. The optional members wait until it exists, as widgets and notifiers need it.
struct Application::Native {
    std::vector<const char*> arguments{"brimlark"};
    int argumentCount = 0;
    std::optional<QApplication> application;
    ScreenKeeper screenKeeper;
    std::optional<ScreenWindow> screen;
    std::optional<TerminationWatch> terminationWatch;
};

Application::Application(Display display) : native_{std::make_unique<Native>()} {
    if (display == Display::Offscreen)
        native_->arguments.insert(native_->arguments.end(), {"-platform", "offscreen"});
    // Counted before the closing null is added: 1 for the desktop, 3 for offscreen.
    native_->argumentCount = static_cast<int>(native_->arguments.size());
    native_->arguments.push_back(nullptr);

    qInstallMessageHandler(ReportMissingDisplay);
    native_->application.emplace(native_->argumentCount,
                                 const_cast<char**>(native_->arguments.data()));
    qInstallMessageHandler(DropOffscreenWarnings);
    // Qt adopts the user's locale, but the program reads and writes numbers with a point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyLook();
    native_->application->installEventFilter(&native_->screenKeeper);
    screen = &native_->screen.emplace();
    if (display == Display::Desktop)
        native_->terminationWatch.emplace();
}

Application::~Application() {
    SkipUnreadFontConfiguration();
    native_->screen.reset();
    screen = nullptr;
    // No loop will run again to carry out deleteLater(), so those deletions happen here while
    // QApplication still exists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Qt's painting fills on threads of its own pool, which would otherwise idle on past the end
    // of the program and be torn down, still running, as it exits.
    QThreadPool::globalInstance()->waitForDone();
}

Window& Screen() {
    return *screen;
}

void BringScreenToFront() {
    QWidget* widget = Screen().native().widget;
    // Clears only the minimized bit, so a maximized screen stays maximized.
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    widget->show();
    widget->raise();
    widget->activateWindow();
}

bool IsQuitting() {
    return quitting;
}

void RunEventLoop() {
    QEventLoop loop;
    mainLoop = &loop;
    if (!quitting)
        loop.exec();
    mainLoop = nullptr;
    quitting = false;
}

void Quit() {
    // Set first, so that code run by the closing dialogs already sees IsQuitting().
    quitting = true;
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
    if (QWidget* fileDialog = QApplication::activeModalWidget())
        fileDialog->hide();
    // Ends the dialogs from the top down; the loop relies on EndDialog() taking each one off the
    // top.
    while (Dialog* dialog = Dialog::Top())
        dialog->EndDialog(kDialogCancel);
    if (mainLoop)
        mainLoop->quit();
}

// Even on the main thread the function runs later, from the event loop, and not inside this call.
void Post(std::function<void()> function) {
    QMetaObject::invokeMethod(qApp, std::move(function), Qt::QueuedConnection);
}

struct Timer::Native : QObject {
    void timerEvent(QTimerEvent*) override { Notify(function); }

    QBasicTimer timer;
    std::function<void()> function;
};

Timer::Timer() : native_{std::make_unique<Native>()} {}

Timer::~Timer() = default;

// Repeats until Stop(). Starting again replaces both function and interval; a negative interval
// counts as 0.
void Timer::Start(int intervalMs, std::function<void()> function) {
    native_->function = std::move(function);
    native_->timer.start(std::max(intervalMs, 0), Qt::PreciseTimer, native_.get());
}

void Timer::Stop() {
    native_->timer.stop();
}

bool Timer::IsRunning() const {
    return native_->timer.isActive();
}

void SetClipboardText(std::string_view text) {
    QApplication::clipboard()->setText(ToQt(text));
}

std::string ClipboardText() {
    return FromQt(QApplication::clipboard()->text());
}

void Beep() {
    QApplication::beep();
}

int ScreenDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fraction is cut off; -1 means that Qt has no primary screen.
    return screen ? static_cast<int>(screen->logicalDotsPerInchX()) : -1;
}

}  // namespace platform
