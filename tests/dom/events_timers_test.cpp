// Taps and keys become events that bubble to handlers; timers fire in their order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dom/host/script_host.h"
#include "tests/support/test_page.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Events, ATapGivesDownUpAndClickThatBubbleAndThenFollowsTheLink) {
    TestPage page;
    page.site.Add("next.html", "<p>next");
    page.Load(
        "<body onclick=\"alert('body ' + event.type)\"><p onmouseup=\"alert('p up')\">"
        "<a id=a href=next.html onmousedown=\"alert('down')\" onmouseup=\"alert('up')\""
        " onclick=\"alert('click')\">link</a></p></body>");
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("down", "up", "p up", "click", "body click"));
    EXPECT_EQ(page.url(), "http://test/next.html");
}

TEST(Events, OnlyABooleanFalseOrPreventDefaultKeepsTheLink) {
    const struct {
        const char* handler;
        bool follows;
    } cases[] = {
        {"return false", false},  {"event.preventDefault()", false}, {"return 0", true},
        {"return 'false'", true}, {"event.stopPropagation()", true},
    };
    for (auto [handler, follows] : cases) {
        TestPage page;
        page.site.Add("next.html", "<p>next");
        page.Load(std::string("<a id=a href=next.html onclick=\"") + handler + "\">link</a>");
        page.Click("a");
        EXPECT_EQ(page.url() == "http://test/next.html", follows) << handler;
    }
}

TEST(Events, StopPropagationEndsTheBubbling) {
    TestPage page{
        "<div onclick=\"alert('div')\"><a id=a href=# onclick=\"alert('a'); "
        "event.stopPropagation()\">"
        "x</a></div>"};
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("a"));
}

TEST(Events, HandlersSetByScriptsRunWithTheElementAsThis) {
    TestPage page{
        "<a id=a name=first href=#>x</a><script>var a = document.links[0];"
        "a.onclick = function() { alert('set ' + this.name); return false };"
        "alert(typeof a.onclick)</script>"};
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("function", "set first"));
}

TEST(Events, LoadAndUnloadRunOncePerPage) {
    TestPage page;
    page.site.Add("next.html", "<p>next");
    page.Load(
        "<body onload=\"alert('load')\" onunload=\"alert('unload')\"><a id=a "
        "href=next.html>go</a>");
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("load", "unload"));
}

TEST(Events, ConfirmAndPromptAnswerTheirScript) {
    TestPage page;
    page.host.confirmAnswer = false;
    page.host.promptAnswer = "Ann";
    page.Load(
        "<script>alert('confirmed ' + confirm('sure?')); alert('named ' + prompt('name', "
        "'x'))</script>");
    EXPECT_THAT(page.dialogs(), ElementsAre("confirm: sure?", "alert: confirmed false",
                                            "prompt: name", "alert: named Ann"));
}

TEST(Timers, FireInTheOrderOfTheirDeadlines) {
    TestPage page{
        "<script>setTimeout('alert(1)', 0); setTimeout('alert(2)', 0); setTimeout('alert(3)', 20);"
        "setTimeout(function(a, b) { alert(a + b) }, 10, 'f', 'n');"
        "alert(setTimeout('alert(5)') + ' ' + setInterval('alert(6)'))</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("undefined undefined"));
    page.Advance(30);
    EXPECT_THAT(page.alerts(), ElementsAre("undefined undefined", "1", "2", "fn", "3"));
}

TEST(Timers, EachCountsFromItsOwnCreation) {
    // B is made at 50 ms with 40 to go, so it is due before A; C is cleared before it is due.
    TestPage page{
        "<script>setTimeout('alert(\"A\")', 100); setTimeout('setTimeout(\"alert(\\'B\\')\", 40)', "
        "50);"
        "var c = setTimeout('alert(\"C\")', 60); setTimeout('clearTimeout(c)', 55);"
        "setTimeout('alert(\"D\")', 70)</script>"};
    for (int step = 0; step < 12; ++step)
        page.Advance(10);
    EXPECT_THAT(page.alerts(), ElementsAre("D", "B", "A"));
}

TEST(Timers, AnIntervalRunsUntilItClearsItself) {
    TestPage page{
        "<script>var n = 0; var id = setInterval(function() { if (++n == 3) clearInterval(id);"
        "alert(n) }, 10)</script>"};
    for (int step = 0; step < 10; ++step)
        page.Advance(10);
    EXPECT_THAT(page.alerts(), ElementsAre("1", "2", "3"));
}

TEST(Timers, AnAbortedTimerEndsAndTheOthersStillFire) {
    TestPage page{
        "<script>setTimeout('for (;;) {}', 0); setTimeout('alert(\"after\")', 10)</script>"};
    page.Advance(50);
    EXPECT_THAT(page.alerts(), ElementsAre("after"));
    const TDomTimerList& timers = page.engine().scriptEngine.host->timers;
    EXPECT_EQ(timers.waiting.count + timers.running.count, 0u);
}

TEST(Timers, APageCannotClearTheTimersOfAnotherOrigin) {
    TestPage page;
    page.site.Add("http://other/b.html",
                  "<script>for (var id = 0; id < 50; ++id) clearTimeout(id)</script>");
    page.Load(
        "<script>setTimeout('alert(\"kept\")', 100)</script>"
        "<iframe src='http://other/b.html'></iframe>");
    page.Advance(200);
    EXPECT_THAT(page.alerts(), ElementsAre("kept"));
}

}  // namespace
