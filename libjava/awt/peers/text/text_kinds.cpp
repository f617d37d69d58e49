// The text component, text field and text area kinds: their slots, sizes and creation.

#include <algorithm>
#include <memory>
#include <new>

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/peers/component_ops.h"
#include "libjava/awt/peers/controls/control_args.h"
#include "libjava/awt/peers/text/edit_wnd.h"
#include "libjava/awt/peers/text/text_args.h"

namespace {

using Error = CvAwtPeerError;

// Runs the text field and text area peers on one edit control, CAwtEditWnd. A create function
// makes the control in its parent's window and Install gives it its first text; later calls come
// through cvAwtTextSlot, which picks the operation from the table that the Init functions filled.
// Text and positions are converted on the way in and out, because a line break is one character in
// Java and two in a text area's control. The operations keep no state here: text, selection and
// scroll bars live in the control, and a peer without one still gets Error::None.
constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';
/// What the control's border and margins take around its text.
constexpr int32_t kEditPad = 6;
/// What a scroll bar adds across, and the least that a text area with one keeps along it.
constexpr int64_t kScrollBarBreadth = 16;
// 64-bit like the totals in AreaSize, because std::max needs both arguments to have the same type.
constexpr int64_t kLeastScrolledLength = 32;
/// The rows and columns of a text area sized without them.
constexpr int32_t kDefaultRows = 10;
constexpr int32_t kDefaultColumns = 15;
/// A position that a peer without a window answers.
constexpr int32_t kNoPosition = -1;

constexpr CvAwtSlot SlotOf(CvAwtTextSlot slot) {
    return static_cast<CvAwtSlot>(slot);
}

// Null when the peer has no window or its window is not an edit control, so each caller tests the
// result before using it.
CAwtEditWnd* EditOf(CvAwtPeer& peer) {
    return dynamic_cast<CAwtEditWnd*>(cvAwtPeerWindow(peer));
}

// Positions. Before a position of a multi-line control stand as many line breaks as lines, each
// one longer there than in Java.

int32_t JavaPosition(const CAwtEditWnd& edit, int32_t position) {
    return edit.multiLine() ? position - edit.LineFromPosition(position) : position;
}

int32_t ControlPosition(const CAwtEditWnd& edit, int32_t position) {
    if (!edit.multiLine())
        return position;
    int32_t count = 0;
    for (int32_t line = 1;; line++) {
        const int32_t index = edit.LineIndex(line);
        // The control's start of this line is its Java start plus the breaks already counted plus
        // its own, hence the + 1. A later line cannot start before 1, so a smaller index means
        // that there is no such line and ends the loop.
        if (index < 1 || int64_t{index} > int64_t{position} + count + 1)
            break;
        count++;
    }
    return cvAwtClampToInt(int64_t{position} + count);
}

// Text component slots.

Error SetEditable(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtEditWnd* edit = EditOf(peer))
        edit->SetReadOnly(args.words[0] == 0);
    return Error::None;
}

Error SetText(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtEditWnd* edit = EditOf(peer))
        edit->SetControlText(cvAwtTextIn(args.text));
    return Error::None;
}

Error GetTextLength(CvAwtPeer& peer, CvAwtOpArgs& args) {
    const CAwtEditWnd* edit = EditOf(peer);
    // Counts carriage returns too, so this is an upper bound on the Java length and a caller can
    // size its buffer for GetText by it. For a, line break, b the answer is 5, though GetText then
    // gives 3 characters. Without a control the answer is 1.
    const size_t length = edit ? cvAwtTextIn(edit->Characters()).size() : 0;
    args.words[0] = cvAwtClampToInt(static_cast<int64_t>(length) + 1);
    return Error::None;
}

Error GetText(CvAwtPeer& peer, CvAwtOpArgs& args) {
    const CAwtEditWnd* edit = EditOf(peer);
    // An empty buffer has to stop here, as its size less one would wrap round to a huge limit
    // below.
    if (!edit || args.ints.empty()) {
        args.words[0] = 0;
        return Error::None;
    }
    std::u16string control = cvAwtTextIn(edit->Characters());
    // The cut is made before the carriage returns go, so the limit counts control characters. With
    // room for 4 and the text a, break, b, break, c, the first 3 are kept and Java gets 2: a and
    // the line feed. A cut between the two halves of a break leaves a lone carriage return, which
    // cvAwtTextOut removes.
    control.resize(std::min(control.size(), args.ints.size() - 1));
    const std::u16string java = cvAwtTextOut(control);
    std::copy(java.begin(), java.end(), args.ints.begin());
    args.words[0] = static_cast<int32_t>(java.size());
    return Error::None;
}

Error GetSelectionStart(CvAwtPeer& peer, CvAwtOpArgs& args) {
    const CAwtEditWnd* edit = EditOf(peer);
    args.words[0] = edit ? JavaPosition(*edit, edit->SelectionStart()) : kNoPosition;
    return Error::None;
}

Error GetSelectionEnd(CvAwtPeer& peer, CvAwtOpArgs& args) {
    const CAwtEditWnd* edit = EditOf(peer);
    args.words[0] = edit ? JavaPosition(*edit, edit->SelectionEnd()) : kNoPosition;
    return Error::None;
}

Error Select(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtEditWnd* edit = EditOf(peer))
        edit->Select(ControlPosition(*edit, args.words[0]), ControlPosition(*edit, args.words[1]));
    return Error::None;
}

Error SetCaretPosition(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtEditWnd* edit = EditOf(peer)) {
        // Converted once and used for both ends, which makes an empty selection, that is, a caret.
        const int32_t position = ControlPosition(*edit, args.words[0]);
        edit->Select(position, position);
    }
    return Error::None;
}

// Runs after the component's initialiser and before that of the field or area, so these entries
// override the former and can be overridden by the latter.
void InitTextComponent(CvAwtPeerOps& ops) {
    ops.setForeground = cvAwtWindowSetForeground;
    ops.setBackground = cvAwtWindowSetBackground;
    ops.slot(SlotOf(CvAwtTextSlot::SetEditable)) = SetEditable;
    ops.slot(SlotOf(CvAwtTextSlot::SetText)) = SetText;
    ops.slot(SlotOf(CvAwtTextSlot::GetTextLength)) = GetTextLength;
    ops.slot(SlotOf(CvAwtTextSlot::GetText)) = GetText;
    ops.slot(SlotOf(CvAwtTextSlot::GetSelectionStart)) = GetSelectionStart;
    ops.slot(SlotOf(CvAwtTextSlot::GetSelectionEnd)) = GetSelectionEnd;
    ops.slot(SlotOf(CvAwtTextSlot::Select)) = Select;
    ops.slot(SlotOf(CvAwtTextSlot::SetCaretPosition)) = SetCaretPosition;
    // The caret is answered as the start of the selection, even when a range is selected.
    ops.slot(SlotOf(CvAwtTextSlot::GetCaretPosition)) = GetSelectionStart;
}

// Text field.

Error SetEchoChar(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtEditWnd* edit = EditOf(peer))
        edit->SetEchoCharacter(static_cast<char16_t>(args.words[0]));
    return Error::None;
}

Error FieldSize(CvAwtPeer& peer, int32_t& width, int32_t& height) {
    // Without a control the width and height keep the values that the caller passed in.
    if (const CAwtEditWnd* edit = EditOf(peer)) {
        const std::string text = edit->Text();
        width = edit->TextWidth(cvAwtMeasuredText(text)) + kEditPad;
        height = edit->LineHeight() + kEditPad;
    }
    return Error::None;
}

/// Columns in the first word; the width and height come back in the next two.
Error FieldColumnsSize(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (const CAwtEditWnd* edit = EditOf(peer)) {
        // A column is the mean of the average and the widest character, rounded down. With widths
        // of 7 and 12 it is 9, so 20 columns take 186 with the padding. The 64-bit product cannot
        // overflow before it is clamped.
        const int64_t column = (edit->AverageCharWidth() + edit->WidestCharWidth()) / 2;
        args.words[1] = cvAwtClampToInt(column * args.words[0] + kEditPad);
        args.words[2] = edit->LineHeight() + kEditPad;
    }
    return Error::None;
}

void InitTextField(CvAwtPeerOps& ops) {
    ops.getPreferredSize = FieldSize;
    ops.getMinimumSize = FieldSize;
    ops.slot(SlotOf(CvAwtTextSlot::SetEchoChar)) = SetEchoChar;
    ops.slot(SlotOf(CvAwtTextSlot::GetPreferredColumnsSize)) = FieldColumnsSize;
    ops.slot(SlotOf(CvAwtTextSlot::GetMinimumColumnsSize)) = FieldColumnsSize;
}

// Text area.

/// The selection is put back as it was, not moved by the new text, as Java's peers have it.
void ReplaceKeepingSelection(CAwtEditWnd& edit, std::u16string_view java, int32_t start,
                             int32_t end) {
    // These are control positions and go back as the same numbers, whatever the new text shifted.
    // With c selected in abcd, at 2 to 3, inserting xy at 0 leaves 2 to 3 selected, which is now
    // a.
    const int32_t savedStart = edit.SelectionStart();
    const int32_t savedEnd = edit.SelectionEnd();
    edit.Select(start, end);
    edit.ScrollToCaret();
    // Posts the change event itself, so the callers post none.
    edit.ReplaceControlSelection(cvAwtTextIn(java));
    edit.Select(savedStart, savedEnd);
    edit.ScrollToCaret();
}

Error Insert(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtEditWnd* edit = EditOf(peer)) {
        // Converted while the old text is still in place, since the conversion depends on the
        // control's current line starts.
        const int32_t position = ControlPosition(*edit, args.words[0]);
        ReplaceKeepingSelection(*edit, args.text, position, position);
    }
    return Error::None;
}

Error ReplaceRange(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (CAwtEditWnd* edit = EditOf(peer))
        ReplaceKeepingSelection(*edit, args.text, ControlPosition(*edit, args.words[0]),
                                ControlPosition(*edit, args.words[1]));
    return Error::None;
}

/// Which scroll bars each choice shows: vertical, horizontal.
struct ScrollBarsShown {
    bool vertical;
    bool horizontal;
};

// The enum has a fixed underlying type, so casting any int32_t to it is well defined, and unknown
// choices reach the default.
ScrollBarsShown ShownFor(int32_t choice) {
    switch (static_cast<CvAwtTextScrollBars>(choice)) {
    case CvAwtTextScrollBars::Both: return {true, true};
    case CvAwtTextScrollBars::VerticalOnly: return {true, false};
    case CvAwtTextScrollBars::HorizontalOnly: return {false, true};
    default: return {false, false};
    }
}

void AreaSize(const CAwtEditWnd& edit, int32_t rows, int32_t columns, int32_t& width,
              int32_t& height) {
    int64_t across = int64_t{edit.WidestCharWidth()} * columns + kEditPad;
    int64_t down = int64_t{edit.LineHeight()} * std::max(rows, 1) + kEditPad;
    if (edit.ShowsHorizontalScrollBar()) {
        down += kScrollBarBreadth;
        across = std::max(across, kLeastScrolledLength);
    }
    if (edit.ShowsVerticalScrollBar()) {
        across += kScrollBarBreadth;
        down = std::max(down, kLeastScrolledLength);
    }
    width = cvAwtClampToInt(across);
    height = cvAwtClampToInt(down);
}

/// Rows and columns in the first two words; the width and height come back in the next two.
Error AreaRowsColumnsSize(CvAwtPeer& peer, CvAwtOpArgs& args) {
    if (const CAwtEditWnd* edit = EditOf(peer))
        AreaSize(*edit, args.words[0], args.words[1], args.words[2], args.words[3]);
    return Error::None;
}

Error AreaDefaultSize(CvAwtPeer& peer, int32_t& width, int32_t& height) {
    if (const CAwtEditWnd* edit = EditOf(peer))
        AreaSize(*edit, kDefaultRows, kDefaultColumns, width, height);
    return Error::None;
}

void InitTextArea(CvAwtPeerOps& ops) {
    ops.getPreferredSize = AreaDefaultSize;
    ops.getMinimumSize = AreaDefaultSize;
    ops.slot(SlotOf(CvAwtTextSlot::Insert)) = Insert;
    ops.slot(SlotOf(CvAwtTextSlot::ReplaceRange)) = ReplaceRange;
    ops.slot(SlotOf(CvAwtTextSlot::GetPreferredRowsColumnsSize)) = AreaRowsColumnsSize;
    ops.slot(SlotOf(CvAwtTextSlot::GetMinimumRowsColumnsSize)) = AreaRowsColumnsSize;
}

// Creation.

CvAwtPeerError Install(CvAwtPeer& peer, std::unique_ptr<CAwtEditWnd> edit, std::u16string_view text,
                       bool editable, const CvAwtCreateArgs& common) {
    // A null control, from a failed allocation, is passed on, so the answer for it comes from
    // cvAwtInstallControl.
    if (edit) {
        edit->SetReadOnly(!editable);
        // Quietly: the component starts with this text, which is no change.
        edit->SetText(cvAwtUtf8Of(cvAwtTextIn(text)));
    }
    return cvAwtInstallControl(peer, std::move(edit), common);
}

std::unique_ptr<CAwtEditWnd> NewEdit(CvAwtPeer& peer, platform::Window& parent, bool multiLine,
                                     const CvAwtCreateArgs& common) {
    // The nothrow form gives null when memory runs out, where std::make_unique would throw. The
    // control keeps the peer's handle word and posts its events under it, so the peer must have
    // its handle by now.
    return std::unique_ptr<CAwtEditWnd>(new (std::nothrow) CAwtEditWnd{
        parent, multiLine, peer.handle.word, cvAwtPlatformColour(common.foreground),
        cvAwtPlatformColour(common.background)});
}

}  // namespace

// The parent pointers set the order in which tables are filled: component, text component, then
// field or area.
const CvAwtPeerType kCvTextComponentType{&kCvComponentType, InitTextComponent};
const CvAwtPeerType kCvTextFieldType{&kCvTextComponentType, InitTextField};
const CvAwtPeerType kCvTextAreaType{&kCvTextComponentType, InitTextArea};

CvAwtPeerError cvAwtTextSlot(CvAwtPeer& peer, CvAwtTextSlot slot, CvAwtOpArgs& args) {
    // Numbers from 29 on mean different things in the two kinds: SetEchoChar and Insert are both
    // 29, so sending SetEchoChar to a text area would run Insert. The slot must belong to the
    // peer's own kind.
    CvAwtKindOp op = peer.ops->slot(SlotOf(slot));
    return op ? op(peer, args) : Error::None;
}

// Not to be applied twice: a carriage return already in the text stays, and its line feed gets
// another one.
std::u16string cvAwtTextIn(std::u16string_view java) {
    std::u16string control;
    // The extra half is only a first guess at the line breaks; a text with more of them still
    // grows as needed.
    control.reserve(java.size() + java.size() / 2);
    for (const char16_t character : java) {
        if (character == kLineFeed)
            control += kCarriageReturn;
        control += character;
    }
    return control;
}

std::u16string cvAwtTextOut(std::u16string_view control) {
    std::u16string java{control};
    // Removes lone carriage returns as well as those before a line feed, so one that Java put in
    // its text does not come back.
    std::erase(java, kCarriageReturn);
    return java;
}

CvAwtPeerError cvAwtTextFieldCreate(CvAwtPeer& peer, const CvAwtTextFieldArgs& args) {
    const CvAwtCreateArgs& common = args.common;
    // Looked up first, so that a missing parent is answered before any control is made.
    platform::Window* parent = cvAwtControlParentWindow(common);
    if (!parent)
        return Error::NullPointerException;
    std::unique_ptr<CAwtEditWnd> edit = NewEdit(peer, *parent, false, common);
    if (edit && args.echo != 0)
        edit->SetEchoCharacter(args.echo);
    return Install(peer, std::move(edit), args.text, args.editable, common);
}

CvAwtPeerError cvAwtTextAreaCreate(CvAwtPeer& peer, const CvAwtTextAreaArgs& args) {
    const CvAwtCreateArgs& common = args.common;
    platform::Window* parent = cvAwtControlParentWindow(common);
    if (!parent)
        return Error::NullPointerException;
    std::unique_ptr<CAwtEditWnd> edit = NewEdit(peer, *parent, true, common);
    if (edit) {
        const ScrollBarsShown shown = ShownFor(args.scrollBars);
        // A multi-line control starts out with both bars recorded as shown, so the choice has to
        // be applied here for AreaSize to measure the right ones.
        edit->SetScrollBars(shown.vertical, shown.horizontal);
    }
    return Install(peer, std::move(edit), args.text, args.editable, common);
}
