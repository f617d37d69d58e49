// Fetching pages in a window that nobody sees, to learn their links.
#include <gtest/gtest.h>

#include "core/loading/page_fetcher.h"
#include "tests/support/test_page.h"

namespace {

// Each test opens a fetcher on the engine of a page that is already shown, starts it on an address
// and steps it while it answers TryLater, then reads the links and closes it. The number of steps
// is limited, so a fetch that never ends comes back as TryLater and fails the test instead of
// hanging it.
Status FetchToTheEnd(TPageFetcher& fetcher) {
    constexpr int kEnoughSteps = 10'000;
    Status status = Status::TryLater;
    for (int step = 0; step < kEnoughSteps && status == Status::TryLater; ++step)
        status = TPageFetcher_Step(fetcher);
    return status;
}

std::vector<std::string> Links(const TPageFetcher& fetcher) {
    std::vector<std::string> links;
    for (const ScopedAtom& link : fetcher.links)
        links.emplace_back(TAtom_View(link.get()));
    return links;
}

TEST(PageFetcher, CollectsEachLinkOnceWithoutItsFragment) {
    TestPage page{"<p>shown"};
    page.site.Add("links.html",
                  "<a href=a.html>a</a> <a href=a.html#part>a again</a> <a href=b.html>b</a>");
    TPageFetcher fetcher;
    ASSERT_TRUE(TPageFetcher_Open(fetcher, page.engine(), CacheMode::Default));
    ASSERT_EQ(TPageFetcher_Start(fetcher, MemorySite::UrlOf("links.html")), Status::Ok);
    EXPECT_EQ(FetchToTheEnd(fetcher), Status::Ok);
    // The first two links differ only in "#part", so three links give two entries, in the order of
    // the page.
    EXPECT_EQ(Links(fetcher),
              (std::vector<std::string>{MemorySite::UrlOf("a.html"), MemorySite::UrlOf("b.html")}));
    TPageFetcher_Close(fetcher);
    // The visible page keeps its address, since the fetch has a window of its own.
    EXPECT_EQ(page.url(), MemorySite::UrlOf("index.html"));
}

TEST(PageFetcher, AnAddressThatCannotBeFetchedFailsAtOnceAndForGood) {
    TestPage page{"<p>shown"};
    TPageFetcher fetcher;
    ASSERT_TRUE(TPageFetcher_Open(fetcher, page.engine(), CacheMode::Default));
    for (const char* url : {"nosuch:page", "no URL at all"}) {
        EXPECT_EQ(TPageFetcher_Start(fetcher, url), Status::BadArgument) << url;
        // A step after a refused start answers Failed and not TryLater, so a caller that loops on
        // TryLater ends at once. The same fetcher then takes the second address.
        EXPECT_EQ(TPageFetcher_Step(fetcher), Status::Failed) << url;
    }
    TPageFetcher_Close(fetcher);
}

TEST(PageFetcher, AnotherWindowsLoadDoesNotEndTheFetch) {
    TestPage page{"<p>shown"};
    // Sent four bytes at a time, the 20 bytes of this page need five pieces, which leaves room for
    // the other load to run in between.
    page.site.Add("slow.html", "<a href=a.html>a</a>").chunkSize = 4;
    page.site.Add("other.html", "<p>other");
    TPageFetcher fetcher;
    ASSERT_TRUE(TPageFetcher_Open(fetcher, page.engine(), CacheMode::Default));
    ASSERT_EQ(TPageFetcher_Start(fetcher, MemorySite::UrlOf("slow.html")), Status::Ok);
    page.StartOpening("other.html");
    EXPECT_EQ(FetchToTheEnd(fetcher), Status::Ok);
    EXPECT_EQ(Links(fetcher), std::vector<std::string>{MemorySite::UrlOf("a.html")});
    TPageFetcher_Close(fetcher);
}

}  // namespace
