// What dom asks of the frame and the window above it: the host's form controls, cursor, soft keys
// and repaints, and the window's one focus. The engine lends these calls as it starts, before it
// opens a document.
#pragma once

#include <string_view>

#include "base/charset/charset.h"
#include "base/geometry/rect.h"
#include "layout/canvas/control_request.h"
#include "layout/canvas/graphics_funcs.h"
#include "layout/canvas/handles.h"
#include "net/url.h"

struct TDomDocument;
struct TElementBox;
struct TFocusItem;
struct TFrame;
struct TResourceHandle;
struct TResourceManager;
struct TResourceRequest;
struct TScriptSlot;
struct TUnloadAction;
struct TView;
struct TWindow;

struct TDomFrameCalls {
    /// The character set of the document's text and attribute values.
    Charset (*documentCharset)(const TDomDocument&);
    /// Null when this document may run no scripts, or `create` could not make its environment.
    TScriptSlot* (*scriptSlot)(TDomDocument&, bool create);

    // What the frame shows and loads.
    /// The shown URL without its fragment and without a new reference; null when nothing is shown.
    TUrl (*url)(const TFrame&);
    /// The resource that is being loaded to replace the shown one; null when none is.
    const TResourceHandle* (*pendingLoad)(const TFrame&);
    TResourceManager& (*resources)(const TFrame&);
    /// The frame that a link in `frame` with this TARGET loads into; null asks for a new window.
    TFrame* (*findTargetFrame)(TFrame& frame, TAtom* name);
    /// Asks for a load into the frame; false when it was refused or memory ran out.
    bool (*requestLoad)(TFrame& target, TFrame* opener, TResourceRequest& request);
    /// Asks the host for a new window, named `name`, that a link opens.
    bool (*requestLinkInNewWindow)(TFrame& opener, TAtom* name, TResourceRequest& request);

    /// The host's widget of a form control; the request's page and window are filled in.
    THostControl* (*createControl)(TFrame&, THostControlCreateRequest, TSize& size);
    bool (*setControlValue)(TFrame&, THostControl*, const THostControlRequest&);
    bool (*getControlValue)(TFrame&, THostControl*, THostControlRequest&);
    bool (*addSelectOption)(TFrame&, THostControl*, const THostControlCreateRequest&);
    bool (*removeSelectOption)(TFrame&, THostControl*, int index);
    void (*showControl)(TFrame&, THostControl*, FormControlKind, bool show);
    void (*destroyControl)(TFrame&, THostControl*, FormControlKind);
    /// Gives the host's keyboard focus to the widget, or with null to the page.
    void (*setControlFocus)(TFrame&, THostControl*);
    /// The host's label of a button that has none of its own; empty when it has none.
    std::string_view (*controlLabel)(const TFrame&, FormControlKind, Charset);

    void (*repaint)(TFrame&);
    /// Scrolls the frame's view, keeping it within the content.
    void (*scrollViewTo)(TView&, int x, int y);
    /// `linkUrl` is shown with the link cursor; it may be empty.
    void (*setCursor)(TFrame&, CursorShape, std::string_view linkUrl);
    bool (*setSoftkey)(TFrame&, std::string_view label, Charset, TElementBox* action);
    void (*removeSoftkey)(TFrame&, TElementBox* action);

    // What stops a form from being sent, told to the user.
    void (*reportUnreadableFile)(TFrame&);
    void (*reportRequiredInputEmpty)(TFrame&);
    /// Text refused by the field's input mask, shown with the mask.
    void (*reportRefusedText)(TFrame&, std::string_view mask, std::string_view text);

    /// Stops the loads of the frame and of the frames inside it.
    void (*cancelLoads)(TFrame&);
    /// Queues "unload" in the documents of the subtree; when the last has handled it, the root is
    /// ready to be replaced and `action` is done. False, with the root ready, when there is none.
    bool (*unloadTree)(TFrame& root, const TUnloadAction& action);
    /// What the tree's "unload" was sent for, once every document has handled it: a move in the
    /// history, or a window to close, which the host is asked to agree to.
    void (*performUnloadAction)(TFrame&, const TUnloadAction&);

    /// Moves the window's focus to `element` of `frame`, or with null to the frame itself. True
    /// when the control that had the focus was changed: its "change" event then completes an
    /// activation asked for here.
    bool (*focusElement)(TWindow&, TFrame&, TFocusItem* element, bool scroll, bool activate);
    void (*blurElement)(TWindow&, TFrame&, TFocusItem* element);
    /// The next frame with content, wrapping round; `grouped` keeps to the focus frame's group.
    void (*focusNextFrame)(TWindow&, bool grouped);
    void (*setSelectionFrame)(TWindow&, TFrame&);
};

/// The engine's calls, which live as long as the program. The same for every engine.
void TDom_LendFrameCalls(const TDomFrameCalls& calls);

/// What the engine lent; only documents call it, and an engine lends before it opens one.
inline const TDomFrameCalls& TDom_FrameCalls() {
    extern const TDomFrameCalls* gDomFrameCalls;
    return *gDomFrameCalls;
}

/// Moves the focus as `focusElement` does, by default without scrolling or activating.
inline bool TDom_FocusElement(TWindow& window, TFrame& frame, TFocusItem* element,
                              bool scroll = false, bool activate = false) {
    return TDom_FrameCalls().focusElement(window, frame, element, scroll, activate);
}
