/*
 * Drives windows, controls, menus and dialogs offscreen and checks what a program and its user
 * would notice. A test builds controls under the fixture's frame, acts through simulated pointer,
 * keys and menu picks, and compares events, callbacks or pixels. Where work may be delayed, Settle
 * or RunUntil lets it finish first; the answer to a menu or file dialog is arranged before the
 * call that opens it. A second fixture uses a 240 by 320 screen to see that popups stay inside it.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/application.h"
#include "platform/draw_context.h"
#include "platform/drawn_window.h"
#include "platform/frame_window.h"
#include "platform/testing.h"

namespace {

using namespace platform;
using namespace platform::testing;
using ::testing::ElementsAre;

constexpr Color kRed = 0xff0000;

// Notes each event and then passes it on, so the window still behaves as a DrawnWindow. Paints may
// come at moments a test does not choose and are left out of kinds_, but last holds them too,
// which the scrolling test relies on.
class Recorder : public DrawnWindow {
public:
    explicit Recorder(Window& parent) : DrawnWindow{parent} {}

    /// Since the last call.
    std::vector<EventKind> Kinds() { return std::exchange(kinds_, {}); }
    Event last{};

private:
    bool OnEvent(const Event& event) override {
        if (event.kind != EventKind::Paint)
            kinds_.push_back(event.kind);
        last = event;
        return DrawnWindow::OnEvent(event);
    }
    std::vector<EventKind> kinds_;
};

struct Windows : ::testing::Test {
    static void SetUpTestSuite() { UseOffscreen(); }
    Windows() { frame.Show(); }
    FrameWindow frame{"Test"};
};

TEST_F(Windows, SizeFocusAndDestroyArriveInsideTheCall) {
    for (const bool shown : {true, false}) {
        // Made anew each round, so that it can be destroyed under the Recorder, which stands on
        // the stack and outlives it.
        auto parent = std::make_unique<Window>(frame);
        parent->Show(shown);
        Recorder window{*parent};
        window.SetBounds({5, 6, 70, 80});
        window.ShowScrollBar(Axis::Vertical, true);
        EXPECT_EQ(window.ClientSize(), (Size{70 - kScrollBarThickness, 80}));
        window.SetFocus();
        frame.SetFocus();
        parent.reset();
        // Nothing lets pending events run before this check, so a late event would be missing. The
        // two sizes come from SetBounds and from the scroll bar, which narrows the client area.
        EXPECT_THAT(window.Kinds(),
                    ElementsAre(EventKind::Size, EventKind::Size, EventKind::FocusGained,
                                EventKind::FocusLost, EventKind::Destroy));
        Settle();
        window.Resize({1, 1});  // Still safe without its parent.
    }
}

TEST_F(Windows, AWindowMayBeDeletedInItsOwnHandler) {
    auto button = std::make_unique<Button>(frame, "Go");
    button->SetBounds({0, 0, 50, 20});
    // Destroys the button while the click on it is still being handled.
    button->onClick = [&] { button.reset(); };
    Click(*button);
    EXPECT_FALSE(button);

    auto edit = std::make_unique<Edit>(frame);
    // The comma operator deletes the edit and then returns false; the second letter is typed with
    // the edit already gone.
    edit->onKeyDown = [&](const Event&) { return edit = nullptr, false; };
    edit->SetFocus();
    Type("ab");
    EXPECT_FALSE(edit);
    EXPECT_EQ(Window::Focused(), &frame);

    auto timer = std::make_unique<Timer>();
    timer->Start(0, [&] { timer.reset(); });
    EXPECT_TRUE(RunUntil([&] { return !timer; }));
}

TEST_F(Windows, OnlyTheUsersChangesAreNotified) {
    Edit line{frame};
    Edit area{frame, EditStyle::Area};
    CheckBox box{frame};
    ComboBox combo{frame};
    ListBox list{frame};
    TabStrip tabs{frame};
    Spin spin{frame, 0, 9};
    Form{frame}.Add(line).Add(area).Add(box).Add(combo).Add(list).Add(tabs).Add(spin);
    int notified = 0;
    line.onEdit = area.onEdit = box.onClick = list.onSelectionChange = [&] { ++notified; };
    combo.onChoose = tabs.onSelect = spin.onChange = [&](int) { ++notified; };

    for (const char* text : {"one", "two"}) {
        line.SetText(text);
        area.SetText(text);
        combo.Add(text);
        list.Add(text);
        tabs.Insert(0, text);
    }
    box.SetChecked(true);
    combo.Select(1);
    list.Select(1);
    tabs.Select(0);
    spin.SetPosition(3);
    // Gives late notifications the chance to be counted before the check for none.
    Settle();
    EXPECT_EQ(notified, 0);

    for (Window* window : std::initializer_list<Window*>{&line, &area, &box}) {
        Click(*window);
        Type(window == &box ? "" : "x");
    }
    Choose(combo, 0);
    ClickItem(list, 0);
    Press("one");
    spin.SetFocus();
    PressKey(Key::Up);
    // One x in each edit makes 2; the box, combo, list, tabs and spin add 1 each. The items picked
    // differ from those selected above: the strip reads two, one, so Select(0) took two and Press
    // takes one.
    EXPECT_EQ(notified, 7);
}

TEST_F(Windows, ALimitBindsTheUserButNotTheProgram) {
    for (const EditStyle style : {EditStyle::Line, EditStyle::Area}) {
        Edit edit{frame, style};
        edit.SetLimit(4);
        edit.SetFocus();
        edit.SetText("abcdef");
        Type("g");
        EXPECT_EQ(edit.Text(), "abcdef");
        // Two characters under a limit of 4 leave room for two more, so the paste between them is
        // cut from 日本語 to 日本. The limit counts characters, not bytes, and the no-break space must
        // come back as it was.
        edit.SetText("a\u00a0");
        edit.SetSelection(1, 1);
        SetClipboardText("日本語");
        edit.Paste();
        EXPECT_EQ(edit.Text(), "a日本\u00a0");
    }
}

TEST_F(Windows, ARestingPointerIsAHoldAndNothingElse) {
    Recorder window{frame};
    window.SetBounds({10, 10, 100, 100});
    window.RecognizeTapAndHold();
    window.Kinds();

    Click(window, {7, 8});
    EXPECT_THAT(window.Kinds(), ElementsAre(EventKind::PointerDown, EventKind::PointerUp));
    EXPECT_EQ(window.last.point, (Point{7, 8}));

    PointerDown(window, {7, 8});
    ASSERT_TRUE(RunUntil([&] { return window.last.kind == EventKind::Hold; }));
    PointerUp(window, {7, 8});
    RightClick(window, {7, 8});
    TurnWheel(window, {7, 8}, 1);
    // The first Hold is the resting pointer, whose press and release are not reported; the right
    // click gives the second.
    EXPECT_THAT(window.Kinds(), ElementsAre(EventKind::Hold, EventKind::Hold, EventKind::Wheel));
    EXPECT_GT(window.last.point.y, 0);
}

TEST_F(Windows, ScrollingMovesPixelsAndChildrenAndRepaintsTheRest) {
    Recorder window{frame};
    window.SetBounds({0, 0, 100, 100});
    Button child{window, ""};
    child.SetBounds({50, 50, 13, 9});
    // Paints still pending could cover the red pixel drawn next.
    Settle();
    DrawContext{window}.Fill({10, 40, 1, 1}, kRed);

    window.ScrollContents(0, -30);
    window.Update();
    // Rows 30 to 99 moved up to 0 to 69, so just the 30 rows from 70 on need painting. The pixel
    // drawn at 10,40 turns up at 10,10; a full repaint would have wiped it out.
    EXPECT_EQ(window.last.area, (Rect{0, 70, 100, 30}));
    EXPECT_EQ(child.Bounds(), (Rect{50, 20, 13, 9}));
    EXPECT_EQ(frame.Grab().ColorAt({10, 10}), kRed);
}

TEST_F(Windows, MenusButtonsAndAcceleratorsShareTheCommandTable) {
    enum { kCopy = 1 };
    int copies = 0;
    // Enabled until the fourth copy. Round 0 uses the key, the popup, the tool bar's menu and its
    // button, which makes 4; in round 1 the same four ways must all find the command disabled.
    frame.commands.Add(
        kCopy, [&] { ++copies; }, [&] { return CommandState{.enabled = copies < 4}; });
    frame.accelerators = {{KeyOf('C'), true, kCopy}};
    const Menu menu{{"Edit", kNoCommand, {{"Copy", kCopy}}}};
    ToolBar bar{frame, frame.commands};
    bar.AddMenu("Tool", menu);
    bar.AddButton(kCopy, 0, "Copy it");
    Edit edit{frame};
    edit.SetFocus();

    for (int round = 0; round < 2; ++round) {
        PressKey(KeyOf('C'), {.control = true});
        WhenMenuOpens("Copy");
        TrackPopupMenu(frame, {}, menu, frame.commands);
        EXPECT_EQ(ChooseFromMenu("Tool", "Copy"), round == 0);
        EXPECT_EQ(Press("Copy it"), round == 0);
        EXPECT_EQ(copies, 4);
    }
    EXPECT_EQ(Window::Focused(), &edit);
}

TEST_F(Windows, AGreySubMenuDoesNotOpen) {
    enum { kPick = 1 };
    int picks = 0;
    frame.commands.Add(kPick, [&] { ++picks; });
    // Both rows lead to the same enabled command, so the grey row alone can keep the first pick
    // from counting.
    const Menu menu{{"Grey", kNoCommand, {{"Inside the grey one", kPick}}, true, false},
                    {"Open", kNoCommand, {{"Inside the open one", kPick}}}};
    WhenMenuOpens("Inside the grey one");
    TrackPopupMenu(frame, {}, menu, frame.commands);
    EXPECT_EQ(picks, 0);
    WhenMenuOpens("Inside the open one");
    TrackPopupMenu(frame, {}, menu, frame.commands);
    EXPECT_EQ(picks, 1);
}

TEST_F(Windows, ABarDrawsAPictureOnlyOnceAShownButtonNeedsIt) {
    enum { kGo = 1 };
    constexpr int kPictures = 3;
    frame.commands.Add(kGo, [] {});
    std::vector<int> drawn;
    const auto draw = [&](int index) {
        drawn.push_back(index);
        Picture picture{{16, 16}, PixelFormat::Rgb32};
        DrawContext{picture}.Fill(picture.bounds(), kRed);
        return picture;
    };
    Window band{frame};
    band.SetBounds({0, 0, 100, 30});
    // A hidden parent hides the bar too, so neither image 0 nor the change to 2 may cause any
    // drawing yet.
    band.Show(false);
    ToolBar bar{band, frame.commands, {kPictures, draw}};
    bar.SetBounds({0, 0, 100, 30});
    bar.AddButton(kGo, 0);
    bar.SetButtonImage(kGo, 2);
    Settle();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(bar.ButtonImage(kGo), 2);

    band.Show(true);
    Settle();
    EXPECT_THAT(drawn, ElementsAre(2));
    EXPECT_EQ(bar.Grab().ColorAt({11, 12}), kRed);
}

TEST_F(Windows, AGroupIsOnlyAsHighAsItsRows) {
    CheckBox inside{frame, "inside"};
    CheckBox below{frame, "below"};
    Form form{frame};
    form.Group("Group").Add(inside);
    form.Add(below);
    const auto gap = [&] {
        Settle();
        // Screen coordinates compare the two boxes even if they do not share a parent window.
        return below.ToScreen({}).y - inside.ToScreen({}).y;
    };
    const int before = gap();
    EXPECT_LT(before, 3 * inside.Bounds().height);
    EXPECT_GT(before, 0);
    // The spare height of the taller frame must not stretch the group and push the box below it
    // away.
    frame.Resize({frame.Bounds().width, frame.Bounds().height * 2});
    EXPECT_EQ(gap(), before);
}

TEST_F(Windows, AReportRowKeepsItsDataThroughSorting) {
    ReportList list{frame, {{"Name", 100}, {"Size", 50, Alignment::Right}}};
    Form{frame}.Fill(list);
    list.SetChecked(list.AddRow({"b", "2"}, 2), true);
    list.AddRow({"a", "1"}, 1);
    std::vector<size_t> activated;
    list.onActivate = [&](int row) { activated.push_back(list.RowData(row)); };

    ClickRow(list, 0);
    list.Sort(std::less{});
    PressKey(Key::Enter);
    ClickRow(list, 0);
    // Sorting swaps the rows. The first click activates b, with data 2; Enter activates b again,
    // still selected but now in row 1; the second click on row 0 finds a, with data 1. The check
    // mark has moved with b.
    EXPECT_THAT(activated, ElementsAre(2, 2, 1));
    EXPECT_TRUE(list.IsChecked(1));
}

}  // namespace

namespace {

constexpr Size kSmallScreen{240, 320};

struct SmallScreen : ::testing::Test {
    static void SetUpTestSuite() { UseOffscreen(kSmallScreen); }
    // Puts the usual screen back for the tests that follow.
    static void TearDownTestSuite() { UseOffscreen(); }
    SmallScreen() { frame.Show(); }
    FrameWindow frame{"Test"};
};

// The right and bottom edges may touch the screen's: x 120 with width 120 ends at 240 and passes.
bool OnTheScreen(const Rect& bounds) {
    return bounds.x >= 0 && bounds.y >= 0 && bounds.x + bounds.width <= kSmallScreen.width &&
           bounds.y + bounds.height <= kSmallScreen.height;
}

std::string Describe(const Rect& bounds) {
    return std::to_string(bounds.width) + "x" + std::to_string(bounds.height) + " at " +
           std::to_string(bounds.x) + "," + std::to_string(bounds.y);
}

TEST_F(SmallScreen, MenusListsAndFileDialogsOpenInsideTheScreen) {
    enum { kPick = 1 };
    frame.commands.Add(kPick, [] {});
    const Menu menu{{"The first item of the menu", kPick},
                    {"More", kNoCommand, {{"The last item of the sub-menu", kPick}}}};
    // The last three corners lie 5 short of the right edge, the bottom or both, so a menu has to
    // be moved to fit.
    for (const Point corner : {Point{0, 0}, Point{235, 0}, Point{0, 315}, Point{235, 315}}) {
        WhenMenuOpens("The last item of the sub-menu");
        TrackPopupMenu(frame, corner, menu, frame.commands);
        const std::vector<Rect> shown = ShownPopups();
        ASSERT_EQ(shown.size(), 2u) << "the menu and its sub-menu";
        for (const Rect& bounds : shown)
            EXPECT_TRUE(OnTheScreen(bounds))
                << Describe(bounds) << " from " << corner.x << "," << corner.y;
    }

    ComboBox box{frame};
    for (int item = 0; item < 40; ++item)
        box.Add("An item of a list that drops down, number " + std::to_string(item));
    // The box ends at 319 of 320, so the list has no room to drop below it.
    box.SetBounds({120, 295, 120, 24});
    Choose(box, 1);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_TRUE(OnTheScreen(ShownPopups()[0])) << Describe(ShownPopups()[0]);

    // The process id keeps test runs that overlap from sharing the file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("brimlark-chosen-" + std::to_string(getpid()) + ".txt");
    std::ofstream{file} << "chosen";
    WhenFileDialogOpens(file);
    // A file that belongs to no device folder comes back as its host path.
    EXPECT_EQ(ChooseFileToOpen("ALL (*.*)|*.*||"), file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(ShownPopups().size(), 1u);
    EXPECT_TRUE(OnTheScreen(ShownPopups()[0])) << Describe(ShownPopups()[0]);
}

}  // namespace
