// The host windows of form controls, inline frames and plug-ins, as layout sizes and places them.
#include "core/frame.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/lent_calls.h"
#include "core/plugin/plugin_instance.h"
#include "core/window.h"
#include "dom/forms/form_control.h"
#include "layout/canvas/sub_window_funcs.h"

namespace {

std::optional<TSize> ControlSize(const TFormControl& control) {
    return control.widget ? std::optional{control.widgetSize} : std::nullopt;
}

void ShowControl(TFrame& frame, const TFormControl& control, const TRect& content) {
    if (!control.widget)
        return;
    TFrame_GfxMoveFormControl(frame, control.widget, control.kind, content.x, content.y);
    TFrame_GfxShowFormControl(frame, control.widget, control.kind, true);
}

TSize ResizeFrameWindow(TDocFrameWindow& window, TSize size) {
    TFrame* frame = window.frame;
    if (!frame)
        return size;
    if (window.size != size && frame->window->gfx->ResizeFrameWindow) {
        window.size = size;
        TFrame_GfxResizeFrameWindow(*frame, size.width, size.height);
    }
    return window.size;
}

void ShowFrameWindow(TDocFrameWindow& window, const TRect& content) {
    if (!window.frame)
        return;
    TFrame_GfxMoveFrameWindow(*window.frame, content.x, content.y);
    TFrame_GfxShowFrameWindow(*window.frame, true);
}

void ShowPlugin(TFrame& frame, const TPluginInstance& instance, const TRect& content) {
    THostSubWindow* window = TPluginInstance_GetHostWindow(instance);
    if (!window)
        return;
    const THostSubWindowFuncs& host = *frame.window->subWindows;
    host.MoveSubWindow(frame.hostPage, window, content.x, content.y);
    host.ShowSubWindow(frame.hostPage, window, true);
}

}  // namespace

const TNativeWindowCalls kNativeWindowCalls = {
    .controlSize = ControlSize,
    .showControl = ShowControl,
    .hideControl = [](TDocument& document,
                      TFormControl& control) { TFormControl_NotifyWidget(document, control); },
    .resizeFrameWindow = ResizeFrameWindow,
    .showFrameWindow = ShowFrameWindow,
    .hideFrameWindow = TDocument_HideFrameWindow,
    .pluginSize = TPluginInstance_GetSize,
    .resizePlugin =
        [](TPluginInstance& instance, TSize size) {
            TPluginInstance_ResizeWindow(instance, size.width, size.height);
        },
    .showPlugin = ShowPlugin,
    .hidePlugin = TPluginHost_HideObjectWindow,
};
