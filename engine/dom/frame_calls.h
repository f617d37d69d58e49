// What dom asks of the frame and the window above it: the host's form controls, cursor, soft keys
// and repaints, and the window's one focus. The engine lends these calls as it starts, before it
// opens a document.
#pragma once

#include <optional>
#include <string_view>

#include "base/charset/charset.h"
#include "base/geometry/rect.h"
#include "dom/dom_frame.h"
#include "layout/canvas/control_request.h"
#include "layout/canvas/graphics_funcs.h"
#include "layout/canvas/handles.h"
#include "net/url.h"

struct TDomDocument;
struct TDomFrame;
struct TElementBox;
struct TFocusItem;
struct TFrame;
struct TResourceHandle;
struct TResourceManager;
struct TResourceRequest;
struct TScriptSlot;
struct TUnloadAction;
struct TUrlSchemeTable;
struct TView;
struct TWindow;

/// What a control held when its page was left.
struct TSavedFormValue {
    std::string_view text = {};  ///< good until the history changes
    bool checked = false;        ///< or, of an option, selected
};

struct TDomFrameCalls {
    /// The character set of the document's text and attribute values.
    Charset (*documentCharset)(const TDomDocument&);
    /// Null when this document may run no scripts, or `create` could not make its environment.
    TScriptSlot* (*scriptSlot)(TDomDocument&, bool create);

    /// Dom's part of a frame that dom holds only as a handle.
    TDomFrame& (*domFrame)(TFrame&);
    /// The frame entered after `frame` in a walk of `root`'s subtree, parents first; null at the
    /// end.
    TFrame* (*nextInTree)(const TFrame& frame, const TFrame& root);
    bool (*isDiscarded)(const TFrame&);  ///< it runs no more scripts
    /// A script waits for the document to be laid out.
    void (*awaitLayout)(TFrame&);
    /// The frame's document is complete, or there is none.
    bool (*isComplete)(const TFrame&);
    /// Divided by a FRAMESET; a cell of a FRAMESET inside another document's.
    bool (*isFrameset)(const TFrame&);
    bool (*isNestedFramesetCell)(const TFrame&);
    /// The cell of the frameset that has the focus.
    int (*focusedCellIndex)(const TFrame&);
    /// Every document of the frame's subtree has handled "unload": the frame may be replaced.
    void (*markReadyToReplace)(TFrame&);
    TUrlSchemeTable& (*schemes)(const TFrame&);
    /// The character set in which the document's URLs are encoded; unknown until it is fixed.
    Charset (*urlCharset)(const TFrame&);
    void (*setTitle)(TFrame&, std::string_view title, Charset);
    std::string_view (*startPageUrl)(const TFrame&);

    // The window's history.
    int (*historyLength)(const TFrame&);
    /// The URL of the entry `steps` away from the current one; null when there is none.
    TUrl (*historyUrl)(const TFrame&, int steps);
    /// Goes to that entry, when there is one.
    void (*goInHistory)(TFrame&, int steps);
    /// What a control of a restored page held, by its place among the document's forms and their
    /// controls. An option passes FormControlKind::Option, its select's index and its own index.
    std::optional<TSavedFormValue> (*savedFormValue)(const TFrame&, FormControlKind, int formIndex,
                                                     int controlIndex, int optionIndex);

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
    /// Scroll the frame's view, keeping it within the content.
    void (*scrollViewTo)(TView&, int x, int y);
    void (*scrollViewBy)(TView&, int dx, int dy);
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

/// Dom's part of the frame.
inline TDomFrame& TDom_FrameOf(TFrame& frame) {
    return TDom_FrameCalls().domFrame(frame);
}

/// Moves the focus as `focusElement` does, by default without scrolling or activating.
inline bool TDom_FocusElement(TWindow& window, TFrame& frame, TFocusItem* element,
                              bool scroll = false, bool activate = false) {
    return TDom_FrameCalls().focusElement(window, frame, element, scroll, activate);
}

/// `for (TDomFrame& frame : DomFrameTree{root})` visits a subtree, parents first.
struct DomFrameTree {
    TFrame& root;

    struct Iterator {
        TFrame* frame;
        const TFrame* root;

        TDomFrame& operator*() const { return TDom_FrameOf(*frame); }
        void operator++() { frame = TDom_FrameCalls().nextInTree(*frame, *root); }
        bool operator==(const Iterator&) const = default;
    };

    Iterator begin() const { return {&root, &root}; }
    Iterator end() const { return {nullptr, &root}; }
};
