/*
 * Drives a headless engine whose web pages come from a site in memory, and gives tests access to
 * what the page holds. Actions such as loading, history steps and input hand their work to the
 * engine and then run it until idle; StartOpening leaves the running to the caller. The accessors
 * go through window(), which opens the window on first use. Lookups that cannot succeed mostly
 * throw, while element() returns null.
 */
#include "tests/support/test_page.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/frames/frame_iter.h"
#include "layout/paint/element_rects.h"
#include "page/parse_job.h"

TestPage::TestPage(const HeadlessOptions& options) : host(options) {
    if (!host.started())
        return;
    // The host is declared after the site and so is destroyed before it, which keeps the handler
    // alive for as long as the host exists.
    site.Install(engine());
    // Nothing in this constructor calls window(), so a test can still change settings before the
    // window is made.
    host.Set(ExtraSetting::WordWrap, true);
    host.Set(ExtraSetting::JapaneseLineBreaking, true);
}

TestPage::TestPage(std::string_view html, const HeadlessOptions& options) : TestPage(options) {
    Load(html);
}

void TestPage::Load(std::string_view html, std::string_view name) {
    // For other names the type is empty, and the site then sends no Content-Type line.
    site.Add(name, html, name.ends_with(".html") ? "text/html" : "");
    // The name may be that of the page that is shown now, with other content.
    TBrowser_OpenUrl(
        engine(), &window(), MemorySite::UrlOf(name), nullptr,
        WithCacheMode(ResourceFlag::Link, frame().shown ? CacheMode::Bypass : CacheMode::Default));
    Run();
}

void TestPage::Open(std::string_view url) {
    StartOpening(url);
    Run();
}

// Without a Run, a test can look at a load that is still under way, such as one held by a stall
// point.
void TestPage::StartOpening(std::string_view url) {
    TBrowser_OpenUrl(engine(), &window(), MemorySite::UrlOf(url));
}

void TestPage::Go(int historySteps) {
    TWindow_HistoryGo(engine(), &window(), historySteps);
    Run();
}

void TestPage::Run() {
    // A failure is recorded but does not end the test, so the caller's next lines still run.
    EXPECT_TRUE(host.RunUntilIdle()) << "the page did not come to rest";
}

void TestPage::Send(THostInput input) {
    input.frame = &FrameOr(input.frame);
    TBrowser_SendInput(engine(), &window(), input);
    Run();
}

// The press goes straight to the window and only the release is followed by a Run, so the engine
// is not run to idle between the two.
void TestPage::Click(int x, int y, TFrame* target) {
    TWindow_PointerDown(engine(), &FrameOr(target), x, y);
    Send({.code = InputCode::PointerUp, .frame = target, .x = x, .y = y});
}

void TestPage::Click(std::string_view id, TFrame* target) {
    const TElementNode* found = element(id, target);
    // ASSERT_TRUE returns from this function alone; the calling test goes on without the click.
    ASSERT_TRUE(found && found->box) << "no element with a box has the ID " << id;
    // A control with a native widget is notified directly, with no pointer position involved.
    if (found->control() && found->control()->widget)
        return Send(
            {.code = InputCode::ControlNotify, .frame = target, .control = found->control()});
    TView& shown = FrameOr(target).view;
    const TRect rect = TFocusItem_ComputeRect(shown.layout, *found->box, true).rect;
    // The rectangle is in page coordinates and the click in view coordinates, so the scroll offset
    // comes off. With y 400, height 10 and scrollY 300, the click lands at 105.
    Click(rect.x + rect.width / 2 - shown.scrollX, rect.y + rect.height / 2 - shown.scrollY,
          target);
}

TWindow& TestPage::window() {
    if (host.windows().empty() && !host.OpenWindow())
        throw std::runtime_error{"cannot open a window"};
    return *host.windows().front().window;
}

TFrame& TestPage::frame(std::string_view name) {
    // The first frame in tree order wins when several share the name.
    for (TFrame& each : FrameTree{frame()}) {
        if (TAtom_View(each.name) == name)
            return each;
    }
    throw std::runtime_error{"no frame is named " + std::string{name}};
}

TDocTree& TestPage::tree() {
    if (!frame().parseJobs.current)
        throw std::runtime_error{"the window shows nothing"};
    return frame().parseJobs.current->tree;
}

HeadlessPage& TestPage::page(TFrame* of) {
    return HeadlessPage::Of(FrameOr(of).hostPage);
}

TElementNode* TestPage::element(std::string_view id, TFrame* in) {
    return TFrame_FindFormControl(engine(), &FrameOr(in), id);
}

// The bound is checked first because std::next past the end of a list is undefined.
HeadlessControl& TestPage::control(size_t index, TFrame* in) {
    std::list<HeadlessControl>& controls = page(in).controls;
    if (index >= controls.size())
        throw std::runtime_error{"the page has only " + std::to_string(controls.size()) +
                                 " controls"};
    return *std::next(controls.begin(), index);
}

std::string TestPage::url(TFrame* of) {
    return std::string{TAtom_View(TFrame_GetContentUrl(engine(), &FrameOr(of)))};
}

// Keeps the order of the dialogs and drops other kinds: "alert: 1" gives "1".
std::vector<std::string> TestPage::alerts() const {
    constexpr std::string_view kPrefix = "alert: ";
    std::vector<std::string> texts;
    for (const std::string& dialog : host.dialogs) {
        if (dialog.starts_with(kPrefix))
            texts.push_back(dialog.substr(kPrefix.size()));
    }
    return texts;
}

std::vector<DrawOp> TestPage::Paint(TFrame* of) {
    return page(of).Paint(page(of).clientRect());
}
