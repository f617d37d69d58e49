// What a history entry remembers of a window's frames.
#pragma once

#include <compare>

#include "base/containers/vector.h"
#include "core/frames/frameset.h"
#include "core/history/history.h"
#include "layout/boxes/scroll_state.h"
#include "net/resource/resource_request.h"

/// A control, or one option of a select, by its indexes in the document.
struct TControlPlace {
    static constexpr int kNoOption = -1;

    int form = 0;
    int control = 0;
    int option = kNoOption;

    auto operator<=>(const TControlPlace&) const = default;  // NOLINT(modernize-use-nullptr)
};

struct THistoryFormValue {
    TControlPlace place;
    FormControlKind kind = FormControlKind::None;
    ScopedStr text = {};
    bool checked = false;
};

/// One page in one frame. The entries in which that frame did not change share it.
struct THistoryPage {
    int refCount = 1;

    // How to ask for it again. A nested frameset has no document, and so no URL.
    ScopedAtom url;  ///< with its fragment
    ScopedAtom referrer;
    HttpMethod method = HttpMethod::Get;
    BodyKind bodyKind{};
    TByteBuffer body;

    // How it was left.
    ScopedAtom frameName;
    TScrollbarPolicy policy;
    TPendingScroll scroll;
    TVector<THistoryFormValue> formValues;  ///< in the order of their places
    bool isFrameset = false;
    bool isRootFrameset = false;
    TSavedViewState frameset;

    ~THistoryPage() { TSavedViewState_Clear(frameset); }
};

/// The tree of these mirrors the tree of frames.
struct THistoryFrameState {
    THistoryPage* page = nullptr;  ///< never null
    THistoryFrameState* firstChild = nullptr;
    THistoryFrameState* nextSibling = nullptr;
};

/// Frees the node, its descendants and its later siblings. Null is ignored.
void THistory_FreeFrameStateTree(THistoryFrameState* node);

/// A copy that shares all pages, except that `changed` gets an empty one and loses its children.
/// Null when out of memory.
THistoryFrameState* THistory_CopyFrameStates(const THistoryFrameState& root,
                                             const THistoryFrameState* changed);

/// Makes `slot` describe the frame and its descendants. False when memory ran out.
bool THistory_SaveFrameStates(THistory& history, THistoryFrameState*& slot, TFrame& frame);

/// The node at the frame's place in the tree, or null.
THistoryFrameState* THistory_FindFrameState(THistoryFrameState* root, const TFrame& frame);
