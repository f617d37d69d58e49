// The order in which keys move the focus through a document.
#pragma once

#include "dom/focus/focus_item.h"

enum class FocusDirection { Previous, Next };

/// After a layout: the items are to be measured and linked again, and the focus that the frame
/// remembers is restored. With `focusFirst` a window that asks for it gets its first visible item
/// focused. What nothing needs at once waits until the chain is next read.
void TFocusChain_Rebuild(TDomDocument& document, bool focusFirst);
/// After a restyle: the items are to be measured again, keeping their order.
void TFocusChain_UpdateRects(TDomDocument& document);

/// Measures and links what the last layout or restyle left out of date. Whatever reads the chain,
/// or the rectangles and keys of more than one item, calls this first; the functions here do.
void TFocusChain_Refresh(TDomDocument& document);
/// Measures one item, as `TFocusChain_Refresh` would, for a reader of its rectangle alone.
void TFocusChain_RefreshItem(TDomDocument& document, TFocusItem& item);

/// Where the frame's focused item stands among all of the document's items; -1 when none does.
int TFocusChain_IndexOfFocused(TDomDocument& document);

struct TFocusStep {
    TFocusItem* item = nullptr;  ///< null at the end of the chain
    bool visible = false;        ///< some of its rectangle is in view
};

/// The item that follows or precedes `from`. Without one, the first or last item in view.
TFocusStep TFocus_FindNext(TDomDocument& document, TFocusItem* from, FocusDirection direction);
