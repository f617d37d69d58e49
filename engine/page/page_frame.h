// What page reaches of a frame, its window and its document without knowing their records: the
// frame keeps one of these, filled as the frame is made, and lends it through
// TPageFrameCalls::page. The frame and its document stay opaque here; page hands them back to the
// calls that the engine lends (page/frame_calls.h) and to dom.
#pragma once

#include "base/status.h"
#include "style/window_switches.h"

struct TCssDeclStore;
struct TDocDom;
struct TDocImages;
struct TDocTypeHandler;
struct TDocument;
struct TDomDocument;
struct TFrame;
struct TMarkupModule;
struct TMimeTypes;
struct TParseJobList;
struct TResourceManager;
struct TUrlSchemeTable;
struct TView;
struct TWmlWindowState;

/// The settings that page reads. In the engine, which copies each in as it changes.
struct TPageOptions {
    /// The time of one slice of the parser, and of the tree builder.
    Millis parserSlice = 0;
    Millis builderSlice = 0;
    /// Japanese text shows its full-width forms in half width.
    bool halfWidth = false;
    /// The builder goes on past an image whose size is not yet known, and the page is laid out
    /// again once it is.
    bool incrementalReflow = false;
    /// A FORM between the parts of a table gets boxes, as one elsewhere does.
    bool formsInTableStructure = false;
    /// The rows of a select, single and multiple, where SIZE gives none; and the rows and columns
    /// of a text area where ROWS and COLS give none.
    int selectRows = 0;
    int multipleSelectRows = 0;
    int textAreaRows = 0;
    int textAreaColumns = 0;
};

/// Owned by the frame; every pointer lives as long as the frame.
struct TPageFrame {
    TFrame* frame = nullptr;
    TView* view = nullptr;
    TDocument* document = nullptr;
    /// The parts of the document that dom, style and layout keep.
    TDocDom* dom = nullptr;
    TDomDocument* domDocument = nullptr;
    TCssDeclStore* declarations = nullptr;
    TDocImages* images = nullptr;
    TParseJobList* parseJobs = nullptr;
    TDocTypeHandler* docHandler = nullptr;
    /// The frame's window's switches and WML variables.
    const ViewSwitches* viewSwitches = nullptr;
    const ContentSwitches* contentSwitches = nullptr;
    TWmlWindowState* wml = nullptr;

    // The engine's.
    const TPageOptions* options = nullptr;
    const TMarkupModule* markup = nullptr;
    const TMimeTypes* mimeTypes = nullptr;
    TUrlSchemeTable* schemes = nullptr;
    TResourceManager* resources = nullptr;
};
