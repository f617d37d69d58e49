// The switches by which a window's user turns parts of its pages off or on. The window holds them
// (core/window.h); its documents read them through their frame as they style, lay out and run.
#pragma once

#include <cstdint>

#include "base/flags.h"

/// A window's scale factors (zoom, text size) are fixed-point numbers; this is 100 %.
inline constexpr int kUnitScale = 256;

struct TWindowScales {
    int zoom = kUnitScale;
    int textSize = kUnitScale;
};

enum class ViewSwitch : uint32_t {
    Zoomed = 0x1,
    TextScaled = 0x2,
    FitToWidth = 0x4,
    NoTables = 0x8,
    NoWordWrap = 0x10,
    NoJapaneseLineBreaking = 0x20,
    DisplayOff = 0x40,      ///< nothing blinks, moves or repaints after a layout
    Hidden = 0x80,          ///< documents defer their display work
    DeferDisplay = 0x100,   ///< show nothing until the visible area is filled
    ScriptCreated = 0x200,  ///< load requests become HostMsg_ElementNotify
};

enum class ContentSwitch : uint32_t {
    NoImages = 0x1,
    NoAnimation = 0x2,
    NoDefaultSheet = 0x8,
    NoUserSheet = 0x10,
    NoLinkedSheets = 0x20,
    NoImportedSheets = 0x40,
    NoStyleElements = 0x80,
    NoStyleAttributes = 0x100,
    NoScripts = 0x200,
    NoExternalScripts = 0x400,
    FocusFirstVisible = 0x1000,  ///< when no focused element is in view
};

using ViewSwitches = Flags<ViewSwitch>;
using ContentSwitches = Flags<ContentSwitch>;

inline constexpr ContentSwitches kStyleSwitches{
    ContentSwitch::NoDefaultSheet,  ContentSwitch::NoUserSheet,
    ContentSwitch::NoLinkedSheets,  ContentSwitch::NoImportedSheets,
    ContentSwitch::NoStyleElements, ContentSwitch::NoStyleAttributes};
inline constexpr ContentSwitches kScriptSwitches{ContentSwitch::NoScripts,
                                                 ContentSwitch::NoExternalScripts};
