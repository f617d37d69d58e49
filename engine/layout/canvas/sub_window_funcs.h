// The table through which embedded objects get child windows and draw in them.
#pragma once

#include <string_view>

#include "layout/canvas/graphics_funcs.h"

struct TPluginInstance;

struct THostSubWindowRequest {
    /// The plug-in draws into a platform window by itself and wants no events from the host.
    bool plainWindow = false;
    /// Out: what the plug-in receives as its window. Its type is between plug-in and platform.
    void* nativeWindow = nullptr;
};

enum class PluginEventKind {
    KeyDown = 1,
    KeyUp = 2,
    PointerDown = 3,
    PointerUp = 4,
    PointerMove = 5,
    Paint = 7,
};

/// What a sub-window sends to its plug-in.
struct THostPluginEvent {
    PluginEventKind kind = PluginEventKind::Paint;
    int x = 0;
    int y = 0;
    int key = 0;  ///< virtual key or character
    TRect paintRect = {};
    THostDrawContext* context = nullptr;
};

struct THostSubWindowFuncs {
    const THostGraphicsFuncs* graphics = nullptr;

    /// A hidden child window, or null.
    THostSubWindow* (*CreateSubWindow)(THostPage* parent, int width, int height, TFrame*,
                                       TPluginInstance*, THostSubWindowRequest&) = nullptr;
    void (*MoveSubWindow)(THostPage* parent, THostSubWindow*, int x, int y) = nullptr;
    void (*ShowSubWindow)(THostPage* parent, THostSubWindow*, bool show) = nullptr;
    void (*ResizeSubWindow)(THostPage* parent, THostSubWindow*, int width, int height) = nullptr;
    void (*DestroySubWindow)(THostSubWindow*) = nullptr;

    /// An empty face lets the host choose one for the character set.
    THostFont* (*CreateFont)(std::string_view face, const TFontSpec&, Charset) = nullptr;
    void (*DestroyObject)(THostFont*) = nullptr;
    void (*DrawText)(THostSubWindow*, THostDrawContext*, THostFont*, std::string_view text, Charset,
                     const TRect& box, TColor) = nullptr;
    void (*FillRect)(THostSubWindow*, THostDrawContext*, const TRect&, TColor) = nullptr;
    void (*DrawBitmap)(THostSubWindow*, THostDrawContext*, TBitmap&, const TRect& destination,
                       int sourceX, int sourceY) = nullptr;
    void (*InvalidateRect)(THostSubWindow*, const TRect&) = nullptr;
    void (*UpdateWindow)(THostSubWindow*) = nullptr;

    /// A path to spool a plug-in's stream to, given back with Free; null when the host has none.
    char* (*GetTempFileName)() = nullptr;
    void (*Free)(char* name) = nullptr;
};
