// The peers of labels, buttons, check boxes, scrollbars, lists and scroll panes in real platform
// controls: what a tap on each posts, what the program's calls change, and how each is sized and
// painted.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/controls/control_args.h"
#include "libjava/awt/peers/controls/control_wnds.h"
#include "libjava/awt/peers/controls/scroll_pane_wnd.h"
#include "libjava/awt/peers/create_args.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/text/text_args.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/frame_window.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "tests/libjava/awt/applet_frame_fixture.h"

namespace {

using Code = CvNativeEventCode;
using namespace platform::testing;

bool SamePixels(const platform::Picture& a, const platform::Picture& b) {
    // The sizes are compared first, since the loops below read both pictures within the bounds of
    // the first.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.size().height; y++)
        for (int x = 0; x < a.size().width; x++)
            if (a.ColorAt({x, y}) != b.ColorAt({x, y}))
                return false;
    return true;
}

/// How many of the picture's pixels are of that colour.
int PixelsOf(const platform::Picture& picture, platform::Color colour) {
    // Only exact matches count. The blended pixels at the edge of a letter are left out, so the
    // tests ask for a share of the area or for more than none, not for an exact number.
    int count = 0;
    for (int y = 0; y < picture.size().height; y++)
        for (int x = 0; x < picture.size().width; x++)
            count += picture.ColorAt({x, y}) == colour ? 1 : 0;
    return count;
}

// The base of all the control tests here: an applet frame of 240 x 200, a clock that stands at
// 5000 and slices that do nothing. What a control does therefore shows only in its window and in
// the event queue.
struct ControlPeers : AppletFrameFixture {
    ControlPeers()
        : AppletFrameFixture{
              {.tickCount = [] { return uint32_t{5000}; }, .runSliceNow = [] {}}, 240, 200} {}

    // The arguments that each control shares, black on white. One flag sets both visible and
    // enabled, so a control made with shown as false is hidden and disabled at once.
    CvAwtCreateArgs Common(int32_t x, int32_t y, int32_t width, int32_t height, bool shown = true) {
        return {.parent = applet,
                .visible = shown,
                .enabled = shown,
                .x = x,
                .y = y,
                .width = width,
                .height = height,
                .foreground = 0,
                .background = 0xffffff};
    }

    // The peer and the result of its creation go to Keep together. The place is fixed at (10, 10),
    // so a test that paints two labels has to move one of them.
    CvAwtPeer* Label(std::u16string_view text, CvAwtLabelAlignment alignment, int32_t width = 100) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Label);
        return Keep(peer, cvAwtLabelCreate(*peer, {text, static_cast<int32_t>(alignment),
                                                   Common(10, 10, width, 20)}));
    }

    CvAwtPeer* Button(std::u16string_view label, bool shown = true) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Button);
        return Keep(peer, cvAwtButtonCreate(*peer, {label, Common(10, 40, 80, 24, shown)}));
    }

    // With group set the box gets the round mark, otherwise the square one. Two boxes in one test
    // need different values of y, or the second covers the first.
    CvAwtPeer* Checkbox(std::u16string_view label, bool state, bool group, int32_t y = 70) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Checkbox);
        return Keep(peer,
                    cvAwtCheckboxCreate(*peer, {label, state, group, Common(10, y, 100, 24)}));
    }

    // Orientation 1 is vertical and 0 horizontal, and the values follow in Java's order: value,
    // visible amount, minimum, maximum. The place is the same for both orientations.
    CvAwtPeer* Scrollbar(int32_t orientation, int32_t value, int32_t visible, int32_t minimum,
                         int32_t maximum, int32_t line = 1, int32_t page = 10) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Scrollbar);
        return Keep(
            peer, cvAwtScrollbarCreate(*peer, {orientation, value, visible, minimum, maximum, line,
                                               page, Common(200, 10, 16, 150)}));
    }

    template <typename Window = platform::Window>
    static Window& WindowOf(CvAwtPeer* peer) {
        // Asking for the wrong kind of window throws here, since the cast is to a reference. This
        // also checks which class of window a peer has made.
        return dynamic_cast<Window&>(*peer->surface->window);
    }

    /// The targets of the control actions posted since the last call.
    static std::vector<int32_t> Actions() {
        std::vector<int32_t> targets;
        // Events of other kinds are taken and freed as well, so each call leaves the queue empty
        // and the next one sees only what came after it.
        while (CvNativeEvent* e = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0)) {
            if (e->code == Code::CtrlAction)
                targets.push_back(e->target);
            cvFreeNativeEvent(e);
        }
        return targets;
    }

    // The arguments are a copy, so numbers that a slot writes back are lost. A test that needs an
    // answer calls cvAwtControlSlot with arguments of its own.
    static CvAwtPeerError Call(CvAwtPeer* peer, CvAwtControlSlot slot, CvAwtOpArgs args) {
        return cvAwtControlSlot(*peer, slot, args);
    }
};

TEST_F(ControlPeers, ATapOnAButtonOrABoxPostsOneActionAndLeavesTheCheckToJava) {
    CvAwtPeer* button = Button(u"Go");
    CvAwtPeer* box = Checkbox(u"Sound", false, false);
    CvAwtPeer* radio = Checkbox(u"Loud", false, true, 100);
    ASSERT_EQ(WindowOf<platform::CheckBox>(radio).Mark(), platform::CheckMark::Round);
    ASSERT_EQ(WindowOf<platform::CheckBox>(box).Mark(), platform::CheckMark::Box);
    Settle();
    // The loop is settled and the queue emptied after each tap, so two actions from one control,
    // or one from the wrong control, would be seen at once.
    for (CvAwtPeer* peer : {button, box, radio}) {
        Click(WindowOf(peer));
        Settle();
        EXPECT_EQ(Actions(), std::vector<int32_t>{peer->handle.word});
    }
    // The taps alone must not set the check. It changes when Java answers with SetState, as below,
    // so the window never runs ahead of Java's state.
    EXPECT_FALSE(WindowOf<platform::CheckBox>(box).IsChecked());
    EXPECT_FALSE(WindowOf<platform::CheckBox>(radio).IsChecked());

    EXPECT_EQ(Call(box, CvAwtControlSlot::SetState, {.words = {1}}), CvAwtPeerError::None);
    EXPECT_EQ(Call(radio, CvAwtControlSlot::SetState, {.words = {1}}), CvAwtPeerError::None);
    EXPECT_TRUE(WindowOf<platform::CheckBox>(box).IsChecked());
    EXPECT_TRUE(WindowOf<platform::CheckBox>(radio).IsChecked());
    // The program's own change is not the user's: nothing is posted.
    Settle();
    EXPECT_TRUE(Actions().empty());
}

TEST_F(ControlPeers, ABoxThatJoinsOrLeavesAGroupChangesItsMarkAndKeepsItsCheck) {
    CvAwtPeer* box = Checkbox(u"Joins", true, false);
    auto& window = WindowOf<platform::CheckBox>(box);
    Settle();
    // Kept as the reference for both comparisons: joining the group must change the pixels, and
    // leaving it must bring back exactly these.
    const platform::Picture asBox = window.Grab();
    EXPECT_EQ(Call(box, CvAwtControlSlot::SetGrouped, {.words = {1}}), CvAwtPeerError::None);
    Settle();
    EXPECT_EQ(window.Mark(), platform::CheckMark::Round);
    // The check was set when the box was made, and only the mark may change. A control that lost
    // its state or its text in the change would fail here.
    EXPECT_TRUE(window.IsChecked());
    EXPECT_EQ(window.Text(), "Joins");
    EXPECT_FALSE(SamePixels(window.Grab(), asBox));
    // Still the same control: a tap only asks Java.
    Click(window);
    Settle();
    EXPECT_EQ(Actions(), std::vector<int32_t>{box->handle.word});
    EXPECT_TRUE(window.IsChecked());
    Call(box, CvAwtControlSlot::SetGrouped, {.words = {0}});
    Settle();
    EXPECT_EQ(window.Mark(), platform::CheckMark::Box);
    // Equal pixels show that the round mark, the tap and the way back have left no trace on the
    // window.
    EXPECT_TRUE(SamePixels(window.Grab(), asBox));
}

TEST_F(ControlPeers, AHiddenDisabledButtonGetsNoTap) {
    // Made with shown as false, the button is both hidden and disabled. The call to setVisible
    // below undoes only the first, so the tap must still find it deaf.
    CvAwtPeer* button = Button(u"Off", false);
    Settle();
    EXPECT_FALSE(WindowOf(button).IsShown());
    EXPECT_FALSE(WindowOf(button).IsEnabled());
    (void)button->ops->setVisible(*button, true);
    Click(WindowOf(button));
    Settle();
    EXPECT_TRUE(Actions().empty());
}

TEST_F(ControlPeers, LabelsAndButtonsChangeTheirTexts) {
    CvAwtPeer* label = Label(u"Before", CvAwtLabelAlignment::Left);
    CvAwtPeer* button = Button(u"Before");
    CvAwtPeer* box = Checkbox(u"Before", true, false);
    EXPECT_TRUE(WindowOf<platform::CheckBox>(box).IsChecked());
    Call(label, CvAwtControlSlot::SetText, {.text = u"Caf\u00e9 & co"});
    // The ampersand is part of the text and must come back as it was given, not be read as the
    // mark of a shortcut letter.
    Call(button, CvAwtControlSlot::SetLabel, {.text = u"A & B"});
    Call(box, CvAwtControlSlot::SetLabel, {.text = u"\u65e5\u672c"});
    // The label's window keeps its text in UTF-16, while the button and the box give theirs back
    // as narrow strings. That is why the expected values below are of two kinds.
    EXPECT_EQ(WindowOf<CAwtLabelWnd>(label).text(), u"Caf\u00e9 & co");
    EXPECT_EQ(WindowOf(button).Text(), "A & B");
    EXPECT_EQ(WindowOf(box).Text(), "\u65e5\u672c");
}

TEST_F(ControlPeers, EachControlIsSizedByItsTextAndAnEmptyOneByADigit) {
    CvAwtPeer* empty = Label(u"", CvAwtLabelAlignment::Left);
    CvAwtPeer* label = Label(u"Hello", CvAwtLabelAlignment::Left);
    CvAwtPeer* button = Button(u"Press me");
    CvAwtPeer* box = Checkbox(u"Tick", false, false);
    const platform::Font& font = WindowOf<CAwtLabelWnd>(label).PaintFont();
    const int lineHeight = font.ascent() + font.descent();
    const platform::Window& buttonWindow = WindowOf(button);
    // The expected sizes are worked out from the fonts of the windows, so they hold whatever font
    // is in use. The empty label takes the width of one digit in place of no text. A box adds 31
    // to its text and counts its line as at least 16 high before it adds 10.
    const struct {
        CvAwtPeer* peer;
        int32_t width, height;
    } cases[] = {
        {empty, font.Width("1") + 14, lineHeight + 4},
        {label, font.Width("Hello") + 14, lineHeight + 4},
        {button, buttonWindow.TextWidth("Press me") + 14, buttonWindow.LineHeight() + 4},
        {box, WindowOf(box).TextWidth("Tick") + 31, std::max(WindowOf(box).LineHeight(), 16) + 10},
    };
    for (const auto& c : cases) {
        int32_t width = 0, height = 0, minWidth = 0, minHeight = 0;
        EXPECT_EQ(c.peer->ops->getPreferredSize(*c.peer, width, height), CvAwtPeerError::None);
        // The minimum is the same as the preferred size for each of these controls, so a layout
        // that asks for either gets room for the whole text.
        EXPECT_EQ(c.peer->ops->getMinimumSize(*c.peer, minWidth, minHeight), CvAwtPeerError::None);
        EXPECT_EQ(width, c.width) << c.width;
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(minWidth, width);
        EXPECT_EQ(minHeight, height);
    }
}

TEST_F(ControlPeers, ALabelPlacesItsTextByItsAlignment) {
    CvAwtPeer* label = Label(u"Text", CvAwtLabelAlignment::Left);
    const CAwtLabelWnd& window = WindowOf<CAwtLabelWnd>(label);
    // For a text 41 wide in 100 pixels, the left margin is 2, the centre is (100 - 41) / 2 = 29
    // rounded down, and the right is 100 - 41 - 2 = 57. An alignment that is not known, 7, falls
    // back to the left.
    const struct { int32_t alignment, left; } cases[] = {{0, 2}, {1, 29}, {2, 57}, {7, 2}};
    for (auto [alignment, left] : cases) {
        Call(label, CvAwtControlSlot::SetAlignment, {.words = {alignment}});
        EXPECT_EQ(window.TextLeft(100, 41), left) << alignment;
    }
}

TEST_F(ControlPeers, ALabelPaintsItsTextInItsColoursWhereItsAlignmentSays) {
    CvAwtPeer* left = Label(u"WWW", CvAwtLabelAlignment::Left, 200);
    CvAwtPeer* right = Label(u"WWW", CvAwtLabelAlignment::Right, 200);
    // Both labels were made at (10, 10), so one is moved to a row of its own before the picture is
    // taken.
    WindowOf(right).Move({10, 40});
    (void)left->ops->setBackground(*left, 0x00ff00);
    Settle();
    const platform::Picture shot = page.Grab();
    ASSERT_TRUE(shot.SavePng(::testing::TempDir() + "label_peers.png"));
    // The first and last dark columns of each label's row of text.
    auto inkColumns = [&](int top) {
        // -1 stands for no ink found. A pixel is dark when its two lower colour bytes are both
        // below 0x40. The green background fails this by its green byte and the white one by both,
        // so the same test works on either label.
        int first = -1, last = -1;
        for (int x = 0; x < 240; x++)
            for (int y = top; y < top + 20; y++)
                if ((shot.ColorAt({x, y}) & 0xff) < 0x40 &&
                    (shot.ColorAt({x, y}) >> 8 & 0xff) < 0x40) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return std::pair{first, last};
    };
    const int textWidth = WindowOf<CAwtLabelWnd>(left).PaintFont().Width("WWW");
    const auto [leftFirst, leftLast] = inkColumns(10);
    // The text starts 2 pixels inside the label, which itself starts at 10. The 2 pixels more that
    // are allowed leave room for the empty edge of the first letter.
    EXPECT_GE(leftFirst, 10 + 2);
    EXPECT_LE(leftFirst, 10 + 4);
    const auto [rightFirst, rightLast] = inkColumns(40);
    // The right label ends at 10 + 200 = 210 and its text 2 pixels before that, at 208. The last
    // ink may be up to 3 pixels short of it.
    EXPECT_GE(rightLast, 10 + 200 - 2 - 3);
    EXPECT_LE(rightLast, 10 + 200 - 2);
    // Ink further left than the measured width of the text would mean that it was not placed by
    // that width.
    EXPECT_GT(rightFirst, 10 + 200 - 2 - textWidth - 1);
    EXPECT_EQ(shot.ColorAt({12, 11}), 0x00ff00u);
    // The top left corner of the right label is free of text, and it stays white because the green
    // was set on the other label alone.
    EXPECT_EQ(shot.ColorAt({12, 41}), 0xffffffu);
}

TEST_F(ControlPeers, AControlNeedsAParentWindow) {
    CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Button);
    CvAwtCreateArgs orphan = Common(0, 0, 10, 10);
    orphan.parent = nullptr;
    // The missing parent is reported as the error that Java raises for null. No window has been
    // made at that point, and the peer is freed by hand because Keep never received it.
    EXPECT_EQ(cvAwtButtonCreate(*peer, {u"x", orphan}), CvAwtPeerError::NullPointerException);
    EXPECT_EQ(peer->surface, nullptr);
    cvAwtFreePeer(peer);
}

}  // namespace

namespace {

// Adds a reader for adjustments. Each test calls it after the step it looks at, because
// adjustments that wait in the queue merge and the ones between would not be seen.
struct ScrollbarPeers : ControlPeers {
    /// The adjustments posted since the last call, as (type, value) pairs.
    static std::vector<std::pair<int32_t, int32_t>> Adjustments() {
        std::vector<std::pair<int32_t, int32_t>> seen;
        while (CvNativeEvent* e = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0)) {
            if (e->code == Code::CtrlAdjustment)
                seen.push_back({e->data1, e->data2});
            cvFreeNativeEvent(e);
        }
        return seen;
    }
};

TEST_F(ScrollbarPeers, JavasValuesBecomeTheBarsRangePageAndPosition) {
    auto& bar = WindowOf<CAwtScrollBarWnd>(Scrollbar(1, 5, 10, 0, 100));
    EXPECT_EQ(bar.Minimum(), 0);
    // Java's maximum of 100 is one past the end, while the bar's maximum is the last value in the
    // range, 99. The visible amount becomes the page unchanged.
    EXPECT_EQ(bar.Maximum(), 99);
    EXPECT_EQ(bar.Page(), 10);
    EXPECT_EQ(bar.Position(), 5);
}

TEST_F(ScrollbarPeers, EachRequestMovesByJavasIncrementsWithinTheLastFullPage) {
    using platform::ScrollCode;
    // With a page of 10 the last full page starts at 99 - 10 + 1 = 90. So 85 + 30 stops at 90, as
    // does a thumb asked to go to 120, while 5 - 30 stops at 0. A line moves by 15: 0 to 15 and 20
    // to 5.
    const struct {
        int32_t from;
        ScrollCode code;
        int32_t requested;
        int32_t type, to;
    } cases[] = {
        {0, ScrollCode::LineDown, 0, 1, 15},
        {20, ScrollCode::LineUp, 0, 0, 5},
        {5, ScrollCode::PageUp, 0, 2, 0},
        {85, ScrollCode::PageDown, 0, 3, 90},
        {10, ScrollCode::ThumbPosition, 120, 4, 90},
    };
    // The line and the page increments, 15 and 30, differ from each other and from the visible
    // amount of 10, so a step that used the wrong one would end at another value.
    CvAwtPeer* peer = Scrollbar(1, 0, 10, 0, 100, 15, 30);
    auto& bar = WindowOf<CAwtScrollBarWnd>(peer);
    for (const auto& c : cases) {
        bar.SetPosition(c.from);
        bar.OnScroll(c.code, c.requested);
        EXPECT_EQ(bar.Position(), c.to) << c.from;
        EXPECT_EQ(Adjustments(), (std::vector<std::pair<int32_t, int32_t>>{{c.type, c.to}}));
    }
}

TEST_F(ScrollbarPeers, ABarThatCannotScrollStaysAtItsMinimumAndPostsNothing) {
    using platform::ScrollCode;
    // A page as large as the range (0 to 9), and a page larger than it above a minimum of 10.
    auto& full = WindowOf<CAwtScrollBarWnd>(Scrollbar(1, 0, 10, 0, 10));
    // The range is 10 to 14, so a full page would have to start at 14 - 10 + 1 = 5, below the
    // minimum. The minimum has to win, or the bar would be sent to 5.
    auto& over = WindowOf<CAwtScrollBarWnd>(Scrollbar(1, 10, 10, 10, 15));
    for (CAwtScrollBarWnd* bar : {&full, &over}) {
        for (ScrollCode code : {ScrollCode::LineDown, ScrollCode::LineUp, ScrollCode::PageDown})
            bar->OnScroll(code, 0);
        EXPECT_EQ(bar->Position(), bar->Minimum());
    }
    EXPECT_TRUE(Adjustments().empty());
}

TEST_F(ScrollbarPeers, AFullBarIsGreyWithoutAThumbAndDeafToTaps) {
    CvAwtPeer* peer = Scrollbar(1, 0, 100, 0, 100);
    auto& bar = WindowOf<CAwtScrollBarWnd>(peer);
    // Between the arrows only the groove, one colour along the middle; the arrows' darkest ink.
    struct Look {
        size_t middleColours;
        int arrowInk;
    };
    // Settles first, so that the picture shows the latest values, then reads the window alone.
    auto look = [&] {
        Settle();
        const platform::Picture shot = bar.Grab();
        // The arrows are taken as squares as wide as the bar, so the column between them starts
        // one width below the top and ends one width above the bottom.
        const int arrow = shot.size().width;
        std::set<platform::Color> colours;
        for (int y = arrow; y < shot.size().height - arrow; y++)
            colours.insert(shot.ColorAt({shot.size().width / 2, y}));
        // Starts at the lightest value and goes down to the lowest byte found among the pixels of
        // the first arrow, so a smaller number means darker ink.
        int ink = 0xff;
        for (int y = 0; y < arrow; y++)
            for (int x = 0; x < arrow; x++)
                ink = std::min(ink, static_cast<int>(shot.ColorAt({x, y}) & 0xff));
        return Look{colours.size(), ink};
    };
    const Look full = look();
    EXPECT_TRUE(bar.IsFull());
    // One colour along the middle means that there is no thumb: a thumb would add at least one
    // more to the set.
    EXPECT_EQ(full.middleColours, 1u);
    // The bar is 150 high, so these points hit the upper arrow, the groove and the lower arrow in
    // turn.
    for (platform::Point at : {platform::Point{8, 4}, {8, 75}, {8, 145}})
        Click(bar, at);
    Settle();
    EXPECT_TRUE(Adjustments().empty());

    // The words are value, visible amount, minimum and maximum. Half of the range is now in view,
    // so the same bar has to wake up again.
    Call(peer, CvAwtControlSlot::SetValues, {.words = {0, 50, 0, 100}});
    const Look half = look();
    EXPECT_FALSE(bar.IsFull());
    EXPECT_GT(half.middleColours, 1u);
    // The arrows of a full bar are clearly lighter, by more than 0x30, not merely different by a
    // rounding of the colour.
    EXPECT_GT(full.arrowInk, half.arrowInk + 0x30);
    // The same point on the lower arrow that was ignored while the bar was full now brings one
    // adjustment.
    Click(bar, {8, 145});
    Settle();
    EXPECT_EQ(Adjustments().size(), 1u);
}

TEST_F(ScrollbarPeers, ADragIsHeardStepByStepAndMovesTheBarOnlyWhenReleased) {
    using platform::ScrollCode;
    CvAwtPeer* peer = Scrollbar(1, 5, 10, 0, 100);
    auto& bar = WindowOf<CAwtScrollBarWnd>(peer);
    // A step of a drag posts type 4 with the value under the thumb, but the bar's own position
    // stays at 5 until the release.
    bar.OnScroll(ScrollCode::ThumbTrack, 30);
    EXPECT_EQ(Adjustments(), (std::vector<std::pair<int32_t, int32_t>>{{4, 30}}));
    bar.OnScroll(ScrollCode::ThumbTrack, 40);
    EXPECT_EQ(bar.Position(), 5);
    // Java's answer to the drag waits for the release.
    Call(peer, CvAwtControlSlot::SetValues, {.words = {40, 10, 0, 100}});
    // Java's values arrive in the middle of the drag. Applying them at once would pull the thumb
    // from under the user's pointer.
    EXPECT_EQ(bar.Position(), 5);
    // The release ends the drag, and only now does the position follow. It brings the same 40 that
    // the last step asked for.
    bar.OnScroll(ScrollCode::ThumbPosition, 40);
    EXPECT_EQ(bar.Position(), 40);
    // Adjustments not yet taken merge into the newest.
    EXPECT_EQ(Adjustments(), (std::vector<std::pair<int32_t, int32_t>>{{4, 40}}));
    Call(peer, CvAwtControlSlot::SetValues, {.words = {50, 10, 0, 100}});
    // With the drag over, values from Java take effect at once again.
    EXPECT_EQ(bar.Position(), 50);
}

TEST_F(ScrollbarPeers, AThumbDraggedBackToWhereTheBarStandsBringsJavaBackToo) {
    using platform::ScrollCode;
    auto& bar = WindowOf<CAwtScrollBarWnd>(Scrollbar(1, 5, 10, 0, 100));
    bar.OnScroll(ScrollCode::ThumbTrack, 30);
    EXPECT_EQ(Adjustments(), (std::vector<std::pair<int32_t, int32_t>>{{4, 30}}));
    // The bar still stands at 5, so a check against its own position would find no change here.
    // Java was last told 30, however, and must hear 5, or it would stay at 30.
    bar.OnScroll(ScrollCode::ThumbTrack, 5);
    EXPECT_EQ(Adjustments(), (std::vector<std::pair<int32_t, int32_t>>{{4, 5}}));
    // Released where Java already is, the bar has nothing more to say.
    bar.OnScroll(ScrollCode::ThumbPosition, 5);
    EXPECT_EQ(bar.Position(), 5);
    EXPECT_TRUE(Adjustments().empty());
}

TEST_F(ScrollbarPeers, ATapOnTheBarIsReportedAndTheBarWaitsToBeTold) {
    // A platform bar without a peer, to show what the platform does by itself: it reports the tap
    // through onScroll and leaves its position alone.
    platform::ScrollBar bare{page, platform::Axis::Vertical};
    bare.SetBounds({0, 0, 16, 150});
    // The order is minimum, maximum, page and position, so the bar starts at 20.
    bare.SetValues(0, 99, 10, 20);
    std::vector<platform::ScrollCode> heard;
    bare.onScroll = [&](platform::ScrollCode code, int) { heard.push_back(code); };
    Settle();
    Click(bare, {8, 140});
    Settle();
    EXPECT_EQ(bare.Position(), 20);
    ASSERT_EQ(heard.size(), 1u);
    // Row 140 of 150 may belong to the arrow or to the groove, depending on how long the arrow is,
    // so the test accepts either report.
    EXPECT_TRUE(heard[0] == platform::ScrollCode::LineDown ||
                heard[0] == platform::ScrollCode::PageDown);

    // The peer's bar moves, by its own increments.
    CvAwtPeer* peer = Scrollbar(1, 20, 10, 0, 100, 15, 30);
    Settle();
    (void)Adjustments();
    Click(WindowOf(peer), {8, 140});
    Settle();
    const auto seen = Adjustments();
    ASSERT_EQ(seen.size(), 1u);
    // From 20, a line goes to 20 + 15 = 35 and a page to 20 + 30 = 50. The type that came with the
    // value tells which one to expect.
    EXPECT_EQ(seen[0].second, seen[0].first == 1 ? 35 : 50);
    EXPECT_EQ(WindowOf<CAwtScrollBarWnd>(peer).Position(), seen[0].second);
}

TEST_F(ScrollbarPeers, AScrollbarPrefersItsThicknessAcrossAndAHundredAlong) {
    // Both bars are made with bounds of 16 x 150, so the 100 along does not come from the size
    // they have but from the preference itself.
    const struct { int32_t orientation, width, height; } cases[] = {{0, 100, 16}, {1, 16, 100}};
    for (auto [orientation, expectedWidth, expectedHeight] : cases) {
        CvAwtPeer* peer = Scrollbar(orientation, 0, 10, 0, 100);
        int32_t width = 0, height = 0;
        (void)peer->ops->getPreferredSize(*peer, width, height);
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
    }
}

}  // namespace

namespace {

// Adds the making of choices and lists, and readers for their items, their selection and the item
// events that they post.
struct ListPeers : ControlPeers {
    // The height is given so that a test can check the closed box against it. A selection of -1
    // goes with a choice of no items.
    CvAwtPeer* Choice(std::vector<std::u16string> items, int32_t selected, int32_t height = 20) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Choice);
        return Keep(peer, cvAwtChoiceCreate(*peer, {items, selected, Common(10, 10, 120, height)}));
    }

    CvAwtPeer* List(std::vector<std::u16string> items, bool multiple,
                    std::vector<int32_t> selected = {}) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::List);
        return Keep(peer,
                    cvAwtListCreate(*peer, {items, multiple, selected, Common(10, 40, 120, 100)}));
    }

    // Writes the list as one string with a star after each selected item, such as "a b* c", so
    // that one comparison covers the items, their order and the selection.
    static std::string Items(CvAwtPeer* peer) {
        const auto& list = WindowOf<platform::ListBox>(peer);
        std::string items;
        for (int i = 0; i < list.Count(); i++)
            items += (i ? " " : "") + list.ItemText(i) + (list.IsSelected(i) ? "*" : "");
        return items;
    }

    static std::vector<int32_t> Selected(CvAwtPeer* peer) {
        // The count is asked for first, because the slot that follows fills a buffer supplied by
        // the caller, which must have the right size.
        CvAwtOpArgs count;
        EXPECT_EQ(cvAwtControlSlot(*peer, CvAwtControlSlot::GetSelectedCount, count),
                  CvAwtPeerError::None);
        std::vector<int32_t> indexes(static_cast<size_t>(count.words[0]));
        // Call takes its arguments as a copy, yet the answer arrives, since ints refers to the
        // vector here and does not hold the numbers itself.
        Call(peer, CvAwtControlSlot::GetSelectedIndexes, {.ints = indexes});
        return indexes;
    }

    /// The item events posted since the last call, as (code, index, state).
    static std::vector<std::tuple<Code, int32_t, int32_t>> ItemEvents() {
        std::vector<std::tuple<Code, int32_t, int32_t>> seen;
        while (CvNativeEvent* e = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0)) {
            // Actions are kept next to the item states, so a tap that wrongly posted an action as
            // well would show up as an extra entry.
            if (e->code == Code::CtrlItemState || e->code == Code::CtrlAction)
                seen.push_back({e->code, e->data1, e->data2});
            cvFreeNativeEvent(e);
        }
        return seen;
    }
};

TEST_F(ListPeers, StockControlsShowJavasColoursFromTheStartAndWhenTheyChange) {
    // Three colours that differ clearly, so that pixels of the old paper cannot be taken for those
    // of the new one or for ink.
    constexpr CvJavaRgb kInk = 0xc00000, kPaper = 0x40c0ff, kNewPaper = 0xffe040;
    CvAwtPeer* field = cvAwtNewPeer(CvAwtPeerKind::TextField);
    Keep(field, cvAwtTextFieldCreate(*field, {u"WWW", 0, true, Common(10, 150, 100, 24)}));
    CvAwtPeer* area = cvAwtNewPeer(CvAwtPeerKind::TextArea);
    Keep(area, cvAwtTextAreaCreate(*area, {u"WWW", static_cast<int32_t>(CvAwtTextScrollBars::None),
                                           true, Common(120, 150, 100, 40)}));
    // The number printed when a check fails is the index in this list: the button, the two boxes,
    // the choice, the list, the text field and the text area.
    CvAwtPeer* peers[] = {Button(u"WWW"),
                          Checkbox(u"WWW", true, false),
                          Checkbox(u"WWW", true, true, 100),
                          Choice({u"WWW"}, 0),
                          List({u"WWW", u"MMM"}, false),
                          field,
                          area};
    for (CvAwtPeer* peer : peers) {
        (void)peer->ops->setForeground(*peer, kInk);
        (void)peer->ops->setBackground(*peer, kPaper);
    }
    Settle();
    for (size_t i = 0; i < std::size(peers); i++) {
        // Each window is grabbed by itself, because the helpers put several in the same place: the
        // list covers the button and both boxes in the page.
        const platform::Picture shot = WindowOf(peers[i]).Grab();
        const int area = shot.size().width * shot.size().height;
        // A quarter of the area is asked for, which leaves room for frames, arrows, marks and a
        // selected row that are drawn in other colours.
        EXPECT_GT(PixelsOf(shot, kPaper), area / 4) << i;
        EXPECT_GT(PixelsOf(shot, kInk), 0) << i;
        (void)peers[i]->ops->setBackground(*peers[i], kNewPaper);
    }
    Settle();
    for (size_t i = 0; i < std::size(peers); i++) {
        const platform::Picture shot = WindowOf(peers[i]).Grab();
        // Not one pixel of the old paper may remain, so the change has to repaint the whole window
        // and not only the part behind the text.
        EXPECT_EQ(PixelsOf(shot, kPaper), 0) << i;
        EXPECT_GT(PixelsOf(shot, kNewPaper), shot.size().width * shot.size().height / 4) << i;
    }
}

TEST_F(ListPeers, AChoiceShowsItsItemsAndReportsTheUsersChoiceOnce) {
    CvAwtPeer* peer = Choice({u"red", u"green", u"blue"}, 1);
    auto& box = WindowOf<platform::ComboBox>(peer);
    EXPECT_EQ(box.Count(), 3);
    EXPECT_EQ(box.Selection(), 1);
    // Cyan goes in at 1, which makes red, cyan, green, blue. Taking out index 0 leaves cyan,
    // green, blue, and index 2 is then blue.
    Call(peer, CvAwtControlSlot::AddItem, {.words = {1}, .text = u"cyan"});
    // An index beyond the end adds nothing, and raises nothing.
    EXPECT_EQ(Call(peer, CvAwtControlSlot::AddItem, {.words = {9}, .text = u"x"}),
              CvAwtPeerError::None);
    Call(peer, CvAwtControlSlot::RemoveItem, {.words = {0}});
    Call(peer, CvAwtControlSlot::SelectItem, {.words = {2}});
    EXPECT_EQ(box.Count(), 3);
    EXPECT_EQ(box.ItemText(0), "cyan");
    EXPECT_EQ(box.ItemText(2), "blue");
    EXPECT_EQ(box.Selection(), 2);
    Settle();
    // Items added, removed and selected by the program are not the user's choice, so nothing may
    // have been posted up to here.
    EXPECT_TRUE(ItemEvents().empty());
    // The user picks green. One item event comes with the index 1, and no action comes with it.
    Choose(box, 1);
    Settle();
    EXPECT_EQ(ItemEvents(),
              (std::vector<std::tuple<Code, int32_t, int32_t>>{{Code::CtrlItemState, 1, 0}}));
}

TEST_F(ListPeers, AChoiceIsAsHighAsItsComponentAndAsWideAsItsWidestItem) {
    CvAwtPeer* empty = Choice({}, -1);
    CvAwtPeer* peer = Choice({u"a", u"much longer"}, 0);
    int32_t width = 0, height = 0;
    (void)empty->ops->getPreferredSize(*empty, width, height);
    // Without items only the 16 pixels beside the text remain. The 14 around a text are added when
    // there is one, as the second choice shows.
    EXPECT_EQ(width, 16);
    const auto& box = WindowOf<platform::ComboBox>(peer);
    (void)peer->ops->getPreferredSize(*peer, width, height);
    EXPECT_EQ(width, box.TextWidth("much longer") + 14 + 16);
    EXPECT_EQ(height, box.LineHeight() + 4);
    Settle();
    // The closed box has the height that its component was given, not its preferred one, and
    // follows when setBounds changes it to 24.
    EXPECT_EQ(box.Bounds().height, 20);
    (void)peer->ops->setBounds(*peer, applet, 10, 10, 120, 24);
    Settle();
    EXPECT_EQ(box.Bounds().height, 24);
}

TEST_F(ListPeers, AListKeepsEveryGivenSelectionAndDeselectsOnlyTheIndexNamed) {
    CvAwtPeer* single = List({u"a", u"b", u"c"}, false, {1});
    CvAwtPeer* multiple = List({u"a", u"b", u"c", u"d"}, true, {0, 2, 3});
    EXPECT_EQ(Items(single), "a b* c");
    EXPECT_EQ(Selected(single), std::vector<int32_t>{1});
    EXPECT_EQ(Items(multiple), "a* b c* d*");
    EXPECT_EQ(Selected(multiple), (std::vector<int32_t>{0, 2, 3}));
    // Index 2 is not the selected one in this list, so b must stay selected. In the other list the
    // same call clears c and leaves a and d.
    Call(single, CvAwtControlSlot::Deselect, {.words = {2}});
    Call(multiple, CvAwtControlSlot::Deselect, {.words = {2}});
    EXPECT_EQ(Items(single), "a b* c");
    EXPECT_EQ(Items(multiple), "a* b c d*");
    // Selecting a in a list of one selection takes it away from b, so clearing a afterwards leaves
    // none selected.
    Call(single, CvAwtControlSlot::Select, {.words = {0}});
    Call(single, CvAwtControlSlot::Deselect, {.words = {0}});
    EXPECT_EQ(Items(single), "a b c");
    EXPECT_TRUE(Selected(single).empty());
    // Bad indexes change nothing.
    Call(multiple, CvAwtControlSlot::Select, {.words = {9}});
    Call(multiple, CvAwtControlSlot::Deselect, {.words = {-1}});
    EXPECT_EQ(Items(multiple), "a* b c d*");
}

TEST_F(ListPeers, ItemsAreAddedAndDeletedByIndex) {
    // The range includes both ends. A start after its end deletes nothing, 4 to 4 deletes one
    // item, and an end past the last item stops there, so 3 to 9 takes d and e.
    const struct {
        int32_t start, end;
        const char* left;
    } cases[] = {
        {3, 1, "a b c d e"},
        {1, 3, "a e"},
        {4, 4, "a b c d"},
        {3, 9, "a b c"},
    };
    for (const auto& c : cases) {
        // Each case needs a new list, because the deletion changes it. With b added at 1 the items
        // are a b c e, and d added at 3 then gives a b c d e.
        CvAwtPeer* list = List({u"a", u"c", u"e"}, false);
        Call(list, CvAwtControlSlot::AddItem, {.words = {1}, .text = u"b"});
        Call(list, CvAwtControlSlot::AddItem, {.words = {3}, .text = u"d"});
        Call(list, CvAwtControlSlot::DeleteItems, {.words = {c.start, c.end}});
        EXPECT_EQ(Items(list), c.left) << c.start << "-" << c.end;
    }
    CvAwtPeer* list = List({u"a", u"b"}, false);
    Call(list, CvAwtControlSlot::RemoveAll, {});
    EXPECT_EQ(Items(list), "");
}

TEST_F(ListPeers, ChangingTheModeKeepsTheItemsAndClearsTheSelection) {
    CvAwtPeer* list = List({u"a", u"b", u"c"}, false, {2});
    // The selected c must not carry over into the new mode, though the items do.
    Call(list, CvAwtControlSlot::SetMultipleMode, {.words = {1}});
    EXPECT_EQ(Items(list), "a b c");
    Call(list, CvAwtControlSlot::Select, {.words = {0}});
    // The second selection stays next to the first, which shows that the list really takes several
    // now.
    Call(list, CvAwtControlSlot::Select, {.words = {1}});
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{0, 1}));
    // Going back would leave two items selected in a list that allows one, so the selection is
    // cleared in this direction too.
    Call(list, CvAwtControlSlot::SetMultipleMode, {.words = {0}});
    EXPECT_EQ(Items(list), "a b c");
}

TEST_F(ListPeers, TapsOnAListReportTheTappedItemAndItsNewState) {
    CvAwtPeer* multiple = List({u"a", u"b", u"c"}, true);
    Settle();
    (void)ItemEvents();
    // Events left from the making of the list have been taken, so that only the taps count below.
    auto& list = WindowOf<platform::ListBox>(multiple);
    ClickItem(list, 1);
    Settle();
    EXPECT_EQ(ItemEvents(),
              (std::vector<std::tuple<Code, int32_t, int32_t>>{{Code::CtrlItemState, 1, 1}}));
    // The second tap on the same item deselects it, and the state in the event turns from 1 to 0.
    // A list changes its own selection at a tap, unlike a check box, which waits for Java.
    ClickItem(list, 1);
    Settle();
    EXPECT_EQ(ItemEvents(),
              (std::vector<std::tuple<Code, int32_t, int32_t>>{{Code::CtrlItemState, 1, 0}}));
    // A selection made by the program posts nothing, as with the other controls.
    Call(multiple, CvAwtControlSlot::Select, {.words = {2}});
    Settle();
    EXPECT_TRUE(ItemEvents().empty());
}

TEST_F(ListPeers, AListPrefersAHundredPixelsByTwentyARow) {
    CvAwtPeer* list = List({}, false);
    // The first word brings the number of rows, and the slot writes the width and the height into
    // the next two. These arguments are kept here, not passed through Call, so that the answer can
    // be read: 4 rows of 20 give 80.
    CvAwtOpArgs args{.words = {4}};
    EXPECT_EQ(cvAwtControlSlot(*list, CvAwtControlSlot::GetPreferredRowsSize, args),
              CvAwtPeerError::None);
    EXPECT_EQ(args.words[1], 100);
    EXPECT_EQ(args.words[2], 80);
}

}  // namespace

namespace {

TEST_F(ListPeers, EveryControlShowsInAnAppletSizedPanel) {
    // The helpers make the controls at places that overlap. The rectangles here do not, so each
    // control can be seen in the picture once it has been moved.
    const struct {
        CvAwtPeer* peer;
        platform::Rect at;
    } controls[] = {
        {Label(u"Name:", CvAwtLabelAlignment::Left), {10, 10, 100, 20}},
        {Button(u"Send"), {120, 10, 80, 24}},
        {Checkbox(u"Sound", true, false), {10, 40, 100, 24}},
        {Checkbox(u"Loud", true, true), {120, 40, 100, 24}},
        {Choice({u"red", u"green"}, 1), {10, 70, 100, 22}},
        {List({u"one", u"two", u"three"}, true, {0, 2}), {10, 100, 100, 90}},
        {Scrollbar(1, 20, 10, 0, 100), {200, 70, 16, 120}},
    };
    for (const auto& control : controls)
        (void)control.peer->ops->setBounds(*control.peer, applet, control.at.x, control.at.y,
                                           control.at.width, control.at.height);
    Settle();
    const platform::Picture shot = page.Grab();
    ASSERT_TRUE(shot.SavePng(::testing::TempDir() + "control_peers.png"));
    // Looks for the texts in what the page shows, so a control that exists but is covered or
    // unpainted is not enough.
    EXPECT_NE(VisibleText(page).find("Send"), std::string::npos);
    EXPECT_NE(VisibleText(page).find("Sound"), std::string::npos);
    for (const auto& control : controls) {
        EXPECT_TRUE(WindowOf(control.peer).IsShown());
        EXPECT_EQ(WindowOf(control.peer).Bounds(), control.at);
    }
}

}  // namespace

namespace {

// Tests a pane without a real child in most cases: the pane is told the child's size and works out
// its bars from that. The tests rely on a bar of 13 pixels and a border of 1.
struct ScrollPanePeers : ControlPeers {
    static constexpr int32_t kBar = platform::kScrollBarThickness;
    static constexpr int32_t kBorder = CAwtScrollPaneWnd::kBorder;

    /// A pane of 100 x 100 at (10, 10) of the applet, holding a child of that size.
    CvAwtPeer* Pane(int32_t policy, int32_t childWidth, int32_t childHeight) {
        CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::ScrollPane);
        Keep(peer, cvAwtScrollPaneCreate(*peer, {policy, 15, 15, Common(10, 10, 100, 100)}));
        // The bars depend on the child's size, which the pane learns here, after it has been made.
        // Both line increments were set to 15 above.
        CallPane(peer, CvAwtControlSlot::ChildResized, childWidth, childHeight);
        Settle();
        return peer;
    }

    static CvAwtOpArgs CallPane(CvAwtPeer* peer, CvAwtControlSlot slot, int32_t a = 0,
                                int32_t b = 0) {
        // The arguments are returned, so that a test can read what the slot wrote into the words,
        // such as the width of a bar.
        CvAwtOpArgs args{.words = {a, b}};
        EXPECT_EQ(cvAwtControlSlot(*peer, slot, args), CvAwtPeerError::None);
        return args;
    }

    static CvAwtOpArgs Insets(CvAwtPeer* peer) {
        CvAwtOpArgs args;
        // The insets are asked for through the peer's own slots and not through cvAwtControlSlot.
        EXPECT_EQ(peer->ops->slot(CvAwtSlot::GetInsets)(*peer, args), CvAwtPeerError::None);
        return args;
    }

    /// The adjustments posted since the last call, as (bar, type, value).
    static std::vector<std::tuple<int32_t, int32_t, int32_t>> Adjustments() {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> seen;
        while (CvNativeEvent* e = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0)) {
            // The x of the event says which bar moved: 0 for the horizontal one and 1 for the
            // vertical one.
            if (e->code == Code::CtrlAdjustment)
                seen.emplace_back(e->x, e->data1, e->data2);
            cvFreeNativeEvent(e);
        }
        return seen;
    }
};

TEST_F(ScrollPanePeers, ThePolicyAndTheChildsSizeDecideTheBarsAndTheInsets) {
    constexpr int32_t kAsNeeded = 0, kAlways = 1, kNever = 2, kUnknown = 9;
    // Beside a bar 100 - 13 - 1 = 86 pixels are left.
    const struct {
        int32_t policy, childWidth, childHeight;
        bool horizontal, vertical;
    } cases[] = {
        {kAsNeeded, 90, 50, false, false}, {kAsNeeded, 90, 150, true, true},
        {kAsNeeded, 80, 150, false, true}, {kAsNeeded, 150, 50, true, false},
        {kAsNeeded, 150, 90, true, true},  {kUnknown, 150, 50, true, false},
        {kAlways, 10, 10, true, true},     {kNever, 500, 500, false, false},
    };
    // Without bars 98 pixels are in view, so 90 x 50 fits. At 90 x 150 the vertical bar leaves 86,
    // too little for 90, so the horizontal one is needed as well; 80 still fits beside it. The
    // unknown policy 9 acts like the one that shows bars as needed.
    for (auto [policy, childWidth, childHeight, horizontal, vertical] : cases) {
        SCOPED_TRACE(testing::Message() << policy << ": " << childWidth << " x " << childHeight);
        CvAwtPeer* peer = Pane(policy, childWidth, childHeight);
        const auto& pane = WindowOf<CAwtScrollPaneWnd>(peer);
        EXPECT_EQ(pane.shown(platform::Axis::Horizontal), horizontal);
        EXPECT_EQ(pane.shown(platform::Axis::Vertical), vertical);
        const CvAwtOpArgs insets = Insets(peer);
        EXPECT_EQ(insets.words[0], kBorder);
        EXPECT_EQ(insets.words[1], kBorder);
        // An inset counts a bar in place of the border on its side, so 100 - 1 - 13 = 86 pixels
        // are left. The client size below takes off the bar and both borders, which gives 85.
        EXPECT_EQ(insets.words[2], vertical ? kBar : kBorder);
        EXPECT_EQ(insets.words[3], horizontal ? kBar : kBorder);
        // The bars and the border take their room from the window the child is shown in.
        EXPECT_EQ(pane.ClientSize().width, 100 - 2 * kBorder - (vertical ? kBar : 0));
        EXPECT_EQ(pane.ClientSize().height, 100 - 2 * kBorder - (horizontal ? kBar : 0));
    }
}

TEST_F(ScrollPanePeers, EachBarSpansTheChildWithAPageOfWhatIsInView) {
    const auto& pane = WindowOf<CAwtScrollPaneWnd>(Pane(0, 90, 150));
    // A bar's maximum is the last pixel of the child, 90 - 1 = 89 across and 150 - 1 = 149 down.
    // Its page is the 86 pixels left by the insets.
    const CvAwtPaneBar& across = pane.bar(platform::Axis::Horizontal);
    const CvAwtPaneBar& down = pane.bar(platform::Axis::Vertical);
    EXPECT_EQ(std::tuple(across.minimum, across.maximum, across.page), std::tuple(0, 89, 86));
    EXPECT_EQ(std::tuple(down.minimum, down.maximum, down.page), std::tuple(0, 149, 86));
    // The pane is the last peer that was made, so made.back() is its peer.
    EXPECT_EQ(CallPane(made.back(), CvAwtControlSlot::GetVScrollbarWidth).words[0], kBar);
    EXPECT_EQ(CallPane(made.back(), CvAwtControlSlot::GetHScrollbarHeight).words[0], kBar);
}

TEST_F(ScrollPanePeers, TheUsersScrollingStopsAtTheLastFullPageAndIsPostedOnce) {
    using platform::Axis;
    using platform::ScrollAction;
    constexpr int32_t kHorizontal = 0, kVertical = 1;
    // A child of 90 x 150 in 86 x 86 of view: the last full page starts at 4 and at 64.
    const struct {
        Axis axis;
        int32_t from;
        ScrollAction action;
        int32_t thumb;
        int32_t bar, type, to;
    } cases[] = {
        {Axis::Vertical, 0, ScrollAction::LineForward, 0, kVertical, 1, 15},
        {Axis::Vertical, 20, ScrollAction::LineBack, 0, kVertical, 0, 5},
        {Axis::Vertical, 10, ScrollAction::PageBack, 0, kVertical, 2, 0},
        {Axis::Vertical, 50, ScrollAction::PageForward, 0, kVertical, 3, 64},
        {Axis::Vertical, 10, ScrollAction::Track, 200, kVertical, 4, 64},
        {Axis::Horizontal, 0, ScrollAction::LineForward, 0, kHorizontal, 1, 4},
    };
    CvAwtPeer* peer = Pane(0, 90, 150);
    auto& pane = WindowOf<CAwtScrollPaneWnd>(peer);
    // A line goes 15: 0 to 15 and 20 to 5. A page back from 10 stops at 0, and a page on from 50
    // stops at 64, as does a track to 200. Across, a line from 0 would reach 15 but stops at 4.
    for (const auto& c : cases) {
        // Puts the bar at its start for this case. What is in the queue is dropped before the
        // scroll, so the list holds only what the scroll posts.
        pane.SetValue(c.axis, c.from);
        (void)Adjustments();
        pane.OnScroll(c.axis, c.action, c.thumb);
        EXPECT_EQ(Adjustments(), (std::vector{std::tuple(c.bar, c.type, c.to)})) << c.from;
        // The bar has moved by itself to the value that it posted, without waiting for an answer
        // from Java.
        EXPECT_EQ(pane.bar(c.axis).position, c.to);
    }
    // At either end a step that goes nowhere posts nothing.
    pane.SetScrollPosition(0, 64);
    pane.OnScroll(Axis::Vertical, ScrollAction::LineForward, 0);
    pane.OnScroll(Axis::Horizontal, ScrollAction::LineBack, 0);
    // This action posts nothing either, even with the vertical bar standing at 64.
    pane.OnScroll(Axis::Vertical, ScrollAction::ToStart, 0);
    EXPECT_TRUE(Adjustments().empty());
}

TEST_F(ScrollPanePeers, APageLargerThanTheRangeKeepsTheBarAtItsMinimum) {
    // Both bars are shown by the policy though the child is only 10 high. The last full page would
    // start at 10 - 86 = -76, so the minimum of 0 has to hold.
    auto& pane = WindowOf<CAwtScrollPaneWnd>(Pane(1, 10, 10));
    for (auto action : {platform::ScrollAction::PageForward, platform::ScrollAction::LineForward}) {
        pane.OnScroll(platform::Axis::Vertical, action, 0);
        EXPECT_EQ(pane.bar(platform::Axis::Vertical).position, 0);
    }
    EXPECT_TRUE(Adjustments().empty());
}

TEST_F(ScrollPanePeers, JavasValuesMoveTheBarsWithoutAnEvent) {
    CvAwtPeer* peer = Pane(0, 300, 300);
    const auto& pane = WindowOf<CAwtScrollPaneWnd>(peer);
    // The words are the positions across and down, both within the range of 0 to 214 that a child
    // of 300 leaves.
    CallPane(peer, CvAwtControlSlot::SetScrollPosition, 30, 40);
    EXPECT_EQ(pane.bar(platform::Axis::Horizontal).position, 30);
    EXPECT_EQ(pane.bar(platform::Axis::Vertical).position, 40);
    // A value past the range goes to its end, where a whole page still shows.
    CallPane(peer, CvAwtControlSlot::SetValue, 1, 1000);
    EXPECT_EQ(pane.bar(platform::Axis::Vertical).position, 300 - 86);
    CallPane(peer, CvAwtControlSlot::SetValue, 0, 7);
    EXPECT_EQ(pane.bar(platform::Axis::Horizontal).position, 7);
    EXPECT_TRUE(Adjustments().empty());
}

TEST_F(ScrollPanePeers, TheChildIsPlacedInsideTheBorderAndATapOnABarIsReportedOnce) {
    CvAwtPeer* peer = Pane(0, 90, 150);
    auto& pane = WindowOf<CAwtScrollPaneWnd>(peer);
    // Replaces the 15 with which the pane was made, so that the tap at the end can show which
    // increment is used.
    CallPane(peer, CvAwtControlSlot::SetUnitIncrement, 1, 10);
    EXPECT_EQ(pane.unitIncrement(platform::Axis::Vertical), 10);
    // Java puts its child at the insets less the scroll position.
    CallPane(peer, CvAwtControlSlot::SetScrollPosition, 0, 30);
    CvAwtPeer* child = cvAwtNewPeer(CvAwtPeerKind::Canvas);
    // Java's coordinates start at the pane's outer corner, so the child's place includes the
    // border: (1, 1 - 30).
    CvAwtCreateArgs args = Common(kBorder, kBorder - 30, 90, 150);
    args.parent = peer;
    args.background = 0x00ff00;
    Keep(child, cvAwtCanvasCreate(*child, args));
    // The platform places a child in the client area, which starts inside the border. One pixel is
    // therefore taken off each way, and (1, -29) becomes (0, -30).
    EXPECT_EQ(WindowOf(child).Bounds().origin(), (platform::Point{0, -30}));
    Settle();
    const platform::Picture shot = page.Grab();
    ASSERT_TRUE(shot.SavePng(::testing::TempDir() + "scroll_pane_peers.png"));
    constexpr uint32_t kBlack = 0, kGreen = 0x00ff00;
    // The pane covers 10 to 109, and its outermost pixels are the black border. The child shows
    // from 11 up to 11 + 85 - 1 = 95, the last pixel before the bars, so both ends of the client
    // area are checked.
    const struct {
        platform::Point at;
        uint32_t colour;
    } pixels[] = {
        {{10, 10}, kBlack}, {{109, 60}, kBlack},          {{60, 109}, kBlack},
        {{11, 11}, kGreen}, {{10 + 85, 10 + 85}, kGreen},
    };
    for (auto [at, colour] : pixels)
        EXPECT_EQ(shot.ColorAt(at) & 0xffffff, colour) << at.x << ", " << at.y;

    Settle();
    (void)Adjustments();
    // The point lies 6 pixels to the right of the client area, in the vertical bar, and near its
    // lower end.
    Click(pane, {pane.ClientSize().width + kBar / 2, pane.ClientSize().height - 4});
    Settle();
    const auto seen = Adjustments();
    ASSERT_EQ(seen.size(), 1u);
    const auto [bar, type, to] = seen[0];
    EXPECT_EQ(bar, 1);
    // From 30, a line of the new increment goes to 40. A page would go past the end and stops at
    // 64. The old increment of 15 would give 45 and fail.
    EXPECT_EQ(to, type == 1 ? 40 : 64);
    EXPECT_EQ(pane.bar(platform::Axis::Vertical).position, to);
}

}  // namespace
