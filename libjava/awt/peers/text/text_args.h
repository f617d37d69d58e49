#pragma once
// The text field and text area peers: what their create natives hand the create routines, the
// slots that they add, and the conversions between Java's text and the edit control's.
//
// Java ends a line with one line feed and counts it as one character; the edit control of a text
// area ends it with a carriage return and a line feed and counts two. A text field has one line
// and converts no positions.

#include <string>
#include <string_view>

#include "libjava/awt/peers/create_args.h"

/// Which scroll bars a text area shows; Java's TextArea.SCROLLBARS_ constants.
enum class CvAwtTextScrollBars : int32_t {
    Both = 0,
    VerticalOnly = 1,
    HorizontalOnly = 2,
    None = 3
};

struct CvAwtTextFieldArgs {
    std::u16string_view text;
    /// 0 shows the text.
    char16_t echo;
    bool editable;
    CvAwtCreateArgs common;
};

struct CvAwtTextAreaArgs {
    std::u16string_view text;
    /// A CvAwtTextScrollBars; any other value is None.
    int32_t scrollBars;
    bool editable;
    CvAwtCreateArgs common;
};

/// Answer OutOfMemoryError when the window cannot be made.
CvAwtPeerError cvAwtTextFieldCreate(CvAwtPeer& peer, const CvAwtTextFieldArgs& args);
CvAwtPeerError cvAwtTextAreaCreate(CvAwtPeer& peer, const CvAwtTextAreaArgs& args);

/// The slots of the text kinds. Positions are Java's; sizes come back in the words after the
/// rows and columns.
enum class CvAwtTextSlot : uint8_t {
    SetEditable = 20,
    SetText = 21,
    /// The length of the control's text plus one, in the first word.
    GetTextLength = 22,
    /// Fills `ints` with the characters, at most its size less one; the Java length comes back
    /// in the first word.
    GetText = 23,
    GetSelectionStart = 24,
    GetSelectionEnd = 25,
    Select = 26,
    SetCaretPosition = 27,
    GetCaretPosition = 28,
    /// A text field's.
    SetEchoChar = 29,
    GetPreferredColumnsSize = 30,
    GetMinimumColumnsSize = 31,
    /// A text area's: the text and the position; the text, start and end.
    Insert = 29,
    ReplaceRange = 30,
    GetPreferredRowsColumnsSize = 31,
    GetMinimumRowsColumnsSize = 32,
};
/// Calls the kind's slot, when it has one.
CvAwtPeerError cvAwtTextSlot(CvAwtPeer& peer, CvAwtTextSlot slot, CvAwtOpArgs& args);

/// Java's text as the control holds it: a carriage return before every line feed.
std::u16string cvAwtTextIn(std::u16string_view java);
/// The control's text as Java holds it: without its carriage returns.
std::u16string cvAwtTextOut(std::u16string_view control);

/// The background that a text component's Java peer gives its component when it has none.
inline constexpr CvJavaRgb kTextDefaultBackground = 0xFFFFFF;
