// What dom keeps of a frame and of its window, and reads of them. The engine's frame and window are
// each one of these, and fill in their links as they are made.
#pragma once

#include <cstdint>

#include "base/flags.h"
#include "base/strings/atom.h"
#include "base/strings/str_handle.h"
#include "markup/frame_markup.h"
#include "style/window_switches.h"

struct TBrowser;
struct TDomDocument;
struct TDomWindow;
struct TFocusItem;
struct TFrame;
struct TResourceHandle;
struct TWindow;

/// The order in which the arrow keys walk the focusable elements (Setting::FocusOrder).
enum class FocusOrder { Document, ByTop, ByBaseline };

/// Bits of Setting::InputOptions.
enum class InputOption : uint32_t {
    HoverFollowsPress = 0x1,
    NoPointer = 0x2,  ///< pointer input is ignored and the hover follows the focus
};

/// The settings that dom reads, which the engine keeps up to date for all of its windows.
struct TDomOptions {
    FocusOrder focusOrder = FocusOrder::Document;
    bool tabIndexOrder = false;  ///< TABINDEX comes before the order above
    Flags<InputOption> inputOptions;
    bool compatibleDom = false;  ///< scripts are offered document.all
    /// An access key only focuses a submit or reset button, without pressing it.
    bool accessKeyOnlyFocusesButtons = false;
};

/// The part of a frame that dom reads and writes. Its links live as long as the frame. The frames
/// that it names are handles, which `TDom_FrameOf` opens.
struct TDomFrame {
    TFrame* self = nullptr;  ///< the frame that this is part of, which dom hands to its calls
    TDomWindow* domWindow = nullptr;
    TDomDocument* domDocument = nullptr;  ///< the frame's one document

    TFrame* parent = nullptr;
    TFrame* firstChild = nullptr;
    TFrame* nextSibling = nullptr;
    TFrame* opener = nullptr;  ///< of a top frame; cleared when that frame is destroyed
    TAtom* name = nullptr;     ///< one reference

    TResourceHandle* shown = nullptr;
    TResourceHandle* pending = nullptr;
    TParseJobList parseJobs{};

    TFocusItem* focusedElement = nullptr;
    TFocusItem* previousFocusedElement = nullptr;
    TStrHandle title = nullptr;
};

/// The part of a window that dom reads and writes.
struct TDomWindow {
    TWindow* self = nullptr;  ///< the window that this is part of
    TBrowser* engine = nullptr;
    const TDomOptions* options = nullptr;  ///< the engine's
    ContentSwitches contentSwitches;

    TFrame* topFrame = nullptr;
    TFrame* hoverFrame = nullptr;
    TFrame* focusFrame = nullptr;  ///< may be null after its frame was destroyed
    TFrame* selectionFrame = nullptr;

    TStrHandle statusText = nullptr;
    TStrHandle defaultStatusText = nullptr;
};
