// The selected text, and finding text in the page.
//
// A selection is a range of the document's text buffer, so it survives a relayout. Its end may lie
// before its start.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/flags.h"
#include "base/strings/str_handle.h"

struct TLayout;
struct TSelection;

void TSelection_Set(TLayout& layout, const TSelection& selection, bool repaint);
void TSelection_Clear(TLayout& layout, bool repaint);
void TSelection_SelectAll(TLayout& layout, bool repaint);

/// Makes the frame the window's selection frame, with an empty selection at the view point.
void TSelection_BeginAt(TLayout& layout, int x, int y);
void TSelection_ExtendTo(TLayout& layout, int x, int y);

/// The selected text with `separator` between its lines. Null when nothing is selected.
[[nodiscard]] TStrHandle TSelection_CopyText(TLayout& layout, std::string_view separator);

enum class FindOption : uint32_t {
    Backward = 0x1,
    IgnoreCase = 0x2,
    WrapAround = 0x8,
    FromStart = 0x10,  ///< in place of the selection
    FromEnd = 0x20,
};
DECLARE_FLAGS(FindOption);

/// Selects the next match of `text`, which is in the document's charset, and scrolls it into view.
bool TFind_Next(TLayout& layout, std::string_view text, Flags<FindOption> options);
