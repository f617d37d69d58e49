// The sample plug-in: a panel that shows its label and how much data it has received. A tap
// changes its colour; scripts may change its label and read its count.
#include <array>
#include <cstring>
#include <new>
#include <string>

#include "core/plugin/plugin_api.h"
#include "layout/canvas/sub_window_funcs.h"

namespace {

constexpr std::string_view kDefaultLabel = "simple plugin";
constexpr int kFontPixels = 12;
// Distance of the text from the panel's edges, measured from the outside of the border.
constexpr int kTextInset = 4;
constexpr int kBorderWidth = 1;
constexpr int kLineSpacing = 2;  ///< Between one line's text and the next.
// The panel starts with the first colour, and each tap moves on to the next.
constexpr std::array<TColor, 3> kPanelColors = {0xFFFFE0, 0xE0F0FF, 0xE0FFE0};
constexpr TColor kTextColor = 0x000080;
constexpr TColor kBorderColor = 0x808080;

const NPNetscapeFuncs* gBrowser = nullptr;

// One instance's state, reached through npp->pdata. The font is created by the host and must be
// given back to it; the window is the host's own.
struct Panel {
    std::string label{kDefaultLabel};
    size_t color = 0;
    // Sum over all streams of the instance; it is not reset when a new stream begins.
    int32_t received = 0;
    NPWindow* window = nullptr;
    THostFont* font = nullptr;
    const TPluginExtFuncs* ext = nullptr;
};

Panel& PanelOf(NPP npp) {
    return *static_cast<Panel*>(npp->pdata);
}

// Gives null when the instance has no extension table, which callers treat as having nothing to
// draw with.
const THostSubWindowFuncs* Host(NPP npp) {
    const Panel& panel = PanelOf(npp);
    return panel.ext ? panel.ext->GetHostSubWindowFuncs(npp) : nullptr;
}

THostSubWindow* WindowOf(const Panel& panel) {
    return panel.window ? static_cast<THostSubWindow*>(panel.window->window) : nullptr;
}

// Needs a window: callers check WindowOf first, because panel.window is followed here without a
// test.
TRect BoundsOf(const Panel& panel) {
    return {0, 0, static_cast<int>(panel.window->width), static_cast<int>(panel.window->height)};
}

// Only marks the panel as out of date; the drawing happens when the host sends a Paint event.
// Everything that changes what the panel shows ends with this call.
void Redraw(NPP npp) {
    const Panel& panel = PanelOf(npp);
    const THostSubWindowFuncs* host = Host(npp);
    THostSubWindow* window = WindowOf(panel);
    if (!host || !window || !host->InvalidateRect)
        return;
    host->InvalidateRect(window, BoundsOf(panel));
}

void Paint(NPP npp, const THostPluginEvent& event) {
    Panel& panel = PanelOf(npp);
    const THostSubWindowFuncs* host = Host(npp);
    THostSubWindow* window = WindowOf(panel);
    if (!host || !window || !host->FillRect)
        return;
    const TRect whole = BoundsOf(panel);
    // The border is what remains of a full fill after the inside is painted over it. A 100 by 50
    // panel gets an inner area of 98 by 48 at (1, 1).
    host->FillRect(window, event.context, whole, kBorderColor);
    host->FillRect(window, event.context,
                   {kBorderWidth, kBorderWidth, whole.width - 2 * kBorderWidth,
                    whole.height - 2 * kBorderWidth},
                   kPanelColors[panel.color]);
    // The font is made at the first paint, when the host's functions are at hand, and kept until
    // Destroy. If that fails, the panel appears without text and the next paint tries again.
    if (!panel.font && host->CreateFont)
        panel.font = host->CreateFont({}, {.size = kFontPixels}, Charset::Unknown);
    if (!panel.font || !host->DrawText)
        return;
    const std::string lines[] = {panel.label, std::to_string(panel.received) + " bytes"};
    // Each line is 12 + 2 = 14 pixels high, so the label starts at y = 4 and the byte count at y =
    // 18.
    TRect line{kTextInset, kTextInset, whole.width - 2 * kTextInset, kFontPixels + kLineSpacing};
    for (const std::string& text : lines) {
        host->DrawText(window, event.context, panel.font, text, Charset::Unknown, line, kTextColor);
        line.y += line.height;
    }
}

NPError SetLabel(NPP npp, const TPluginMethodEntry*, int32_t argc, const char* const* argv,
                 TPluginMethodResult* result) {
    // Called without arguments, it empties the label. The text is copied into the panel's string,
    // so the argument need not outlive the call.
    PanelOf(npp).label = argc > 0 ? argv[0] : "";
    Redraw(npp);
    result->type = PluginResultType::None;
    return NPERR_NO_ERROR;
}

NPError GetByteCount(NPP npp, const TPluginMethodEntry*, int32_t, const char* const*,
                     TPluginMethodResult* result) {
    result->type = PluginResultType::Integer;
    result->integer = PanelOf(npp).received;
    return NPERR_NO_ERROR;
}

// The names scripts call, each with its handler. The table has static storage, so it outlives the
// GetValue call that hands it over.
constexpr TPluginMethodEntry kMethods[] = {
    {"setLabel", SetLabel},
    {"getByteCount", GetByteCount},
};

NPError New(NPMIMEType, NPP npp, uint16_t, int16_t argc, char* argn[], char* argv[], NPSavedData*) {
    auto* panel = new (std::nothrow) Panel;
    if (!panel)
        return NPERR_OUT_OF_MEMORY_ERROR;
    // Set before anything else can fail, since every other function finds the panel through it.
    npp->pdata = panel;
    if (gBrowser->getvalue(npp, kPluginExtVariable, &panel->ext) != NPERR_NO_ERROR)
        panel->ext = nullptr;
    for (int16_t i = 0; i < argc; ++i) {
        // The comparison is case-sensitive, and if the attribute appears twice the last one wins.
        if (std::strcmp(argn[i], "label") == 0)
            panel->label = argv[i];
    }
    return NPERR_NO_ERROR;
}

NPError Destroy(NPP npp, NPSavedData**) {
    Panel* panel = &PanelOf(npp);
    const THostSubWindowFuncs* host = Host(npp);
    // The font goes back to the host before the panel is deleted, because the panel holds the only
    // pointer to it.
    if (panel->font && host && host->DestroyObject)
        host->DestroyObject(panel->font);
    delete panel;
    npp->pdata = nullptr;
    return NPERR_NO_ERROR;
}

NPError SetWindow(NPP npp, NPWindow* window) {
    PanelOf(npp).window = window;
    Redraw(npp);
    return NPERR_NO_ERROR;
}

/// Every stream is counted as it comes.
NPError NewStream(NPP, NPMIMEType, NPStream*, uint8_t, uint16_t*) {
    return NPERR_NO_ERROR;
}

int32_t Write(NPP npp, NPStream*, int32_t, int32_t length, void*) {
    // Counts the bytes without looking at them. Returning the full length reports them all as
    // consumed.
    PanelOf(npp).received += length;
    Redraw(npp);
    return length;
}

int16_t HandleEvent(NPP npp, THostPluginEvent* event) {
    switch (event->kind) {
    case PluginEventKind::Paint: Paint(npp, *event); return 1;
    case PluginEventKind::PointerDown: {
        Panel& panel = PanelOf(npp);
        // Wraps round so that the index always fits kPanelColors: 0, 1, 2, then 0 again.
        panel.color = (panel.color + 1) % kPanelColors.size();
        Redraw(npp);
        return 1;
    }
    default: return 0;
    }
}

NPError GetValue(NPP npp, int32_t variable, void*) {
    const Panel& panel = PanelOf(npp);
    // Without the extension table there is nowhere to register the methods, so the request fails
    // as an unknown variable does.
    if (variable != kPluginExtVariable || !panel.ext)
        return NPERR_GENERIC_ERROR;
    // The answer is not written to the value pointer; the methods are registered through the
    // extension table instead.
    const TPluginMethodList list{static_cast<int32_t>(std::size(kMethods)), kMethods};
    return panel.ext->SetMethodList(npp, &list);
}

}  // namespace

BRIMLARK_PLUGIN_EXPORT NPError NP_GetEntryPoints(NPPluginFuncs* funcs) {
    funcs->newp = New;
    funcs->destroy = Destroy;
    funcs->setwindow = SetWindow;
    funcs->newstream = NewStream;
    funcs->write = Write;
    funcs->event = HandleEvent;
    // Without this entry the host could not ask for the script methods.
    funcs->getvalue = GetValue;
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Initialize(const NPNetscapeFuncs* browser) {
    gBrowser = browser;
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Shutdown() {
    gBrowser = nullptr;
    return NPERR_NO_ERROR;
}
