/*
 * Checks the base library from the outside: string functions, the in-place writer, the text
 * cursor, rectangles, regions, lists and the allocator. Many tests walk a small table of inputs
 * and expected results, and stream the input into the failure message so that the failing row can
 * be told. Functions that emit text are called through one helper that measures first and writes
 * second. The memory tests share the allocator's process-wide state, so they compare against a
 * count taken at their own start and put the limit and handler back before they end.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/containers/list.h"
#include "base/geometry/rect.h"
#include "base/geometry/region.h"
#include "base/memory.h"
#include "base/strings/str.h"
#include "base/strings/str_emit.h"
#include "base/strings/str_handle.h"
#include "base/strings/str_writer.h"
#include "base/strings/text_cursor.h"

namespace {

using namespace std::string_view_literals;

// Calls `emit` twice: with null to learn the length, then with a buffer of just that size. The
// emitter must therefore give the same count both times and write no more than it announced.
template <typename Emit>
std::string Emitted(Emit emit) {
    std::string text(emit(nullptr), '\0');
    EXPECT_EQ(emit(text.data()), text.size());
    return text;
}

TEST(Strings, HashAsTheEngineFilesItsTables) {
    EXPECT_EQ(TStr_Hash(""), 0u);
    // A literal value pins the function itself, so a different hash fails here even if it agrees
    // with itself everywhere.
    EXPECT_EQ(TStr_Hash("a"), 30473423u);
    // Ignoring case means hashing the lower-case form, so such a lookup can meet an entry that was
    // filed under its lower-case name.
    EXPECT_EQ(TStr_HashNoCase("Content-Type"), TStr_Hash("content-type"));
}

TEST(Strings, ParseANumberAndTellWhereItStopped) {
    // The base decides where parsing stops. In decimal "-0x1F" ends after "-0", leaving "x1F".
    // With the base taken from the prefix, "017" is octal, 1 x 8 + 7 = 15, and "08" gives 0 and
    // leaves "8", which is no octal digit. Text without a leading number gives 0 and is left
    // whole.
    const struct {
        std::string_view text;
        int base;
        int32_t value;
        std::string_view rest;
    } cases[] = {
        {"  -0x1F", kHex, -31, ""},      {"  -0x1F", kBaseFromPrefix, -31, ""},
        {"  -0x1F", kDecimal, 0, "x1F"}, {"017", kBaseFromPrefix, 15, ""},
        {"08", kBaseFromPrefix, 0, "8"}, {"x12", kDecimal, 0, "x12"},
        {"  +42;", kDecimal, 42, ";"},
    };
    for (const auto& [text, base, value, rest] : cases) {
        std::string_view after;
        EXPECT_EQ(TStr_ParseInt(text, &after, base), value) << text << " base " << base;
        EXPECT_EQ(after, rest) << text << " base " << base;
    }
}

TEST(Strings, PercentEncodingKeepsOnlyLettersDigitsAndMarks) {
    // Escapes use lower-case hex digits, and a byte beyond ASCII is escaped as it stands: 0xE9
    // becomes "%e9".
    EXPECT_EQ(Emitted([](char* out) { return TStr_EmitPercentEncoded(out, "a Z9!'()*-._~\xE9/"); }),
              "a%20Z9!'()*-._~%e9%2f");
    // A broken escape loses its percent sign and the hex digits read so far, but not the character
    // that broke it: "%zz" gives "zz", while "%4g" gives "g".
    const struct {
        std::string_view text, decoded;
    } cases[] = {{"%41", "A"}, {"%zz", "zz"}, {"%4g", "g"}, {"a%2fb", "a/b"}};
    for (auto [text, decoded] : cases)
        EXPECT_EQ(Emitted([text](char* out) { return TStr_EmitPercentDecoded(out, text); }),
                  decoded)
            << text;
}

TEST(Strings, CollapsingWhiteSpaceLeavesSingleSpaces) {
    // Each run of blanks, tabs and line ends becomes one space. Trimming removes the runs at both
    // ends, yet text that is nothing but white space still gives one space, not an empty result.
    const struct {
        std::string_view text;
        bool trim;
        std::string_view collapsed;
    } cases[] = {
        {"   ", true, " "},
        {"\tone\r\n\ntwo  three\t", true, "one two three"},
        {"\tone\r\n\ntwo\t", false, " one two "},
        {"", true, ""},
    };
    for (auto [text, trim, collapsed] : cases)
        EXPECT_EQ(Emitted([&](char* out) { return TStr_EmitCollapsedSpace(out, text, trim); }),
                  collapsed)
            << text;
}

TEST(Strings, EmitNumbersAndDoubleByteCodes) {
    // The smallest value has no positive counterpart in 32 bits, so an emitter that simply negated
    // it would overflow.
    EXPECT_EQ(Emitted([](char* out) { return TStr_EmitInt(out, INT32_MIN); }), "-2147483648");
    // The high byte of the code goes out first.
    EXPECT_EQ(Emitted([](char* out) { return TStr_EmitMultiByteChar(out, 0x82A0); }), "\x82\xA0");
    // A positive width fills on the left and a negative one on the right, as the next case shows:
    // 7 with width -3 gives "7..".
    EXPECT_EQ(Emitted([](char* out) { return TStr_EmitUIntPadded(out, 0x2F, kHex, '0', 4); }),
              "002f");
    EXPECT_EQ(Emitted([](char* out) { return TStr_EmitUIntPadded(out, 7, kDecimal, '.', -3); }),
              "7..");
    // An unsupported base emits nothing and reports a length of 0.
    EXPECT_EQ(TStr_EmitUIntBase(nullptr, 7, 17), 0u);
}

TEST(StringWriter, InsertsInFrontOfTheTextAfterASeek) {
    ScopedStr string{TStrHandle_FromBytes("0123456789")};
    ASSERT_TRUE(string);
    TStrWriter writer = TStrWriter_Begin(string.get());
    ASSERT_TRUE(TStrWriter_Seek(writer, SeekFrom::Start, 0));
    // The text has 10 bytes, so 11 lies beyond its end. The refused seek must leave the position
    // at 0, because the next write is expected in front of the text.
    EXPECT_FALSE(TStrWriter_Seek(writer, SeekFrom::Start, 11));
    ASSERT_TRUE(TStrWriter_WriteBytes(writer, "abcde"));
    // Writing inserts rather than overwrites, so the length becomes 10 + 5.
    EXPECT_EQ(TStrWriter_End(writer), 15u);
    EXPECT_EQ(TStrHandle_View(string), "abcde0123456789");
}

TEST(Strings, DeletingCutsAtTheEndOfTheText) {
    // Every case asks for 3 bytes. From position 5 only "fg" remains, so 2 are removed; position 7
    // is the end of the text, where nothing is removed and nothing fails.
    const struct {
        size_t position;
        std::string_view left;
        size_t removed;
    } cases[] = {{2, "abfg", 3}, {5, "abcde", 2}, {7, "abcdefg", 0}};
    for (auto [position, left, removed] : cases) {
        ScopedStr string{TStrHandle_FromBytes("abcdefg")};
        ASSERT_TRUE(string);
        EXPECT_EQ(TStrHandle_Delete(string.get(), position, 3), removed) << position;
        EXPECT_EQ(TStrHandle_View(string), left) << position;
    }
}

TEST(TextCursor, SplitsAtAMatchAsTheModeSays) {
    // The mode decides who keeps the matched byte: nobody, the token in front of it, or the rest
    // behind it.
    const struct {
        Split split;
        std::string_view token, rest;
    } cases[] = {
        {Split::DropMatch, "host", "80"},
        {Split::MatchInToken, "host:", "80"},
        {Split::MatchInRest, "host", ":80"},
    };
    for (auto [split, token, rest] : cases) {
        TTextCursor cursor{"host:80"};
        EXPECT_TRUE(TTextCursor_FindByte(cursor, ':', split));
        EXPECT_EQ(cursor.token, token);
        EXPECT_EQ(cursor.rest, rest);
    }

    // Without a match the whole text becomes the token and the rest is empty, so a caller gets the
    // last piece from the call that returns false.
    TTextCursor missing{"host"};
    EXPECT_FALSE(TTextCursor_FindByte(missing, ':', Split::DropMatch));
    EXPECT_EQ(missing.token, "host");
    EXPECT_EQ(missing.rest, "");
}

TEST(TextCursor, SplitsFromTheEndForTheLastMatch) {
    // Searching from the end swaps the sides: the token is what follows the match and the rest is
    // what precedes it, so a further call would go on leftwards.
    TTextCursor path{"a/b/c"};
    EXPECT_TRUE(TTextCursor_FindLastByte(path, '/', Split::DropMatch));
    EXPECT_EQ(path.rest, "a/b");
    EXPECT_EQ(path.token, "c");

    TTextCursor flat{"abc"};
    EXPECT_FALSE(TTextCursor_FindLastByte(flat, '/', Split::DropMatch));
    EXPECT_EQ(flat.rest, "");
    EXPECT_EQ(flat.token, "abc");
}

TEST(TextCursor, TakesALineEndOfOneOrTwoBytes) {
    // "\r\n" must count as one line end. Taken as two, it would put an empty token between "one"
    // and "two".
    TTextCursor lines{"one\r\ntwo\rthree\nfour"};
    for (std::string_view line : {"one"sv, "two"sv, "three"sv}) {
        EXPECT_TRUE(TTextCursor_FindLineEnd(lines, Split::DropMatch));
        EXPECT_EQ(lines.token, line);
    }
    EXPECT_EQ(lines.rest, "four");
}

TEST(TextCursor, FindsAPatternInAnyCase) {
    TTextCursor header{"X: 1\r\nCONTENT-TYPE: text/html"};
    EXPECT_TRUE(TTextCursor_FindTextNoCase(header, "Content-Type", Split::MatchInRest));
    // The rest keeps the spelling of the text, not that of the pattern.
    EXPECT_EQ(header.rest, "CONTENT-TYPE: text/html");

    // The text is a mere beginning of the pattern, which is no match; the cursor ends up as after
    // any other miss.
    TTextCursor shortText{"Content"};
    EXPECT_FALSE(TTextCursor_FindText(shortText, "Content-Type", Split::DropMatch));
    EXPECT_EQ(shortText.rest, "");
}

TEST(TextCursor, CutsFieldsBetweenRunsOfDelimiters) {
    // Delimiters at the start, in the middle and at the end yield no empty fields, and the
    // trailing comma ends the loop instead of giving one more round.
    TTextCursor cursor{",a,,b,"};
    std::string fields;
    while (TTextCursor_NextFieldOutside(cursor, ","))
        fields += std::string{cursor.token} + ";";
    EXPECT_EQ(fields, "a;b;");
}

// Adds up the rectangles without looking for overlap, so a point held by two of them counts twice.
// The region tests rely on this to show that the rectangles stay disjoint. Widening before the
// multiplication keeps large products from overflowing.
int64_t Area(const TRegion& region) {
    int64_t area = 0;
    for (const TRect& rect : region.rects)
        area += int64_t{rect.width} * rect.height;
    return area;
}

TEST(Rectangles, EdgesOnTheRightAndBottomAreOutside) {
    // The square covers 0 to 9 in both directions; 10 is the first coordinate outside.
    const TRect square{0, 0, 10, 10};
    EXPECT_TRUE(TRect_ContainsPoint(square, 9, 9));
    EXPECT_FALSE(TRect_ContainsPoint(square, 10, 5));
    EXPECT_FALSE(TRect_ContainsPoint(square, 5, 10));

    // Starts with non-zero values so that the test can see the result being cleared when the
    // rectangles merely touch.
    TRect overlap{1, 1, 1, 1};
    EXPECT_FALSE(TRect_Intersect(square, {10, 0, 5, 5}, &overlap));
    EXPECT_EQ(overlap, TRect{});
}

TEST(Rectangles, SubtractingLeavesAtMostFourPieces) {
    std::array<TRect, 4> pieces;
    const TRect square{0, 0, 10, 10};
    // A covered square leaves nothing, an untouched one comes back as a single piece, and a hole
    // in the middle leaves four pieces around it.
    EXPECT_EQ(TRect_Subtract(square, square, pieces), 0u);
    EXPECT_EQ(TRect_Subtract(square, {20, 20, 5, 5}, pieces), 1u);
    EXPECT_EQ(pieces[0], square);
    // Must stop the test on failure, as the loop below reads all four entries and those beyond the
    // count would be stale.
    ASSERT_EQ(TRect_Subtract(square, {4, 4, 2, 2}, pieces), 4u);
    int64_t area = 0;
    for (const TRect& piece : pieces)
        area += int64_t{piece.width} * piece.height;
    EXPECT_EQ(area, 100 - 4);

    TRect scaled = square;
    // Scales from 3 to 2: 10 x 2 / 3 is 6.67, which comes out as 7 rather than being cut to 6.
    TRect_Scale(scaled, 3, 3, 2, 2);
    EXPECT_EQ(scaled, (TRect{0, 0, 7, 7}));
}

TEST(Regions, CountEachPointOnce) {
    TRegion region;
    ASSERT_TRUE(TRegion_AddRect(region, {0, 0, 10, 10}));
    // Adding what is already covered must not add a second rectangle.
    ASSERT_TRUE(TRegion_AddRect(region, {0, 0, 10, 10}));
    EXPECT_EQ(region.rects.size(), 1u);
    ASSERT_TRUE(TRegion_AddRect(region, {5, 5, 10, 10}));
    // The squares share the 5 x 5 points from 5 to 9, which count once: 175.
    EXPECT_EQ(Area(region), 100 + 100 - 25);
    EXPECT_TRUE(TRegion_IntersectsRect(region, {14, 14, 1, 1}));
    // This rectangle lies within the bounds of the whole region, 0 to 14, but in the corner that
    // neither square covers, so a check of the bounds alone would get it wrong.
    EXPECT_FALSE(TRegion_IntersectsRect(region, {12, 0, 3, 3}));

    // Only the first square reaches into the rows 0 to 4, with 10 points in each, so 50 go
    // although the rectangle covers 75.
    ASSERT_TRUE(TRegion_SubtractRect(region, {0, 0, 15, 5}));
    EXPECT_EQ(Area(region), 175 - 50);
    ASSERT_TRUE(TRegion_IntersectRect(region, {}));
    EXPECT_TRUE(TRegion_IsEmpty(region));
}

TEST(Lists, IndexFromEitherEnd) {
    TList<int> list;
    for (int value : {10, 20, 30})
        ASSERT_TRUE(TList_Append(list, value));
    // Negative indexes count from the end, -1 being the last element. With three elements 3 and -4
    // are the first indexes out of range. Comparing addresses shows that the list hands out the
    // stored element itself.
    const struct {
        int32_t index;
        const int* value;
    } cases[] = {{0, TList_First(list)},  {2, TList_Last(list)}, {-1, TList_Last(list)},
                 {-3, TList_First(list)}, {3, nullptr},          {-4, nullptr}};
    for (auto [index, value] : cases)
        EXPECT_EQ(TList_At(list, index), value) << index;

    // With no element to refer to, inserting "after" puts the value at the front and inserting
    // "before" puts it at the end.
    ASSERT_TRUE(TList_InsertAfter(list, nullptr, 5));
    ASSERT_TRUE(TList_InsertBefore(list, nullptr, 40));
    std::string order;
    for (int value : list)
        order += std::to_string(value) + " ";
    EXPECT_EQ(order, "5 10 20 30 40 ");
}

TEST(Memory, ABlockKeepsItsBytesAsItChangesSizeAndFreedBlocksServeNewOnes) {
    // Small sizes within one step, across steps and across the widths of steps, and to and from
    // large blocks.
    const size_t sizes[] = {5,  8, 9,  200,  256,  257,  4000, 300,
                            20, 1, 24, 1024, 1025, 4096, 4097, 600};
    const size_t before = TMem_BytesInUse();
    // Gives 1 to 251 and then starts again, so it never gives 0, and blocks displaced by a power
    // of two do not match by chance.
    const auto byteAt = [](size_t i) { return static_cast<unsigned char>(i % 251 + 1); };
    auto* block = static_cast<unsigned char*>(TMem_Alloc(3));
    ASSERT_TRUE(block);
    size_t kept = 3;
    for (size_t i = 0; i < kept; ++i)
        block[i] = byteAt(i);
    for (size_t size : sizes) {
        block = static_cast<unsigned char*>(TMem_Realloc(block, size));
        ASSERT_TRUE(block) << size;
        // The reported size is the one asked for, not one rounded up to a step.
        EXPECT_EQ(TMem_GetSize(block), size);
        // Resizing preserves no more than the smaller of both sizes: going from 4000 to 300 leaves
        // 300 bytes to compare. The loop after the check fills the rest for the next round.
        kept = std::min(kept, size);
        for (size_t i = 0; i < kept; ++i)
            ASSERT_EQ(block[i], byteAt(i)) << "byte " << i << " at size " << size;
        for (size_t i = kept; i < size; ++i)
            block[i] = byteAt(i);
        kept = size;
    }
    TMem_Free(block);
    EXPECT_EQ(TMem_BytesInUse(), before);

    // A freed block of one size serves a later request of that size, cleared when asked.
    for (size_t size : sizes) {
        void* first = TMem_Alloc(size);
        ASSERT_TRUE(first);
        // Leaves a pattern behind, so that a reused block that was not cleared shows up in the
        // count of zeros below.
        std::memset(first, 0xAB, size);
        TMem_Free(first);
        auto* second = static_cast<unsigned char*>(TMem_AllocClear(size));
        ASSERT_TRUE(second);
        EXPECT_EQ(TMem_GetSize(second), size);
        EXPECT_EQ(std::count(second, second + size, 0), static_cast<ptrdiff_t>(size)) << size;
        TMem_Free(second);
    }
    EXPECT_EQ(TMem_BytesInUse(), before);
}

TEST(Memory, AFailedAllocationOfAFreedSizeChangesNothing) {
    void* block = TMem_Alloc(48);
    ASSERT_TRUE(block);
    TMem_Free(block);
    const size_t before = TMem_BytesInUse();
    // Makes the next allocation fail. This must hold even for a size of which a block was just
    // freed, or tests of failure would depend on what was freed before them.
    TMem_FailAllocation(1);
    EXPECT_EQ(TMem_Alloc(48), nullptr);
    EXPECT_EQ(TMem_BytesInUse(), before);
    // With the limit at the bytes already in use there is room for nothing more, and a freed block
    // must not slip past that.
    TMem_SetLimit(before);
    EXPECT_EQ(TMem_Alloc(48), nullptr);
    // The limit outlives the test, so it has to be restored before the next allocation.
    TMem_SetLimit(kDefaultMemoryLimit);
    void* again = TMem_Alloc(48);
    EXPECT_TRUE(again);
    TMem_Free(again);
    EXPECT_EQ(TMem_BytesInUse(), before);
}
TEST(Memory, AFreedPageServesTheNextUnderTheSameLimitAndFailures) {
    const size_t before = TMem_BytesInUse();
    auto* page = static_cast<unsigned char*>(TMem_AllocPage());
    ASSERT_TRUE(page);
    std::memset(page, 0xAB, kMemPageSize);
    EXPECT_EQ(TMem_GetSize(page), kMemPageSize);
    TMem_FreePage(page);
    // A kept page counts as free.
    EXPECT_EQ(TMem_BytesInUse(), before);

    TMem_FailAllocation(1);
    EXPECT_EQ(TMem_AllocPage(), nullptr);
    TMem_SetLimit(before);
    EXPECT_EQ(TMem_AllocPage(), nullptr);
    TMem_SetLimit(kDefaultMemoryLimit);
    EXPECT_EQ(TMem_BytesInUse(), before);

    page = static_cast<unsigned char*>(TMem_AllocPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(TMem_GetSize(page), kMemPageSize);
    // The count may grow by more than the page itself, hence no exact comparison here; after the
    // page is freed it must be exactly the old one again.
    EXPECT_GE(TMem_BytesInUse(), before + kMemPageSize);
    TMem_FreePage(page);
    // Freeing null is allowed and leaves the count alone.
    TMem_FreePage(nullptr);
    EXPECT_EQ(TMem_BytesInUse(), before);
}

#ifdef BRIMLARK_SANITIZE
// Under the sanitizers no freed block is kept for the next request: each goes back to the platform
// heap at once, so that a late use of it is caught there.
TEST(Memory, BlocksFreedGoBackToThePlatformHeapWhereALateUseIsCaught) {
    // Makes the child process start the test binary anew instead of going on from a bare fork,
    // which is unreliable once other threads run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* block = static_cast<volatile unsigned char*>(TMem_Alloc(64));
            TMem_Free(const_cast<unsigned char*>(block));
            block[0] = 1;
        },
        "heap-use-after-free");
}
#else
// A closed document frees its small blocks all at once; the next document asks for as many again.
TEST(Memory, BlocksFreedTogetherServeTheNextRequestsWithoutThePlatformHeap) {
    // 4 MiB in blocks of 64 bytes makes 65536 blocks. The vector gets its full size before
    // anything is measured, so its own memory does not disturb the comparison.
    constexpr size_t kBlockSize = 64;
    constexpr size_t kBlocks = (size_t{4} << 20) / kBlockSize;
    std::vector<void*> blocks(kBlocks);
    // A failed assertion in here leaves only the lambda, not the test.
    const auto allocateAll = [&] {
        for (void*& block : blocks) {
            block = TMem_Alloc(kBlockSize);
            ASSERT_TRUE(block);
        }
    };
    // The bytes that the C library's heap has handed out, whatever the allocator under test says
    // about them.
    const auto platformBytes = [] { return mallinfo2().uordblks; };
    allocateAll();
    const size_t held = platformBytes();
    for (void* block : blocks)
        TMem_Free(block);
    // Freed blocks stay with the allocator, so the platform heap sees no change, and the second
    // round is served from them.
    EXPECT_EQ(platformBytes(), held);
    allocateAll();
    EXPECT_EQ(platformBytes(), held);
    for (void* block : blocks)
        TMem_Free(block);
}
#endif

TEST(Memory, AHandlerThatFreesOnceGetsOneMoreTry) {
    struct Calls {
        int count = 0;
    } calls;
    // Claims success on the first call only. The allocator then tries again, still finds no room
    // and calls a second time; that refusal ends the attempt with null, which makes two calls.
    TMem_SetOutOfMemoryHandler(
        [](void* userData, size_t) { return ++static_cast<Calls*>(userData)->count == 1; }, &calls);
    const size_t limit = TMem_BytesInUse();
    TMem_SetLimit(limit);
    void* block = TMem_Alloc(64);
    TMem_SetLimit(kDefaultMemoryLimit);
    // The handler points at a local variable, so it must be removed before the test returns.
    TMem_SetOutOfMemoryHandler(nullptr, nullptr);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(calls.count, 2);

    // A request for nothing still gives a block of its own, with a size of 1, so null keeps
    // meaning failure.
    void* empty = TMem_Alloc(0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(TMem_GetSize(empty), 1u);
    TMem_Free(empty);
}

}  // namespace
