// The peers of text fields and text areas in real edit controls: their text and positions as
// Java sees them, what typing posts, and how each is sized.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/text/edit_wnd.h"
#include "libjava/awt/peers/text/text_args.h"
#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "tests/libjava/awt/applet_frame_fixture.h"

namespace {

using Code = CvNativeEventCode;
using Slot = CvAwtTextSlot;
using namespace platform::testing;

constexpr char16_t kJapanese[] = u"\u65e5\u672c\u8a9e";

// The sizes are compared first, so each row index is valid in both pictures and the byte count
// taken from `a` fits `b` too. Rows are then compared one at a time through Row, with no
// assumption that they lie end to end in memory.
bool SamePixels(const platform::Picture& a, const platform::Picture& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.size().height; y++) {
        if (std::memcmp(a.Row<uint32_t>(y).data(), b.Row<uint32_t>(y).data(),
                        a.Row<uint32_t>(y).size_bytes()) != 0)
            return false;
    }
    return true;
}

// The host's clock stands at 5000 and runSliceNow does nothing, so no Java runs here. The tests
// play Java's part themselves: they call the slots directly and read what the controls post from
// the native event queue.
struct TextPeers : AppletFrameFixture {
    TextPeers()
        : AppletFrameFixture{
              {.tickCount = [] { return uint32_t{5000}; }, .runSliceNow = [] {}}, 240, 200} {}

    // Only the vertical place varies. A field takes rows 10 to 34 and an area rows 40 to 160, so
    // one of each fits the applet without overlapping.
    CvAwtCreateArgs Common(int32_t y, int32_t height) {
        return {.parent = applet,
                .visible = true,
                .enabled = true,
                .x = 10,
                .y = y,
                .width = 200,
                .height = height,
                .foreground = 0,
                .background = 0xffffff};
    }

    CvAwtPeer* Field(std::u16string_view text, char16_t echo = 0, bool editable = true) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::TextField);
        return Keep(peer, cvAwtTextFieldCreate(*peer, {text, echo, editable, Common(10, 24)}));
    }

    CvAwtPeer* Area(std::u16string_view text,
                    CvAwtTextScrollBars bars = CvAwtTextScrollBars::Both) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::TextArea);
        return Keep(peer, cvAwtTextAreaCreate(
                              *peer, {text, static_cast<int32_t>(bars), true, Common(40, 120)}));
    }

    // The cast is to a reference, so a peer whose window is of another class throws std::bad_cast
    // here and does not hand on a null pointer.
    static CAwtEditWnd& EditOf(CvAwtPeer* peer) {
        return dynamic_cast<CAwtEditWnd&>(*peer->surface->window);
    }

    /// The codes of the events posted since the last call.
    static std::vector<Code> Events() {
        std::vector<Code> codes;
        while (CvNativeEvent* e = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0)) {
            codes.push_back(e->code);
            // The taker of an event has to free it, which is done only after its code has been
            // copied out.
            cvFreeNativeEvent(e);
        }
        return codes;
    }

    // `args` is a copy: the slot reads its input from it and writes its answer over words[0],
    // leaving the caller's words alone. The `ints` buffer still belongs to the caller, which is
    // how JavaText gets its characters back.
    static int32_t Word(CvAwtPeer* peer, Slot slot, CvAwtOpArgs args = {}) {
        EXPECT_EQ(cvAwtTextSlot(*peer, slot, args), CvAwtPeerError::None);
        return args.words[0];
    }

    static void Call(CvAwtPeer* peer, Slot slot, CvAwtOpArgs args) {
        EXPECT_EQ(cvAwtTextSlot(*peer, slot, args), CvAwtPeerError::None);
    }

    /// The text as the getText native reads it: the length, then the characters.
    static std::u16string JavaText(CvAwtPeer* peer) {
        // The buffer is sized by GetTextLength, which can exceed what GetText fills in. For "a\nb"
        // it has 5 entries while GetText answers 3, so only the first 3 are turned into the
        // string.
        std::vector<int32_t> buffer(static_cast<size_t>(Word(peer, Slot::GetTextLength)));
        const int32_t length = Word(peer, Slot::GetText, {.ints = buffer});
        return std::u16string(buffer.begin(), buffer.begin() + length);
    }
};

TEST_F(TextPeers, TextGoesInAndComesBackAsJavaHoldsIt) {
    const std::u16string japanese = kJapanese;
    const std::u16string cases[] = {u"", u"plain", japanese, u"a\nb", u"one\n" + japanese + u"\n"};
    CvAwtPeer* field = Field(u"start");
    CvAwtPeer* area = Area(u"start");
    EXPECT_EQ(JavaText(field), u"start");
    for (const std::u16string& text : cases) {
        Call(area, Slot::SetText, {.text = text});
        EXPECT_EQ(JavaText(area), text);
        // A field has a single line, so texts with a line break go to the area alone.
        if (text.find(u'\n') == std::u16string::npos) {
            Call(field, Slot::SetText, {.text = text});
            EXPECT_EQ(JavaText(field), text);
        }
    }
    // The control counts its line breaks as two.
    Call(area, Slot::SetText, {.text = u"a\nb"});
    // The control holds 'a', two characters for the break and 'b', which makes 4; the length
    // answered is one more than that.
    EXPECT_EQ(Word(area, Slot::GetTextLength), 5);
    // With 'a' at 0 and the break at 1 and 2, the second line starts at 3. There is no third line,
    // so its index is -1.
    EXPECT_EQ(EditOf(area).LineIndex(1), 3);
    EXPECT_EQ(EditOf(area).LineIndex(2), -1);
}

TEST_F(TextPeers, SettingTheTextTellsJavaOfTheChangeButCreatingDoesNot) {
    CvAwtPeer* field = Field(u"start");
    Settle();
    // Settling first matters: a change event that creation posted late would otherwise turn up
    // after this check.
    EXPECT_TRUE(Events().empty());
    Call(field, Slot::SetText, {.text = u"next"});
    Settle();
    EXPECT_EQ(Events(), std::vector<Code>{Code::CtrlTextChanged});
}

TEST_F(TextPeers, SelectionsAndTheCaretArePlacedInJavaPositions) {
    const struct {
        const char16_t* text;
        int32_t start, end;
        // A control position is the Java position plus one for each line break before it. In
        // "a\n\nbc\nd", position 3 has two breaks before it and becomes 5, and position 6 has
        // three and becomes 9.
        int32_t controlStart, controlEnd;
    } cases[] = {
        {u"ab\ncd", 3, 5, 4, 6},
        {u"ab\ncd", 1, 2, 1, 2},
        {u"a\n\nbc\nd", 3, 6, 5, 9},
        {u"a\n\nbc\nd", 2, 2, 3, 3},
    };
    for (const auto& c : cases) {
        CvAwtPeer* area = Area(c.text);
        Call(area, Slot::Select, {.words = {c.start, c.end}});
        EXPECT_EQ(EditOf(area).SelectionStart(), c.controlStart) << c.start;
        EXPECT_EQ(EditOf(area).SelectionEnd(), c.controlEnd);
        EXPECT_EQ(Word(area, Slot::GetSelectionStart), c.start);
        EXPECT_EQ(Word(area, Slot::GetSelectionEnd), c.end);
        // Placing the caret collapses the selection onto it, so the caret and the selection's end
        // must both read back as the same Java position.
        Call(area, Slot::SetCaretPosition, {.words = {c.end}});
        EXPECT_EQ(Word(area, Slot::GetCaretPosition), c.end);
        EXPECT_EQ(Word(area, Slot::GetSelectionEnd), c.end);
    }
    // A field has one line and converts nothing.
    CvAwtPeer* field = Field(u"abcdef");
    Call(field, Slot::Select, {.words = {2, 4}});
    EXPECT_EQ(EditOf(field).SelectionStart(), 2);
    EXPECT_EQ(Word(field, Slot::GetSelectionEnd), 4);
}

TEST_F(TextPeers, InsertAndReplaceKeepTheOldSelectionOffsets) {
    CvAwtPeer* area = Area(u"ab\ncd");
    Call(area, Slot::Select, {.words = {0, 1}});
    // Java position 3 is the start of the second line, just after the break, so "X\n" becomes a
    // line of its own between "ab" and "cd".
    Call(area, Slot::Insert, {.words = {3}, .text = u"X\n"});
    EXPECT_EQ(JavaText(area), u"ab\nX\ncd");
    // The selection from 0 to 1 lies wholly before the inserted text, so its offsets must come
    // through unchanged.
    EXPECT_EQ(Word(area, Slot::GetSelectionStart), 0);
    EXPECT_EQ(Word(area, Slot::GetSelectionEnd), 1);
    // Positions 3 to 5 cover exactly the "X\n" inserted above, so the break goes as well and "cd"
    // follows the Japanese text directly.
    Call(area, Slot::ReplaceRange, {.words = {3, 5}, .text = kJapanese});
    EXPECT_EQ(JavaText(area), u"ab\n" + std::u16string{kJapanese} + u"cd");
    Settle();
    // An insertion and a replacement were made without reading the queue between them, and a
    // single change event stands for both.
    EXPECT_EQ(Events(), std::vector<Code>{Code::CtrlTextChanged});
}

TEST_F(TextPeers, TypedAndPastedJapaneseReachesJava) {
    CvAwtPeer* field = Field(u"");
    CAwtEditWnd& edit = EditOf(field);
    // Type names no window, so the field needs the focus first. The events that taking the focus
    // posts are then drained, to keep them out of the counts below.
    edit.SetFocus();
    Settle();
    (void)Events();
    Type("\u65e5");
    Settle();
    std::vector<Code> typed = Events();
    // The codes are counted and not compared as a whole list, so other events that a key press
    // posts do not matter.
    EXPECT_EQ(std::count(typed.begin(), typed.end(), Code::KeyType), 1);
    EXPECT_EQ(std::count(typed.begin(), typed.end(), Code::CtrlTextChanged), 1);
    platform::SetClipboardText("\u672c\u8a9e");
    edit.Paste();
    // The caret stands after the typed character, so the two pasted ones complete the
    // three-character word.
    EXPECT_EQ(JavaText(field), kJapanese);
}

TEST_F(TextPeers, EnterInAFieldIsOneActionAndInAnAreaALineBreak) {
    CvAwtPeer* field = Field(u"go");
    EditOf(field).SetFocus();
    Settle();
    (void)Events();
    Type("\n");
    Settle();
    const std::vector<Code> posted = Events();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), Code::CtrlAction), 1);
    EXPECT_EQ(JavaText(field), u"go");

    CvAwtPeer* area = Area(u"ab");
    // The caret is put between 'a' and 'b', so the Enter typed below splits the text there.
    Call(area, Slot::SetCaretPosition, {.words = {1}});
    EditOf(area).SetFocus();
    Settle();
    Type("\n");
    Settle();
    EXPECT_EQ(JavaText(area), u"a\nb");
}

TEST_F(TextPeers, TheEchoCharacterHidesTheTextAndZeroShowsIt) {
    CvAwtPeer* field = Field(u"secret", u'*');
    // The three pictures are compared pair by pair: unmasked text must differ from both masks, and
    // the two masks from each other, which shows that a new echo character is really drawn.
    const platform::Picture hidden = EditOf(field).Grab();
    Call(field, Slot::SetEchoChar, {.words = {0}});
    const platform::Picture shown = EditOf(field).Grab();
    Call(field, Slot::SetEchoChar, {.words = {u'\u25cf'}});
    const platform::Picture dotted = EditOf(field).Grab();
    EXPECT_FALSE(SamePixels(hidden, shown));
    EXPECT_FALSE(SamePixels(dotted, shown));
    EXPECT_FALSE(SamePixels(dotted, hidden));
    EXPECT_EQ(JavaText(field), u"secret");
}

TEST_F(TextPeers, FieldsAreSizedByColumnsAndAreasByRowsColumnsAndScrollBars) {
    CvAwtPeer* field = Field(u"");
    const CAwtEditWnd& line = EditOf(field);
    // A field's column is the mean of the average and the widest character, rounded down. With
    // widths of 6 and 11 it would be 8, and ten columns would ask for 8 * 10 + 6 = 86.
    const int32_t column = (line.AverageCharWidth() + line.WidestCharWidth()) / 2;
    // words[0] carries the columns in; the width and height come back in words[1] and words[2].
    CvAwtOpArgs args{.words = {10}};
    ASSERT_EQ(cvAwtTextSlot(*field, Slot::GetMinimumColumnsSize, args), CvAwtPeerError::None);
    EXPECT_EQ(args.words[1], column * 10 + 6);
    EXPECT_EQ(args.words[2], line.LineHeight() + 6);
    int32_t width = 0, height = 0;
    (void)field->ops->getPreferredSize(*field, width, height);
    // An empty field still asks for room for one digit, not for a width of nothing.
    EXPECT_EQ(width, line.TextWidth("1") + 6);

    const struct {
        CvAwtTextScrollBars bars;
        int32_t rows, columns;
        // A vertical bar adds to the width and a horizontal one to the height.
        int32_t extraWidth, extraHeight;
    } cases[] = {
        {CvAwtTextScrollBars::None, 3, 4, 0, 0},
        {CvAwtTextScrollBars::Both, 3, 4, 16, 16},
        {CvAwtTextScrollBars::VerticalOnly, 0, 4, 16, 0},
        {CvAwtTextScrollBars::HorizontalOnly, 2, 2, 0, 16},
    };
    for (const auto& c : cases) {
        CvAwtPeer* area = Area(u"", c.bars);
        const CAwtEditWnd& edit = EditOf(area);
        // Rows and columns go in as words[0] and words[1], and the width and height come back in
        // words[2] and words[3].
        CvAwtOpArgs rows{.words = {c.rows, c.columns}};
        ASSERT_EQ(cvAwtTextSlot(*area, Slot::GetPreferredRowsColumnsSize, rows),
                  CvAwtPeerError::None);
        // Zero rows count as one.
        const int32_t along = edit.LineHeight() * std::max(c.rows, 1) + 6 + c.extraHeight;
        const int32_t across = edit.WidestCharWidth() * c.columns + 6 + c.extraWidth;
        // With a vertical bar, the width is at least 48 and the height at least 32. For the case
        // of 0 rows, a line height of 12 would give 12 + 6 = 18, which is raised to 32.
        EXPECT_EQ(rows.words[2], c.extraWidth ? std::max(across, 32 + c.extraWidth) : across);
        EXPECT_EQ(rows.words[3], c.extraWidth ? std::max(along, 32) : along);
    }
    // Columns from Java cannot overflow the width.
    CvAwtOpArgs huge{.words = {INT32_MAX}};
    ASSERT_EQ(cvAwtTextSlot(*field, Slot::GetPreferredColumnsSize, huge), CvAwtPeerError::None);
    EXPECT_GT(huge.words[1], 0);
}

}  // namespace
