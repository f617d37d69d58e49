// Taps and keys become events that bubble to handlers; timers fire in their order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/host/entry_points.h"
#include "core/host/message.h"
#include "dom/host/script_host.h"
#include "tests/support/test_page.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One tap gives three events, and each finishes its way up before the next begins: the paragraph
// hears "up" before the link hears "click". The body has only a click handler, so it speaks once.
// The link is followed after all the handlers have run.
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

// The link's own handler sees phase 2, the value of AT_TARGET. At the div the phase is 3 and the
// current node is the DIV, while the target is still the A. The handler's `return false` stops the
// link from being followed but not the event from bubbling.
TEST(Events, TheEventObjectDescribesTheEventAtEachStep) {
    TestPage page{
        "<div onclick=\"alert(event.eventPhase + ' ' + event.currentNode.tagName + ' ' +"
        " event.target.tagName)\"><a id=a href=# onclick=\"alert(event.type + ' ' +"
        " event.target.tagName + ' ' + event.bubbles + ' ' + event.cancelable + ' ' +"
        " (event.srcElement == event.target) + ' ' + event.eventPhase + ' ' + event.AT_TARGET);"
        " return false\">x</a></div>"};
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("click A true true true 2 2", "3 DIV A"));
}

// A handler's result is not turned into a boolean first: 0 would count as false in a condition,
// yet the link is followed. Stopping the bubbling is a separate matter and leaves the link
// working.
TEST(Events, OnlyABooleanFalseOrPreventDefaultKeepsTheLink) {
    const struct {
        const char* handler;
        bool follows;
    } cases[] = {
        {"return false", false},  {"event.preventDefault()", false}, {"return 0", true},
        {"return 'false'", true}, {"event.stopPropagation()", true},
    };
    for (auto [handler, follows] : cases) {
        // A followed link leaves the page, so each case needs a fresh one.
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
    // The link's handler still finishes; what is cut off is the div's turn after it.
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("a"));
}

// Inside the handler `this` is the link, so this.name gives "first". Read back, the property is
// the function that was stored, as the first alert shows.
TEST(Events, HandlersSetByScriptsRunWithTheElementAsThis) {
    TestPage page{
        "<a id=a name=first href=#>x</a><script>var a = document.links[0];"
        "a.onclick = function() { alert('set ' + this.name); return false };"
        "alert(typeof a.onclick)</script>"};
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("function", "set first"));
}

TEST(Events, WhatTheUserChangesInControlsRaisesChangeBeforeTheSubmit) {
    TestPage page;
    page.site.Add("r", "<p>sent", "text/html");
    page.Load(
        "<form action=r><select id=s name=s onchange=\"alert('list ' + this.selectedIndex)\">"
        "<option>a<option>b</select><input id=t name=t onchange=\"alert('field ' + this.value)\">"
        "<input type=submit id=go></form><script>document.forms[0].onsubmit = function() {"
        " alert('submit ' + this.t.value); return false }</script>");
    // Controls are counted in document order: 0 is the list, 1 is the text field. Picking an
    // option or setting the text plays the user's part, and the clicks that follow let the page
    // take notice of it.
    page.control(0).Select(1);
    page.Click("s");
    page.Click("t");
    page.control(1).text = "typed";
    // Pressing the button leaves the field, so its "change" has to come first. The submit handler
    // then reads the new value "typed", and by returning false keeps the page where it is.
    page.Click("go");
    EXPECT_THAT(page.alerts(), ElementsAre("list 1", "field typed", "submit typed"));
    EXPECT_EQ(page.url(), "http://test/index.html");
}

// The tap waits for the field's "change", whose handler takes the link off the page.
TEST(Events, ALinkThatAChangeHandlerHidesIsNotFollowed) {
    TestPage page;
    page.site.Add("next.html", "<p>next");
    page.Load(
        "<form><input id=t name=t onchange=\"document.getElementById('a').style.display = 'none';"
        " alert('changed')\"></form><p><a id=a href=next.html>link</a>");
    // The field gets the focus first, so that the later tap on the link takes it away and the
    // typed text raises "change".
    page.Click("t");
    page.control(0).text = "typed";
    page.Click("a");
    EXPECT_THAT(page.alerts(), ElementsAre("changed"));
    EXPECT_EQ(page.url(), "http://test/index.html");
}

TEST(Events, LoadAndUnloadRunOncePerPage) {
    TestPage page;
    page.site.Add("next.html", "<p>next");
    page.Load(
        "<body onload=\"alert('load')\" onunload=\"alert('unload')\"><a id=a "
        "href=next.html>go</a>");
    page.Click("a");
    // The page that follows has no handlers, so a second "load" or "unload" here could only come
    // from the first page.
    EXPECT_THAT(page.alerts(), ElementsAre("load", "unload"));
}

TEST(Events, ConfirmAndPromptAnswerTheirScript) {
    TestPage page;
    // The answers are set before loading, because the script asks while the page is being parsed.
    page.host.confirmAnswer = false;
    page.host.promptAnswer = "Ann";
    page.Load(
        "<script>alert('confirmed ' + confirm('sure?')); alert('named ' + prompt('name', "
        "'x'))</script>");
    // The alerts show that each answer reached the script that asked. The prompt returns "Ann",
    // not the default 'x' it was called with.
    EXPECT_THAT(page.dialogs(), ElementsAre("confirm: sure?", "alert: confirmed false",
                                            "prompt: name", "alert: named Ann"));
}

// Keeps the questions of confirm and prompt unanswered until the test answers them. A script that
// waits for an answer keeps the engine busy, so pages with held questions run on the real clock,
// step by step.
class HeldQuestions {
public:
    explicit HeldQuestions(TestPage& page) : page_(page) {
        page.host.onMessage = [this](THostMsg& msg) {
            // Other messages are declined, so alerts still go the usual way and can be read from
            // the page.
            if (msg.kind != HostMsg_ScriptConfirm && msg.kind != HostMsg_ScriptPrompt)
                return false;
            held_.push_back(msg);
            // The held copy takes over both texts. The original must let go of them, or the same
            // text would have two owners.
            msg.script.text = nullptr;
            msg.script.defaultText = nullptr;
            msg.settled = true;
            return true;
        };
    }
    ~HeldQuestions() {
        // Messages stay held after they are answered, so this frees answered and unanswered ones
        // alike.
        for (THostMsg& msg : held_)
            THostMsg_Free(msg);
    }

    // Counts the questions asked so far, answered ones included. An index therefore keeps its
    // meaning: after the first answer, the next question is number 1.
    size_t count() const { return held_.size(); }
    std::string_view text(size_t index) const { return TStrHandle_View(held_[index].script.text); }
    void Answer(size_t index, bool accepted) {
        TBrowser_ReplyHostMsg(page_.engine(), held_[index], {.accepted = accepted});
    }

    /// Runs the engine until `done`, for at most a few seconds.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{5};
        // The condition is tested before the deadline, so one that comes true during the last step
        // still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Step tells how long the engine can wait. Only when it wants no slice at once does
            // the loop sleep, and then for just 1 ms, so that timers on the real clock are met
            // closely.
            if (page_.host.Step() > kTickNow)
                std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        return true;
    }

private:
    TestPage& page_;
    std::vector<THostMsg> held_;
};

// A document asks one question at a time, so the timer shows what it did in a field.
TEST(Events, AQuestionHoldsUpOnlyTheScriptThatAsksIt) {
    TestPage page{HeadlessOptions{.fakeClock = false}};
    HeldQuestions questions{page};
    page.Load(
        "<a id=a href=# onclick=\"alert('first ' + confirm('first?')); return false\">ask</a>"
        "<form><input name=q></form><script>setTimeout(\"document.forms[0].q.value = 'timer ran';"
        " alert('second ' + confirm('second?'))\", 50)</script>");
    // The tap is sent as bare pointer calls at a point on the link, which leaves it to RunUntil to
    // step the engine while the question is open.
    TWindow_PointerDown(page.engine(), &page.frame(), 5, 5);
    TWindow_PointerUp(page.engine(), &page.frame(), 5, 5);
    ASSERT_TRUE(questions.RunUntil([&] { return page.control(0).text == "timer ran"; }));
    // The timer's script has run up to its own confirm, as the field shows, but its question isn't
    // out yet: there is still only one.
    ASSERT_EQ(questions.count(), 1u);
    EXPECT_EQ(questions.text(0), "first?");

    // The first answer ends the first script, and only then does the second question come out.
    // Different answers, false and true, show that each reached its own script.
    questions.Answer(0, false);
    ASSERT_TRUE(questions.RunUntil([&] { return questions.count() == 2; }));
    EXPECT_EQ(questions.text(1), "second?");
    questions.Answer(1, true);
    ASSERT_TRUE(questions.RunUntil([&] { return page.alerts().size() == 2; }));
    EXPECT_THAT(page.alerts(), ElementsAre("first false", "second true"));
}

// Once the question is out, only the waiting script is left, and it wants no slice at once.
TEST(Events, AScriptWaitingForAnAnswerLetsTheEngineRest) {
    const struct {
        const char* page;
        bool tapped;  ///< the question comes from a handler, not from the page as it is parsed
    } cases[] = {
        {"<a href=# onclick=\"alert('got ' + confirm('sure?'))\">ask</a>", true},
        {"<p>above<script>alert('got ' + confirm('sure?'))</script><p>below", false},
    };
    for (auto [html, tapped] : cases) {
        TestPage page{HeadlessOptions{.fakeClock = false}};
        HeldQuestions questions{page};
        // A question from a handler comes after the load, so the page can be loaded to its end
        // first. One from a script in the markup comes up during the load, so that load is only
        // started and then stepped.
        if (tapped) {
            page.Load(html);
            TWindow_PointerDown(page.engine(), &page.frame(), 5, 5);
            TWindow_PointerUp(page.engine(), &page.frame(), 5, 5);
        } else {
            page.site.Add("index.html", html);
            page.StartOpening("index.html");
        }
        ASSERT_TRUE(questions.RunUntil([&] { return questions.count() == 1; })) << html;
        Millis wait = kTickNow;
        // A few more steps let any work left over from asking run out. Only the wait reported by
        // the last one is judged.
        for (int step = 0; step < 5; ++step)
            wait = page.host.Step();
        EXPECT_GT(wait, kTickNow) << html;
        questions.Answer(0, true);
        ASSERT_TRUE(questions.RunUntil([&] { return page.alerts().size() == 1; })) << html;
        EXPECT_THAT(page.alerts(), ElementsAre("got true")) << html;
    }
}

TEST(Events, AQuestionOfAPageThatGoesIsDropped) {
    TestPage page{HeadlessOptions{.fakeClock = false}};
    HeldQuestions questions{page};
    page.site.Add("next.html", "<p>next");
    page.site.Add("index.html", "<script>alert('answer ' + confirm('stay?'))</script>");
    page.StartOpening("index.html");
    ASSERT_TRUE(questions.RunUntil([&] { return questions.count() == 1; }));
    // The new page is opened while the script still waits for its answer, and it must arrive
    // without one.
    page.StartOpening("next.html");
    ASSERT_TRUE(questions.RunUntil([&] { return page.url() == "http://test/next.html"; }));
    // The answer comes late, when the script that asked is gone. It must be taken without waking
    // anything, so no alert appears.
    questions.Answer(0, true);
    page.Run();
    EXPECT_THAT(page.alerts(), IsEmpty());
}

// Equal delays keep the order of creation, so 1 comes before 2. The function made last is due at
// 10 ms and goes before the alert due at 20; its extra arguments 'f' and 'n' give "fn". Without a
// delay, setTimeout and setInterval return undefined and start nothing, so 5 and 6 don't appear.
TEST(Timers, FireInTheOrderOfTheirDeadlines) {
    TestPage page{
        "<script>setTimeout('alert(1)', 0); setTimeout('alert(2)', 0); setTimeout('alert(3)', 20);"
        "setTimeout(function(a, b) { alert(a + b) }, 10, 'f', 'n');"
        "alert(setTimeout('alert(5)') + ' ' + setInterval('alert(6)'))</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("undefined undefined"));
    // One jump of 30 ms makes all four timers due together, and they must still run by deadline.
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
    // The steps reach 120 ms. D is due at 70, B at 50 + 40 = 90 and A at 100. The clearing at 55
    // and C at 60 fall due in the same step, so the earlier one has to run first and take the
    // later one out.
    for (int step = 0; step < 12; ++step)
        page.Advance(10);
    EXPECT_THAT(page.alerts(), ElementsAre("D", "B", "A"));
}

TEST(Timers, AnIntervalRunsUntilItClearsItself) {
    TestPage page{
        "<script>var n = 0; var id = setInterval(function() { if (++n == 3) clearInterval(id);"
        "alert(n) }, 10)</script>"};
    // Ten steps leave room for ten runs, so stopping after three is the interval's own doing. The
    // third run clears the interval and still goes on to its alert.
    for (int step = 0; step < 10; ++step)
        page.Advance(10);
    EXPECT_THAT(page.alerts(), ElementsAre("1", "2", "3"));
}

// The endless loop is cut off, and that must cost only its own timer: the one due at 10 ms still
// fires.
TEST(Timers, AnAbortedTimerEndsAndTheOthersStillFire) {
    TestPage page{
        "<script>setTimeout('for (;;) {}', 0); setTimeout('alert(\"after\")', 10)</script>"};
    page.Advance(50);
    EXPECT_THAT(page.alerts(), ElementsAre("after"));
    const TDomTimerList& timers = page.engine().scriptEngine.host->timers;
    // Both lists are counted, because a timer that was aborted in the middle of its run could
    // otherwise be left behind in the running one.
    EXPECT_EQ(timers.waiting.count + timers.running.count, 0u);
}

TEST(Timers, APageCannotClearTheTimersOfAnotherOrigin) {
    TestPage page;
    // The frame doesn't know the id of the outer page's timer, so it tries all from 0 to 49.
    page.site.Add("http://other/b.html",
                  "<script>for (var id = 0; id < 50; ++id) clearTimeout(id)</script>");
    page.Load(
        "<script>setTimeout('alert(\"kept\")', 100)</script>"
        "<iframe src='http://other/b.html'></iframe>");
    // Well past the 100 ms of the timer, so a missing alert would mean that the frame had cleared
    // it.
    page.Advance(200);
    EXPECT_THAT(page.alerts(), ElementsAre("kept"));
}

}  // namespace
