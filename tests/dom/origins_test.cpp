// What a page may do to the pages of other frames, and what stays safe when frames go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "dom/host/script_host.h"
#include "dom/items/navigation.h"
#include "tests/support/test_page.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The script runs in the top page once both frames have loaded: "a" shows a.html of the same
// host and "b" shows `b`.
std::vector<std::string> AlertsOfFrameset(TestPage& page, std::string_view b,
                                          const std::string& script) {
    // The two versions of b.html have the same content and differ only in host, so any difference
    // in the alerts comes from the origin.
    page.site.Add("a.html", "<script>var mine = 'a'</script><p>a");
    page.site.Add("b.html", "<script>var mine = 'b'; document.cookie = 'k=v'</script><p>b");
    page.site.Add("http://other/b.html",
                  "<script>var mine = 'b'; document.cookie = 'k=v'</script><p>b");
    // The script ends up between double quotes inside setTimeout, so it may use only single quotes
    // itself.
    page.Load("<frameset cols='50%,*'><frame name=a src=a.html><frame name=b src='" +
              std::string(b) + "'></frameset><script>setTimeout(\"" + script + "\", 10)</script>");
    // Goes past the 10 ms timer, so the script has run before the alerts are read.
    page.Advance(20);
    return page.alerts();
}

// Makes eight alerts, one for each read. The cookie comes last and in a try, since reading it
// through an undefined document throws.
constexpr const char* kReads =
    "var b = frames[1]; alert(b.mine); alert(b.location.href); alert(typeof b.document);"
    "alert(typeof b.setTimeout); alert(b.name); alert(b.length); alert(b == b.self);"
    "try { alert(b.document.cookie) } catch (e) { alert(e.name) }";

// Refused reads give undefined instead of throwing. The TypeError comes from asking undefined for
// its cookie. The length and the comparison with self still answer, as they do for a page of the
// same origin.
TEST(Origins, AnotherOriginsGlobalsCookieLocationAndMethodsAreRefused) {
    TestPage page;
    EXPECT_THAT(AlertsOfFrameset(page, "http://other/b.html", kReads),
                ElementsAre("undefined", "undefined", "undefined", "undefined", "undefined", "0",
                            "true", "TypeError"));
}

TEST(Origins, TheSameOriginReachesEverything) {
    TestPage page;
    EXPECT_THAT(
        AlertsOfFrameset(page, "b.html", kReads),
        ElementsAre("b", "http://test/b.html", "object", "function", "b", "0", "true", "k=v"));
}

// Replacing the whole address works in three forms, and a.html is resolved against the calling
// page, which is why it lands on test and not on other. Writing one part of the address changes
// nothing, and neither does a javascript address, whether assigned or opened by the frame's name.
TEST(Origins, AnotherOriginCanOnlyBeSentElsewhereAsAWhole) {
    const struct {
        const char* script;
        const char* shownInB;
    } cases[] = {
        {"frames[1].location = 'a.html'", "http://test/a.html"},
        {"frames[1].location.href = 'a.html'", "http://test/a.html"},
        {"frames[1].location.replace('a.html')", "http://test/a.html"},
        {"frames[1].location.hostname = 'test'", "http://other/b.html"},
        {"frames[1].location.pathname = '/a.html'", "http://other/b.html"},
        {"frames[1].location.search = 'q'", "http://other/b.html"},
        {"frames[1].location = 'javascript:alert(1)'", "http://other/b.html"},
        {"open('javascript:alert(2)', 'b')", "http://other/b.html"},
    };
    for (auto [script, shownInB] : cases) {
        TestPage page;
        // The empty list matters for the javascript rows: an alert would mean that the script had
        // run somewhere.
        EXPECT_THAT(AlertsOfFrameset(page, "http://other/b.html", script), ElementsAre()) << script;
        EXPECT_EQ(page.url(&page.frame("b")), shownInB) << script;
    }
}

// Only the frame defines mine, so the alert of b shows that the script ran in the frame's scope
// and not in the caller's.
TEST(Origins, APageOfTheSameOriginMayRunScriptInAFrame) {
    TestPage page;
    EXPECT_THAT(AlertsOfFrameset(page, "b.html", "frames[1].location = 'javascript:alert(mine)'"),
                ElementsAre("b"));
}

// Each method is borrowed for an object of another kind: a form's submit for navigator, a
// document's lookup for a form, a field's focus for a paragraph. The call of write stands outside
// any try and comes last, so an error there cannot keep the other three from being reported.
TEST(Origins, AMethodCalledOnAnotherKindOfObjectThrows) {
    TestPage page{
        "<form><input name=q></form><p id=p>x</p><script>var f = document.forms[0];"
        "try { f.submit.call(navigator) } catch (e) { alert(e.name) }"
        "try { document.getElementById.call(f, 'p') } catch (e) { alert(e.name) }"
        "try { f.q.focus.call(document.getElementById('p')) } catch (e) { alert(e.name) }"
        "document.write.call(f, '<p>written')</script>"};
    EXPECT_THAT(page.alerts(), ElementsAre("TypeError", "TypeError", "TypeError"));
}

// The folder is compared after the path is resolved: %2e%2e means the parent folder in either
// letter case, so two of them after parts lead out of pages. The match must end at a slash, or
// pagesx would pass for pages. In the last row home is a host, not a folder.
TEST(Origins, AFilePageReachesOnlyFilesInItsOwnFolderOrBelow) {
    const struct {
        const char* target;
        bool allowed;
    } cases[] = {
        {"file:///home/ann/pages/saved.html", true},
        {"file:///home/ann/pages/other.html", true},
        {"file:///home/ann/pages/parts/frame.html", true},
        {"file:///home/ann/pages/parts/%2e%2e/%2E%2E/secret.txt", false},
        {"file:///home/ann/secret.txt", false},
        {"file:///etc/passwd", false},
        {"file:///home/ann/pagesx/a.html", false},
        {"http://home/ann/pages/saved.html", false},
    };
    for (auto [target, allowed] : cases)
        EXPECT_EQ(TDomOrigin_Covers("file:///home/ann/pages/saved.html", target), allowed)
            << target;
}

// Only a page that is itself a local file may reach others (as in every browser): a page from the
// web could otherwise show, send or download the user's files.
TEST(Origins, OnlyALocalPageReachesLocalFiles) {
    const std::string kFile = "file:///notes/private.html";
    const std::string ways[] = {
        "<iframe src='$'></iframe>",
        "<frameset rows='*'><frame src='$'></frameset>",
        "<img src='$'>",
        "<link rel=stylesheet href='$'>",
        "<script src='$'></script>",
        "<script>location = '$'</script>",
        "<script>open('$', 'other')</script>",
        "<form action='$'></form><script>document.forms[0].submit()</script>",
        "<meta http-equiv=refresh content='0; url=$'>",
        "<a id=go href='$'>go</a><script>setTimeout('', 1)</script>",
    };
    // Each way is tried from both kinds of page. The local one shows that the way really requests
    // the file, without which a count of zero for the web page would prove nothing.
    for (const std::string pageUrl : {"http://test/index.html", "file:///notes/index.html"}) {
        const bool local = pageUrl.starts_with("file:");
        for (std::string way : ways) {
            // Only the first $ is replaced, so each entry may hold just one.
            way.replace(way.find('$'), 1, kFile);
            TestPage page;
            page.site.ServeLocalFiles(page.engine());
            page.site.Add(kFile, "<p>private");
            page.Load(way, pageUrl);
            // The link is the one entry that needs a click; the others act by themselves.
            if (way.starts_with("<a "))
                page.Click("go");
            page.Advance(20);
            // Names are matched by their start, because a submitted form may add a query to the
            // file's address.
            const auto reached = std::ranges::count_if(
                page.site.requestedNames(),
                [&](const std::string& name) { return name.starts_with(kFile); });
            EXPECT_EQ(reached, local ? 1 : 0) << pageUrl << " " << way;
        }
    }
}

TEST(Origins, HostsCompareWithTheirSchemeAndPort) {
    const struct {
        const char* target;
        bool allowed;
    } cases[] = {
        {"http://test/other/page.html?q", true},
        {"https://test/index.html", false},
        {"http://test:8080/index.html", false},
        {"http://www.test/index.html", false},
    };
    for (auto [target, allowed] : cases)
        EXPECT_EQ(TDomOrigin_Covers("http://test/index.html", target), allowed) << target;
}

// The top page keeps the functions, wrappers and window of a frame inside its inline frame, and
// that frame sets a timer on the top page. The inline frame goes to another page, which destroys
// the inner frame; the collector runs at every allocation.
TEST(Origins, AFrameCanGoWhileAnotherPageHoldsItsObjects) {
    TestPage page;
    page.site.Add("middle.html", "<iframe name=inner src=inner.html></iframe>");
    // The inner page hands out a function, a node, its document and its window, then sets two
    // timers for 40 ms: one on the top page with a function of its own, one on itself. Neither may
    // alert once the frame is gone.
    page.site.Add("inner.html",
                  "<p id=p>inner</p><script>top.kept = { f: function() { return 'f ' + typeof p },"
                  " node: document.getElementById('p'), doc: document, win: window };"
                  "top.innerWindow = window; var p = 1;"
                  "top.setTimeout(function() { top.alert('late') }, 40);"
                  "setTimeout('alert(1)', 40)</script>");
    page.site.Add("next.html", "<p>next");
    // The report runs at 10 ms, with the inner frame alive, and at 30 ms; the navigation at 15 ms
    // destroys the frame in between.
    page.Load(
        "<iframe name=middle src=middle.html></iframe><script>"
        "function report() { var seen = [];"
        " for (var name in { node: 0, doc: 0, win: 0 }) seen[seen.length] = typeof "
        "kept[name].nodeName;"
        " try { seen[seen.length] = kept.f() } catch (e) { seen[seen.length] = e.name }"
        " try { kept.node.getAttribute('id') } catch (e) { seen[seen.length] = e.name }"
        " seen[seen.length] = innerWindow.closed; alert(seen.join(' ')) }"
        "setTimeout(report, 10); setTimeout(\"frames[0].location = 'next.html'\", 15);"
        "setTimeout(report, 30)</script>");
    // With a collection at every allocation, an object that is no longer properly held goes at
    // once, so a stale use shows up here instead of by chance. It is switched on after loading and
    // off again before the results are compared.
    page.engine().scriptEngine.host->runtime.heap.collectAtEveryAllocation = true;
    page.Advance(100);
    page.engine().scriptEngine.host->runtime.heap.collectAtEveryAllocation = false;
    // A window has no nodeName, so the third word is undefined both times. After the frame has
    // gone, the kept node and document lose theirs and getAttribute throws, but the kept function
    // still runs and finds its global p, the number 1. There is no third alert, so both 40 ms
    // timers were dropped.
    EXPECT_THAT(page.alerts(),
                ElementsAre("string string undefined f number false",
                            "undefined undefined undefined f number TypeError true"));
}

}  // namespace
