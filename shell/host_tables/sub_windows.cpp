// The child windows of plug-ins.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/plugin/plugin_instance.h"
#include "platform/files.h"
#include "shell/app/app.h"
#include "shell/app/page_wnd.h"
#include "shell/host_tables/draw_context.h"
#include "shell/host_tables/port_tables.h"

using platform::EventKind;

namespace {

/// Left alone, it is the window of a plug-in library that draws and takes input by itself.
struct CSubWnd : platform::DrawnWindow, THostSubWindow {
    using DrawnWindow::DrawnWindow;
    // The cast is unchecked, so the window must be one that Shell_SubWinCreate made.
    // THostSubWindow is the second base, and static_cast makes the step from it to the whole
    // object.
    static CSubWnd& Of(THostSubWindow* window) { return *static_cast<CSubWnd*>(window); }
};

/// Passes its events to a plug-in that draws through the sub-window table.
class CHostChildWnd : public CSubWnd {
public:
    // The frame and the instance are only kept to address the events that Tell sends. This class
    // does not own them.
    CHostChildWnd(CPageWnd& parent, TFrame* frame, TPluginInstance* instance)
        : CSubWnd{static_cast<platform::Window&>(parent)}, frame_{frame}, instance_{instance} {}

private:
    // Events for the plug-in go through Tell, which returns true. Kinds that are not listed go to
    // the base class.
    bool OnEvent(const platform::Event& event) override {
        const auto [x, y] = event.point;
        const int key = static_cast<int>(event.key);
        switch (event.kind) {
        case EventKind::Paint: return Paint(event.area);
        case EventKind::PointerDown:
            // The focus brings later key events here, and the capture brings the pointer's release
            // even when it happens outside the window.
            SetFocus();
            SetCapture();
            return Tell({PluginEventKind::PointerDown, x, y});
        case EventKind::PointerUp:
            // Another window may have taken the capture since the press, and its capture must
            // stay.
            if (Captured() == this)
                ReleaseCapture();
            return Tell({PluginEventKind::PointerUp, x, y});
        case EventKind::PointerMove: return Tell({PluginEventKind::PointerMove, x, y});
        case EventKind::KeyDown:
            Tell({.kind = PluginEventKind::KeyDown, .key = key});
            return false;  // So that its character follows.
        // The character is sent as a second KeyDown, with the character's value in `key`. A key
        // that makes a character thus reaches the plug-in twice, first with its key code.
        case EventKind::Character:
            return Tell(
                {.kind = PluginEventKind::KeyDown, .key = static_cast<int>(event.character)});
        case EventKind::KeyUp: return Tell({.kind = PluginEventKind::KeyUp, .key = key});
        default: return CSubWnd::OnEvent(event);
        }
    }

    bool Paint(const platform::Rect& area) {
        // The context lives on the stack, so the plug-in can draw with it only during this call.
        // The clip is set before the event goes out, which keeps the drawing inside the area to be
        // painted.
        CDrawContext context{*this};
        context.SetClip(area);
        return Tell(
            {.kind = PluginEventKind::Paint, .paintRect = ToEngine(area), .context = &context});
    }

    // Returns true whatever the plug-in makes of the event, so a caller learns nothing about the
    // plug-in's answer.
    bool Tell(THostPluginEvent event) {
        TFrame_SendControlEvent(Shell_GetEngine(), frame_, instance_, event);
        return true;
    }

    TFrame* frame_;
    TPluginInstance* instance_;
};

// The caller owns the new window and gives it back through Shell_SubWinDestroy. `frame` and
// `instance` are used only when the window is not a plain one.
THostSubWindow* Shell_SubWinCreate(THostPage* parent, int width, int height, TFrame* frame,
                                   TPluginInstance* instance, THostSubWindowRequest& request) {
    CPageWnd& page = CPageWnd::Of(parent);
    CSubWnd* window = request.plainWindow ? new CSubWnd{static_cast<platform::Window&>(page)}
                                          : new CHostChildWnd{page, frame, instance};
    // The window stays hidden until ShowSubWindow, so it does not appear before it has its size
    // and place.
    window->Show(false);
    window->Resize({width, height});
    // The two branches hand out different bases of the same object. Code that reads `nativeWindow`
    // must take it for the base that belongs to the kind of window it asked for.
    if (request.plainWindow)
        request.nativeWindow = static_cast<platform::DrawnWindow*>(window);
    else
        request.nativeWindow = static_cast<THostSubWindow*>(window);
    return window;
}

void Shell_SubWinMove(THostPage*, THostSubWindow* window, int x, int y) {
    CSubWnd::Of(window).Move({x, y});
}

void Shell_SubWinShow(THostPage*, THostSubWindow* window, bool show) {
    CSubWnd::Of(window).Show(show);
}

void Shell_SubWinResize(THostPage*, THostSubWindow* window, int width, int height) {
    CSubWnd::Of(window).Resize({width, height});
}

// The cast leads back to the whole object before it is deleted. A null window stays null through
// the cast, and deleting it does nothing.
void Shell_SubWinDestroy(THostSubWindow* window) {
    delete static_cast<CSubWnd*>(window);
}

void Shell_SubWinFillRect(THostSubWindow*, THostDrawContext* context, const TRect& rect,
                          TColor color) {
    CDrawContext::Of(context).Fill(ToPlatform(rect), color);
}

/// A file name for a plug-in's stream that no other file has; null when the folder cannot be made.
char* Shell_SubWinGetTempFileName() {
    constexpr std::string_view kTempFolder = "\\Windows\\Temp\\";
    constexpr int kTries = 1000;
    // The count goes on from call to call, so names handed out earlier are not tried again until
    // it wraps: after "plugin0.tmp" the next call starts with "plugin1.tmp".
    static unsigned next = 0;
    if (!platform::CreateFolder(kTempFolder))
        return nullptr;
    for (int i = 0; i < kTries; ++i) {
        const std::string name =
            std::string{kTempFolder} + "plugin" + std::to_string(next++) + ".tmp";
        // The file itself is not created here. strdup allocates the name with malloc, so it must
        // go back through the table's `Free`, which calls std::free, and not through delete.
        if (!platform::FileExists(name))
            return strdup(name.c_str());
    }
    // All the names tried were taken, so callers must expect null here too.
    return nullptr;
}

}  // namespace

void Shell_FillSubWindowSlots(THostSubWindowFuncs& subWindows) {
    subWindows.CreateSubWindow = Shell_SubWinCreate;
    subWindows.MoveSubWindow = Shell_SubWinMove;
    subWindows.ShowSubWindow = Shell_SubWinShow;
    subWindows.ResizeSubWindow = Shell_SubWinResize;
    subWindows.DestroySubWindow = Shell_SubWinDestroy;
    subWindows.FillRect = Shell_SubWinFillRect;
    subWindows.InvalidateRect = [](THostSubWindow* window, const TRect& rect) {
        CSubWnd::Of(window).Invalidate(ToPlatform(rect));
    };
    subWindows.UpdateWindow = [](THostSubWindow* window) { CSubWnd::Of(window).Update(); };
    subWindows.GetTempFileName = Shell_SubWinGetTempFileName;
    subWindows.Free = [](char* name) { std::free(name); };
}
