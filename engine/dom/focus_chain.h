// The order in which keys move the focus through a document.
#pragma once

#include "dom/focus_item.h"

enum class FocusDirection { Previous, Next };

/// After a layout: measures the items, links them, and restores the focus that the frame
/// remembers. With `focusFirst` a window that asks for it gets its first visible item focused.
void TFocusChain_Rebuild(TDocument& document, bool focusFirst);
/// After a restyle: measures the items again and keeps their order.
void TFocusChain_UpdateRects(TDocument& document);

/// Where the frame's focused item stands among all of the document's items; -1 when none does.
int TFocusChain_IndexOfFocused(const TDocument& document);

struct TFocusStep {
    TFocusItem* item = nullptr;  ///< null at the end of the chain
    bool visible = false;        ///< some of its rectangle is in view
};

/// The item that follows or precedes `from`. Without one, the first or last item in view.
TFocusStep TFocus_FindNext(TDocument& document, TFocusItem* from, FocusDirection direction);
