// The in-memory files of a window that a script fills: found by their exact name, replaced in
// place, and freed whole.
#include <gtest/gtest.h>

#include "core/browser.h"
#include "layout/images/named_resources.h"
#include "net/resource/resource_handle.h"
#include "tests/support/test_page.h"

namespace {

// Each test fills a fresh list through TNamedResList_AddBytes and uses the index it returns to
// look a record up, give it a document slot or resolve it to a resource handle. Members are
// destroyed in reverse order, so the list must stay declared after the page.
struct NamedResources : testing::Test {
    TestPage page;
    TNamedResList list;  ///< ends before the page, whose documents show its records
};

TEST_F(NamedResources, AreFoundByTheirExactName) {
    const int page = TNamedResList_AddBytes(list, "Page.html", MimeType::Html, "<p>one");
    const int image = TNamedResList_AddBytes(list, "logo.gif", MimeType::Gif, "GIF89a");
    EXPECT_EQ(TNamedResList_Find(list, "Page.html"), page);
    EXPECT_EQ(TNamedResList_Find(list, "logo.gif"), image);
    // This name differs from the stored one only in the case of its first letter, so a lookup that
    // ignored case would fail here.
    EXPECT_EQ(TNamedResList_Find(list, "page.html"), kNoNamedResource);
    EXPECT_EQ(TNamedResList_Find(list, ""), kNoNamedResource);
    // Two records exist, so index 7 is past the end and has to give null.
    EXPECT_EQ(TNamedResList_Peek(list, 7), nullptr);
}

TEST_F(NamedResources, AreReplacedInTheirPlace) {
    TNamedResList_AddBytes(list, "a.html", MimeType::Html, "first");
    const int b = TNamedResList_AddBytes(list, "b.html", MimeType::Html, "second");
    // Adding under a name already held gives back that record's index, so three adds leave two
    // records.
    EXPECT_EQ(TNamedResList_AddBytes(list, "b.html", MimeType::PlainText, "third"), b);
    EXPECT_EQ(TNamedResource_GetBytes(*TNamedResList_Peek(list, b)), "third");
    EXPECT_EQ(list.records.size(), 2u);
}

TEST_F(NamedResources, OnlyTextCanBeADocument) {
    const int page = TNamedResList_AddBytes(list, "a.html", MimeType::Html, "<p>a");
    const int image = TNamedResList_AddBytes(list, "a.gif", MimeType::Gif, "GIF89a");
    EXPECT_TRUE(TNamedResList_AddDocSlot(list, page, 1));
    // The refused image takes no slot: slot 0 still holds the page and slot 1 reads as empty.
    EXPECT_FALSE(TNamedResList_AddDocSlot(list, image, 2));
    EXPECT_EQ(TNamedResList_GetSlot(list, 0), page);
    EXPECT_EQ(TNamedResList_GetSlot(list, 1), kNoNamedResource);
}

TEST_F(NamedResources, ServeTheirOwnBytesAndNoMore) {
    const int truncated = TNamedResList_AddBytes(list, "cut.html", MimeType::Html, "<p>the st",
                                                 NamedResourceFlag::Truncated);
    TResourceHandle* handle = TNamedResList_Resolve(list, page.engine().resources, truncated);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->resource->body.text(), "<p>the st");
    // The handle is given back before the next add replaces the record it was resolved from.
    TResourceHandle_Release(handle);
    // Replacing and destroying a record whose resource was made frees both; the sanitizer tells.
    EXPECT_EQ(TNamedResList_AddBytes(list, "cut.html", MimeType::Html, "<p>whole"), truncated);
    EXPECT_EQ(TNamedResource_GetBytes(*TNamedResList_Peek(list, truncated)), "<p>whole");
}

}  // namespace
