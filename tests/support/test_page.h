// The fixture of page tests: an engine with one window, on a fake clock, before a site in memory.
//
//     TestPage page{"<a href=next.html>go</a>"};
//     page.site.Add("next.html", "<script>alert(1)</script>");
//     page.Click(5, 5);
//     EXPECT_THAT(page.dialogs(), ElementsAre("alert: 1"));
//
// Every action runs the engine until it is idle. The window is 240 x 320 with page margins of 2,
// and a character of the default font is 5 x 10: see tools/headless/page.h. Lines break between
// words, which in the browser is an option.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "markup/doc_tree.h"
#include "tests/support/memory_site.h"
#include "tools/headless/host.h"

class TestPage {
public:
    /// Shows nothing yet, so that files and settings can be added first.
    explicit TestPage(const HeadlessOptions& options = {});
    explicit TestPage(std::string_view html, const HeadlessOptions& options = {});

    MemorySite site;
    HeadlessHost host;

    /// Serves `html` as http://test/index.html, or under another name, and opens it. The window is
    /// made by the first load, with the settings of that time.
    void Load(std::string_view html, std::string_view name = "index.html");
    /// A URL, or a name on the site.
    void Open(std::string_view url);
    /// Only asks for it.
    void StartOpening(std::string_view url);
    void Go(int historySteps);

    void Run();
    void Advance(Millis duration) { host.Advance(duration); }

    /// Input goes to the top frame unless it names another.
    void Send(THostInput input);
    void Click(int x, int y, TFrame* target = nullptr);
    /// Clicks the middle of the element with that ID, or its native control.
    void Click(std::string_view id, TFrame* target = nullptr);

    TBrowser& engine() { return host.engine(); }
    TWindow& window();
    TFrame& frame() { return *window().topFrame; }
    /// Fails the test when there is no frame of that name.
    TFrame& frame(std::string_view name);
    TDocument& document() { return frame().document; }
    TView& view() { return frame().view; }
    TLayout& layout() { return view().layout; }
    TDocTree& tree();
    HeadlessPage& page(TFrame* of = nullptr);

    /// Null when there is none with that ID.
    TElementNode* element(std::string_view id, TFrame* in = nullptr);
    /// The native controls of a frame, in the order of their creation.
    HeadlessControl& control(size_t index, TFrame* in = nullptr);
    std::string url(TFrame* of = nullptr);
    const std::vector<std::string>& dialogs() const { return host.dialogs; }
    /// The texts of the alerts alone.
    std::vector<std::string> alerts() const;

    /// What painting the whole view draws.
    std::vector<DrawOp> Paint(TFrame* of = nullptr);

private:
    TFrame& FrameOr(TFrame* frame) { return frame ? *frame : this->frame(); }
};
