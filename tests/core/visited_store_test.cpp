// The visited-link store: its saved form, its limits, and links that stay visited across restarts.
#include <gtest/gtest.h>

#include <vector>

#include "core/history/visited_store.h"
#include "core/host/set_up.h"
#include "tests/support/test_page.h"

namespace {

using Blob = std::vector<uint8_t>;

// Appends the value low byte first, so the bytes come out the same on any machine: 0x01020304
// becomes 04 03 02 01.
void PutU32(Blob& blob, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        blob.push_back(static_cast<uint8_t>(value >> shift));
}

/// A saved record, written out by hand.
Blob Record(std::string_view url, std::string_view title, uint32_t day = 20'000) {
    Blob blob;
    PutU32(blob, url.size());
    PutU32(blob, title.size());
    blob.insert(blob.end(), url.begin(), url.end());
    blob.insert(blob.end(), title.begin(), title.end());
    PutU32(blob, static_cast<uint32_t>(Charset::Unknown));
    PutU32(blob, day);
    PutU32(blob, 0);
    PutU32(blob, 1);
    return blob;
}

// The left side is taken by value, so joining records leaves the caller's blobs as they were.
Blob operator+(Blob a, const Blob& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Owns a store together with the limits it was set up with. Tests change the limits after Init and
// expect the next call on the store to heed them, so both have to live equally long.
struct Store {
    TVisitedLimits limits;
    TVisitedStore store;

    Store() { TVisitedStore_Init(store, limits); }
    ~Store() { TVisitedStore_Clear(store); }

    void Add(std::string_view url, std::string_view title = "", bool insert = true) {
        // The atom is held only for this call; the scope gives it back on return.
        const ScopedAtom atom{TAtom_Intern(url)};
        TVisitedStore_AddNow(store, atom.get(), {.title = title, .inTopFrame = true}, insert);
    }
    bool Has(std::string_view url) {
        const ScopedAtom atom{TAtom_Intern(url)};
        return TVisitedStore_Find(store, atom.get()) != nullptr;
    }
    // Lists the addresses in the order of the store's own list, which has the newest entry first.
    std::vector<std::string> Urls() {
        std::vector<std::string> urls;
        for (const TVisitedEntry& entry : store.entries)
            urls.emplace_back(entry.url->text());
        return urls;
    }
    Blob Save(size_t room = SIZE_MAX) {
        // Saving into an empty buffer only tells how many bytes are needed. The second call fills
        // the blob and returns what it wrote, so the blob is cut back to whole records when `room`
        // is less than the total.
        const size_t total = TVisitedStore_Save(store, {});
        Blob blob(std::min(room, total));
        blob.resize(TVisitedStore_Save(store, blob));
        return blob;
    }
};

using Urls = std::vector<std::string>;

TEST(VisitedStore, SavesEachRecordAsTwentyFourBytesAndItsTexts) {
    Store saved;
    saved.Add("http://a/", "A");
    saved.Add("http://bb/");
    const Blob blob = saved.Save();
    ASSERT_EQ(blob.size(), 2 * 24 + 9 + 1 + 10);
    Store loaded;
    EXPECT_EQ(TVisitedStore_Load(loaded.store, blob), blob.size());
    // Records are saved oldest first and each one loaded goes to the front, so the newest leads
    // again after the round trip and the titled entry is last.
    EXPECT_EQ(loaded.Urls(), (Urls{"http://bb/", "http://a/"}));
    EXPECT_EQ(TStrHandle_View(TList_Last(loaded.store.entries)->title), "A");
}

TEST(VisitedStore, LoadsUpToTheFirstDamagedRecord) {
    const Blob good = Record("http://a/", "A") + Record("http://b/", "");
    const Blob third = Record("http://c/", "C");
    const struct {
        const char* what;
        Blob blob;
        // The bytes that Load reports as read. It counts whole records only, so for the cut record
        // it is the length of the two good ones, 34 + 33 = 67.
        size_t used;
        Urls urls;
    } cases[] = {
        {"nothing", {}, 0, {}},
        {"a short header", Blob(23, 0), 0, {}},
        {"a cut record",
         good + Blob(third.begin(), third.end() - 1),
         good.size(),
         {"http://b/", "http://a/"}},
    };
    // A header takes 24 bytes, so 23 are one too few. The cut record has both its texts and lacks
    // just the last byte of its last number, yet nothing of it may be kept.
    for (const auto& [what, blob, used, urls] : cases) {
        Store store;
        EXPECT_EQ(TVisitedStore_Load(store.store, blob), used) << what;
        EXPECT_EQ(store.Urls(), urls) << what;
    }
}

TEST(VisitedStore, RefusesLengthsThatWouldWrapAround) {
    for (const uint32_t urlLength : {0x8000'0000u, 0xffff'fff0u}) {
        Blob blob = Record("http://a/", "");
        Blob huge;
        PutU32(huge, urlLength);
        // The two lengths add up to 0xffffffff. With the 24 bytes of the header, a 32-bit sum
        // would wrap round to 23 and seem to fit into the 48 bytes that are there.
        PutU32(huge, 0xffff'ffffu - urlLength);
        huge.resize(48, 0);
        Store store;
        EXPECT_EQ(TVisitedStore_Load(store.store, blob + huge), blob.size()) << urlLength;
        EXPECT_EQ(store.Urls(), Urls{"http://a/"});
    }
}

TEST(VisitedStore, ASmallBufferTakesTheOldestRecordsThatFit) {
    Store store;
    for (const char* url : {"http://a/", "http://b/", "http://c/"})
        store.Add(url);
    const size_t total = store.Save().size();
    Store loaded;
    // Three records of 33 bytes make 99. In 98 bytes only two fit whole, so 66 are written and the
    // newest address is the one left out.
    TVisitedStore_Load(loaded.store, store.Save(total - 1));
    EXPECT_EQ(loaded.Urls(), (Urls{"http://b/", "http://a/"}));
}

TEST(VisitedStore, KeepsTheNewestWithinItsLimits) {
    Store store;
    for (const char* url : {"http://a/", "http://b/", "http://c/"})
        store.Add(url);
    // Without `insert`, an address that is already in the store keeps its place: it stays last and
    // does not move to the front.
    store.Add("http://a/", "refreshed", false);
    EXPECT_EQ(store.Urls(), (Urls{"http://c/", "http://b/", "http://a/"}));

    store.limits.maxEntries = 2;
    TVisitedStore_TrimToMax(store.store);
    EXPECT_EQ(store.Urls(), (Urls{"http://c/", "http://b/"}));

    // A negative maximum works like zero: trimming empties the store, and an address added
    // afterwards is not kept either.
    store.limits.maxEntries = -1;
    TVisitedStore_TrimToMax(store.store);
    EXPECT_EQ(store.Urls(), Urls{});
    store.Add("http://d/");
    EXPECT_EQ(store.Urls(), Urls{});
}

TEST(VisitedStore, WithNoDaysToKeepNothingIsKeptOrSaved) {
    Store store;
    store.Add("http://a/");
    // The entry was added while the limit still allowed it. From here on a lookup must pass over
    // it and saving must ask for no bytes, without a trim in between.
    store.limits.maxAgeDays = 0;
    EXPECT_FALSE(store.Has("http://a/"));
    EXPECT_TRUE(store.Save().empty());
}

TEST(VisitedStore, VisitedLinksStayVisitedAfterARestart) {
    Blob saved;
    {
        // This page and its engine are gone at the end of the block, so the saved bytes are all
        // that reaches the second page.
        TestPage page;
        page.site.Add("seen.html", "<p>seen");
        page.Open("seen.html");
        saved.resize(TBrowser_SaveVisited(page.engine(), {}));
        saved.resize(TBrowser_SaveVisited(page.engine(), saved));
    }
    TestPage page;
    EXPECT_EQ(TBrowser_LoadVisited(page.engine(), saved), saved.size());
    page.Load("<a id=seen href=seen.html>seen</a> <a id=new href=new.html>new</a>");
    EXPECT_TRUE(page.element("seen")->flags.has(ElementFlag::Visited));
    // The unseen link is checked too, since marking all links as visited would pass the line
    // above.
    EXPECT_FALSE(page.element("new")->flags.has(ElementFlag::Visited));
}

}  // namespace
