// The interned lists of declarations of a document, and the lists that it remembers having derived.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "base/memory.h"

#include "style/declarations.h"

namespace {

class DeclarationStore : public ::testing::Test {
protected:
    DeclarationStore() { EXPECT_TRUE(TCssDeclStore_Init(store)); }
    ~DeclarationStore() override { lists.clear(); }
    /// A list of its own, set apart by its width.
    TCssDeclRef NewList() {
        TCssDeclEditor editor;
        TCssDeclEditor_PutLength(editor, CssProp::Width,
                                 {static_cast<float>(lists.size()), CssUnit::Px});
        ScopedDeclRef& list = lists.emplace_back(store);
        EXPECT_TRUE(TCssDeclEditor_Commit(editor, store, list));
        return list;
    }

    TCssDeclStore store{};
    std::deque<ScopedDeclRef> lists;
};

// Two pairs that take turns, as the rows and cells of a table do, are each derived only once,
// whatever places their lists happen to take.
TEST_F(DeclarationStore, FindsTheLastTwoDerivedListsWhateverTheirPairs) {
    constexpr int kLists = 24;
    std::vector<TCssDeclRef> made;
    for (int n = 0; n < kLists; ++n)
        made.push_back(NewList());
    const TCssDeclRef derived = NewList();
    struct Pair {
        TCssDeclRef from;
        TCssDeclRef own;
    };
    std::vector<Pair> pairs;
    for (const TCssDeclRef from : made) {
        for (const TCssDeclRef own : made)
            pairs.push_back({from, own});
    }
    int lost = 0;
    for (size_t n = 1; n < pairs.size(); ++n) {
        TCssDeclStore_KeepDerived(store, pairs[n - 1].from, pairs[n - 1].own, 0, derived);
        TCssDeclStore_KeepDerived(store, pairs[n].from, pairs[n].own, 0, derived);
        for (const Pair& pair : {pairs[n - 1], pairs[n]})
            lost += TCssDeclStore_FindDerived(store, pair.from, pair.own, 0) != derived;
    }
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(TCssDeclStore_FindDerived(store, made[0], made[1], 1)) << "another context";
}

// Which pairs a page finds again depends on the order in which it made its lists, not on where the
// allocator put them: two stores whose lists lie apart differently find the same pairs.
TEST(DerivedLists, FindTheSamePairsWhereverTheirListsLie) {
    constexpr int kLists = 8;
    constexpr int kRounds = 3;
    const auto hitsOfAStore = [](bool spread) {
        TCssDeclStore store{};
        EXPECT_TRUE(TCssDeclStore_Init(store));
        std::vector<void*> spacers;
        std::deque<ScopedDeclRef> lists;
        for (int n = 0; n <= kLists; ++n) {
            // Blocks of odd sizes between the lists move each to another address.
            constexpr size_t kSpacerStep = 24;
            if (spread)
                spacers.push_back(TMem_Alloc(kSpacerStep * (n % 7 + 1)));
            TCssDeclEditor editor;
            TCssDeclEditor_PutLength(editor, CssProp::Width, {static_cast<float>(n), CssUnit::Px});
            EXPECT_TRUE(TCssDeclEditor_Commit(editor, store, lists.emplace_back(store)));
        }
        const TCssDeclRef derived = lists.back();
        std::vector<bool> hits;
        for (int round = 0; round < kRounds; ++round) {
            for (int from = 0; from < kLists; ++from) {
                for (int own = 0; own < kLists; ++own) {
                    const bool found =
                        TCssDeclStore_FindDerived(store, lists[from], lists[own], 0) == derived;
                    if (!found)
                        TCssDeclStore_KeepDerived(store, lists[from], lists[own], 0, derived);
                    hits.push_back(found);
                }
            }
        }
        lists.clear();
        for (void* spacer : spacers)
            TMem_Free(spacer);
        return hits;
    };
    const std::vector<bool> close = hitsOfAStore(false);
    EXPECT_EQ(close, hitsOfAStore(true));
    // The pairs number half the places: nearly all of them stay.
    const auto found = std::count(close.begin() + kLists * kLists, close.end(), true);
    EXPECT_GE(found, (kRounds - 1) * kLists * kLists * 7 / 8);
}

}  // namespace
