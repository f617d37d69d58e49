/*
 * Checks the conversion between UTF-16 and modified UTF-8 and the hash that both forms share, then
 * the symbol table built on that hash, and last the heap that holds the table's run-time symbols.
 * The symbol tests run on a fixture that lays a four-text image out in the arena and installs it
 * before the class model starts, so a text is answered either from the image or by a new heap
 * block. The hash links the parts: its low bits pick a bucket, and the bucket becomes the low half
 * of a run-time id. The heap tests measure free bytes before and after requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "tests/libjava/kernel/vm/class_fixture.h"

namespace {

// Builds the text byte by byte, so a zero byte is kept; a plain string literal would end at it
// when converted to std::string.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes)
        text.push_back(static_cast<char>(b));
    return text;
}

// The two failures differ: a byte that leads no form makes the whole count 0, even after a good
// 'A', while a sequence cut by the end keeps the count of the chars before it.
TEST(Utf8, CountsCharsAndStopsAtACutSequence) {
    const struct {
        std::string bytes;
        uint32_t chars;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {Bytes({0x41, 0xF0, 0x41}), 0},  // no lead byte of any form
        {Bytes({0x41, 0xE3, 0x81}), 1},  // a three-byte char cut by the end
        {Bytes({0xC0, 0x80, 0xE3, 0x81, 0x82}), 2},
        {Bytes({0x80}), 0},
    };
    for (const auto& [bytes, chars] : cases)
        EXPECT_EQ(cvUtf8Length(bytes), chars) << testing::PrintToString(bytes);
}

TEST(Utf8, EncodesAndDecodesEveryFormAndNulAsTwoBytes) {
    const std::u16string chars = {u'A', 0x0000, 0x00E9, 0x07FF, 0x0800, 0x3042, 0xFFFF};
    // Sizes by range: one byte for 'A', two for NUL and up to 0x07FF, three from 0x0800 up, 16
    // bytes in all.
    uint64_t size = cvUtf16Utf8Size(chars.data(), chars.size());
    EXPECT_EQ(size, 1u + 2 + 2 + 2 + 3 + 3 + 3);
    std::string bytes(size, '\0');
    // The last argument counts chars, not bytes, so the buffer must already have the size computed
    // above.
    cvUtf16ToUtf8(chars.data(), bytes.data(), chars.size());
    EXPECT_EQ(bytes.substr(1, 2), Bytes({0xC0, 0x80}));
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    ASSERT_EQ(cvUtf8Length(bytes), chars.size());
    std::u16string decoded(chars.size(), 0);
    cvUtf8ToUtf16(bytes, decoded.data(), decoded.size());
    EXPECT_EQ(decoded, chars);
    // The index counts chars: five chars of 1, 2, 2, 2 and 3 bytes come first, so char 5 starts at
    // byte 10. The search for '\0' above matters here, since a C string would end at a zero byte.
    EXPECT_EQ(cvUtf8CharAt(bytes.c_str(), 5), 0x3042);
}

TEST(Utf8, RepeatsThePreviousCharAtAByteThatLeadsNothing) {
    std::u16string decoded(3, 0);
    // The decoder fills the whole output length and never gets past 0x80: the third char is 'A'
    // again, not the 'B' that follows.
    cvUtf8ToUtf16(Bytes({0x41, 0x80, 0x42}), decoded.data(), decoded.size());
    EXPECT_EQ(decoded, (std::u16string{u'A', u'A', u'A'}));
}

TEST(Utf8, StepsOverALeadByteWhoseSequenceTheTerminatorCuts) {
    // c_str() puts a NUL where the third byte should be. The lead byte then comes back as its own
    // value and the cursor moves by one, so it can't jump over the terminator.
    std::string text = Bytes({0xE3, 0x81});
    const char* cursor = text.c_str();
    EXPECT_EQ(cvUtf8NextChar(cursor), 0xE3);
    EXPECT_EQ(cursor, text.c_str() + 1);
}

TEST(Utf8, HashesCharsAsUnsignedAsJavaDoes) {
    // Java's "\u8000".hashCode() is 32768, and "\u3042\u3044".hashCode() is 0x3042 * 31 + 0x3044.
    const struct {
        std::u16string chars;
        uint32_t hash;
    } cases[] = {
        {u"", 0},
        {u"a", 97},
        {std::u16string(1, char16_t{0x8000}), 32768},
        {u"\u3042\u3044", 0x3042 * 31 + 0x3044},
        {std::u16string{u'a', 0, u'b'}, (97u * 31 + 0) * 31 + 98},
    };
    // For 'a', NUL, 'b' the steps are 97, 97 * 31 + 0 = 3007, then 3007 * 31 + 98 = 93315. The NUL
    // adds nothing itself but still multiplies what came before.
    for (const auto& [chars, hash] : cases) {
        EXPECT_EQ(cvHashChars(chars.data(), chars.size()), hash);
        std::string bytes(cvUtf16Utf8Size(chars.data(), chars.size()), '\0');
        cvUtf16ToUtf8(chars.data(), bytes.data(), chars.size());
        uint32_t fromBytes = 0;
        // The hash taken from bytes must equal the one taken from chars, or a text entered from a
        // Java array would land in another bucket than the same text given as UTF-8.
        ASSERT_TRUE(cvUtf8Hash(bytes, fromBytes));
        EXPECT_EQ(fromBytes, hash);
    }
}

TEST(Utf8, RefusesToHashTextsThatAreNotWellFormed) {
    const std::string cases[] = {
        Bytes({0x41, 0xC3}),        // ends with a lead byte
        Bytes({0x80}),              // a continuation byte with nothing before it
        Bytes({0x41, 0x81, 0x82}),  // two continuation bytes after no three-byte lead
        Bytes({0xC3, 0x81, 0x82}),  // a two-byte lead before two continuations
    };
    for (const std::string& bytes : cases) {
        // Left unset because the return value alone is tested.
        uint32_t hash;
        EXPECT_FALSE(cvUtf8Hash(bytes, hash)) << testing::PrintToString(bytes);
    }
}

// Expected bytes from the Unicode standard's rules for ill-formed UTF-8 (each maximal part of
// an ill-formed sequence is one U+FFFD, EF BF BD) and from the surrogates of U+1F600.
TEST(Utf8, TurnsAHostsUtf8IntoModifiedUtf8) {
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten 0xDE00,
    // each written as three bytes. The lone NUL comes from Bytes because a literal would be empty,
    // and "A" is split off after \x97 because a hex escape would take it as a further digit.
    const struct {
        std::string from;
        std::string to;
    } cases[] = {
        {"A\xC3\xA9\xE6\x97\xA5", "A\xC3\xA9\xE6\x97\xA5"},
        {Bytes({0x00}), Bytes({0xC0, 0x80})},
        {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
        {"\xFF", "\xEF\xBF\xBD"},
        {Bytes({0xC0, 0x80}), "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE6\x97"
         "A",
         "\xEF\xBF\xBD"
         "A"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [from, to] : cases) {
        const std::string converted = cvModifiedUtf8FromUtf8(from);
        EXPECT_EQ(converted, to) << testing::PrintToString(from);
        // Whatever came in, the output must be hashable, which is what entering it as a symbol
        // requires.
        uint32_t hash;
        EXPECT_TRUE(cvUtf8Hash(converted, hash)) << testing::PrintToString(from);
    }
}

// A symbol table whose image holds a few texts, laid out by bucket as the image generator does.
class SymbolTableTest : public ClassModelTest {
protected:
    // The order matters: the arena must be reserved before anything is allocated from it, and the
    // image is set before the base class starts, so the base set-up already runs with it.
    void SetUp() override {
        ASSERT_TRUE(cvArenaReserve());
        std::vector<std::string> texts = {"", "java/lang/Object", "<init>", "()V"};
        // An id is a position in this order, so texts of one bucket must stand together for a
        // start index to describe them. The empty text hashes to 0 and so belongs to bucket 0, the
        // lowest.
        std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
            return BucketOf(a) < BucketOf(b);
        });
        auto* symbols = cvArenaNew<CvImageSymbol>(texts.size());
        // One entry more than there are buckets, so that the last bucket also has an end: bucket b
        // holds the ids from starts[b] up to starts[b + 1].
        auto* starts = cvArenaNew<uint16_t>(kSymbolBuckets + 1);
        for (size_t id = 0; id < texts.size(); id++) {
            char* text = static_cast<char*>(cvArenaAlloc(texts[id].size() + 1));
            std::memcpy(text, texts[id].c_str(), texts[id].size() + 1);
            ASSERT_TRUE(cvUtf8Hash(texts[id], symbols[id].hash));
            symbols[id].text = cvRefOf(text).as<const char>();
        }
        // starts[bucket] becomes the number of texts in lower buckets. An empty bucket gets the
        // same start as the next one, and the final round, past the last bucket, stores 4.
        for (uint32_t bucket = 0, id = 0; bucket <= kSymbolBuckets; bucket++) {
            while (id < texts.size() && BucketOf(texts[id]) < bucket)
                id++;
            starts[bucket] = static_cast<uint16_t>(id);
        }
        cvSetSymbolImage({symbols, static_cast<uint32_t>(texts.size()), starts});
        ClassModelTest::SetUp();
    }

    // Undoes SetUp in reverse. Clearing the image keeps later tests from reading one that this
    // fixture laid out.
    void TearDown() override {
        ClassModelTest::TearDown();
        cvSetSymbolImage({});
    }

    // The mask works as a remainder because the bucket count is a power of two. EXPECT is used
    // because ASSERT can't return from a function that yields a value.
    static uint32_t BucketOf(const std::string& text) {
        uint32_t hash = 0;
        EXPECT_TRUE(cvUtf8Hash(text, hash));
        return hash & (kSymbolBuckets - 1);
    }
};

TEST_F(SymbolTableTest, AnswersTheImageIdForAnImageTextAndEntersNothing) {
    CvSymbolId object = cvLookupSymbol("java/lang/Object");
    ASSERT_LT(object, kFirstRunTimeSymbol);
    // Free bytes are compared around the call to show that making a symbol for an image text takes
    // no heap block.
    uint32_t heapBefore = cvHeapFreeBytes();
    EXPECT_EQ(cvMakeSymbol("java/lang/Object"), object);
    EXPECT_EQ(cvHeapFreeBytes(), heapBefore);
    EXPECT_STREQ(cvSymbolText(object), "java/lang/Object");
    EXPECT_EQ(cvMakeSymbol(""), kEmptySymbol);
    EXPECT_EQ(cvLookupSymbol(""), kEmptySymbol);
}

TEST_F(SymbolTableTest, EntersANewTextOnceAndFindsItAgain) {
    EXPECT_EQ(cvLookupSymbol("Applet$1"), kNoSymbol);
    CvSymbolId id = cvMakeSymbol("Applet$1");
    ASSERT_GE(id, kFirstRunTimeSymbol);
    // A run-time id has its page in the upper 16 bits, counted from 1, and its bucket in the lower
    // 16.
    EXPECT_EQ(id >> 16, 1u) << "the first page";
    EXPECT_EQ(cvMakeSymbol("Applet$1"), id);
    EXPECT_EQ(cvLookupSymbol("Applet$1"), id);
    EXPECT_STREQ(cvSymbolText(id), "Applet$1");
    uint32_t hash;
    ASSERT_TRUE(cvUtf8HashCStr("Applet$1", hash));
    EXPECT_EQ(cvSymbolHash(id), hash);
    EXPECT_EQ(id & 0xFFFF, hash & (kSymbolBuckets - 1));
}

TEST_F(SymbolTableTest, PutsTextsOfOneBucketOnSuccessivePages) {
    // "Aa" and "BB" both hash to 2112; "d$" hashes to 3136 = 2112 + 1024: all in bucket 64.
    CvSymbolId aa = cvMakeSymbol("Aa");
    CvSymbolId d = cvMakeSymbol("d$");
    CvSymbolId bb = cvMakeSymbol("BB");
    for (CvSymbolId id : {aa, d, bb})
        EXPECT_EQ(id & 0xFFFF, 64u);
    // A page has one place per bucket, so each further text of bucket 64 goes a page higher. "Aa"
    // and "BB" share even the full hash, so finding the right one takes a comparison of the texts.
    EXPECT_EQ(aa >> 16, 1u);
    EXPECT_EQ(d >> 16, 2u);
    EXPECT_EQ(bb >> 16, 3u);
    EXPECT_STREQ(cvSymbolText(d), "d$");
    EXPECT_STREQ(cvSymbolText(bb), "BB");
    EXPECT_EQ(cvLookupSymbol("BB"), bb);
    EXPECT_EQ(cvLookupSymbol("Aa"), aa);
}

TEST_F(SymbolTableTest, RefusesTextsThatAreNotModifiedUtf8) {
    std::string bad = Bytes({'a', 0xC3});
    EXPECT_EQ(cvMakeSymbol(bad), kNoSymbol);
    EXPECT_EQ(cvLookupSymbol(bad), kNoSymbol);
}

TEST_F(SymbolTableTest, CountsTheCharsOfATextAndNamesNothingForAStrayId) {
    CvSymbolId id = cvMakeSymbol(Bytes({0xE3, 0x81, 0x82, 'a'}));
    EXPECT_EQ(cvSymbolCharCount(id), 2u);
    EXPECT_EQ(cvSymbolText(kFirstRunTimeSymbol * 40 + 5), nullptr);
    EXPECT_EQ(cvSymbolText(kNoSymbol), nullptr);
    // The image has just four texts, and run-time ids have a page of at least 1 in their upper
    // half, so 9000 names neither.
    EXPECT_EQ(cvSymbolText(9000), nullptr);
}

TEST_F(SymbolTableTest, StoresASymbolInABlockOfTheHeap) {
    uint32_t before = cvHeapFreeBytes();
    cvMakeSymbol("abcd");  // 4 bytes and a NUL: (4 + 4) / 4 + 5 words
    // Seven words make 28 bytes. For three bytes the NUL fits in the same word: (3 + 4) / 4 + 5 =
    // 6.
    EXPECT_EQ(before - cvHeapFreeBytes(), cvSymbolBlockWords(4) * 4);
    EXPECT_EQ(cvSymbolBlockWords(4), 7u);
    EXPECT_EQ(cvSymbolBlockWords(3), 6u);
}

// A Java array on the heap holding `bytes`.
CvObject* NewArray(CvType element, std::string_view bytes, int32_t length) {
    // Rounds the bytes up to whole words: seven bytes take (7 + 3) / 4 = 2.
    uint32_t words = kObjectHeaderWords + static_cast<uint32_t>(bytes.size() + 3) / 4;
    CvObject* array = cvAllocHeapBlock(CvBlockKind::Array, words, false, 0, nullptr);
    array->classOrElement = CvTypeWord::of(element);
    // Counts elements, not bytes; for a char array it is half the byte size.
    array->lengthOrLink = length;
    std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

TEST_F(SymbolTableTest, EntersTheCharsOfAJavaArrayAsTheirModifiedUtf8) {
    const std::u16string chars = {u'x', 0x3042, 0, u'b'};
    CvObject* array =
        NewArray(CvType::Char, {reinterpret_cast<const char*>(chars.data()), chars.size() * 2},
                 static_cast<int32_t>(chars.size()));
    uint32_t slots[2] = {0, cvRefOf(array).offset};
    // Takes three chars from index 1: 0x3042, NUL and 'b'. The NUL becomes C0 80, so the symbol's
    // text isn't cut there.
    CvSymbolId id = cvMakeSymbolFromChars(slots, 1, 3);
    EXPECT_EQ(id, cvLookupSymbol(Bytes({0xE3, 0x81, 0x82, 0xC0, 0x80, 'b'})));
    CvSymbolId x = cvMakeSymbolFromChars(slots, 0, 1);
    EXPECT_STREQ(cvSymbolText(x), "x");
    EXPECT_EQ(cvMakeSymbolFromChars(slots, 2, 0), kEmptySymbol);
    EXPECT_EQ(cvMakeSymbolFromChars(slots, 2, 3), kNoSymbol) << "past the array's end";
    EXPECT_EQ(cvMakeSymbolFromChars(slots, -1, 2), kNoSymbol);
    // The text was made once and looked up once, so a look-up adds no use.
    EXPECT_EQ(cvSymbolUseCount(id), 1u);
}

TEST_F(SymbolTableTest, EntersBytesOfAJavaArrayWithTheirHash) {
    CvObject* array = NewArray(CvType::Byte, "..()V..", 7);
    uint32_t slot = cvRefOf(array).offset;
    uint32_t hash;
    ASSERT_TRUE(cvUtf8HashCStr("()V", hash));
    EXPECT_EQ(cvMakeSymbolFromByteArray(&slot, 2, 3, hash), cvLookupSymbol("()V"));
    ASSERT_TRUE(cvUtf8HashCStr("V..", hash));
    // 4 + 3 = 7 ends exactly at the array's length and is allowed; 5 + 3 = 8 below is one too
    // many.
    CvSymbolId tail = cvMakeSymbolFromByteArray(&slot, 4, 3, hash);
    EXPECT_STREQ(cvSymbolText(tail), "V..");
    EXPECT_EQ(cvMakeSymbolFromByteArray(&slot, 5, 3, hash), kNoSymbol);
}

TEST_F(SymbolTableTest, GivesTheIdOfAnEndedSymbolToTheNextTextOfItsBucket) {
    CvSymbolId aa = cvMakeSymbol("Aa");  // these three share bucket 64
    CvSymbolId d = cvMakeSymbol("d$");
    cvClearSymbolSlot(aa);
    EXPECT_EQ(cvLookupSymbol("Aa"), kNoSymbol);
    // "d$" sits on page 2, so the search must go on past the empty place that "Aa" left on page 1.
    EXPECT_EQ(cvLookupSymbol("d$"), d);
    EXPECT_EQ(cvMakeSymbol("BB"), aa) << "page 1 has room again";
    EXPECT_STREQ(cvSymbolText(aa), "BB");
    EXPECT_EQ(cvMakeSymbol("Aa") >> 16, 3u);
}

TEST_F(SymbolTableTest, FindsEachOfManyRunTimeSymbols) {
    std::vector<CvSymbolId> ids;
    for (int i = 0; i < 5000; i++)
        ids.push_back(cvMakeSymbol("name" + std::to_string(i)));
    // A second pass, so that an id damaged by a later entry would show.
    for (int i = 0; i < 5000; i++) {
        ASSERT_EQ(cvLookupSymbol("name" + std::to_string(i)), ids[i]) << i;
        ASSERT_STREQ(cvSymbolText(ids[i]), ("name" + std::to_string(i)).c_str());
    }
}

TEST_F(SymbolTableTest, KeepsItsSizeWhileSymbolsComeAndGo) {
    // Texts entered once and dropped, as the Strings of an applet that interns as it runs.
    const CvSymbolId kept = cvMakeSymbol("kept");
    // Each text is used once and released, and a collection every 1000 rounds lets its block be
    // taken back. A failed ASSERT leaves just this lambda.
    const auto churn = [](int from, int to) {
        for (int i = from; i < to; i++) {
            CvSymbolId id = cvMakeSymbol("passing" + std::to_string(i));
            ASSERT_NE(id, kNoSymbol) << i;
            cvReleaseSymbol(id, 1);
            if (i % 1000 == 0)
                cvCollectGarbage(0, nullptr);
        }
    };
    // The first 20,000 rounds let the table and heap reach their working size; the next 100,000
    // must not add a single arena byte.
    churn(0, 20000);
    const size_t settled = cvArenaBytesInUse();
    churn(20000, 120000);
    EXPECT_EQ(cvArenaBytesInUse(), settled);
    EXPECT_EQ(cvLookupSymbol("kept"), kept);
    EXPECT_EQ(cvLookupSymbol("passing5"), kNoSymbol);
}

TEST_F(ClassModelTest, HeapChunkHasAtLeastItsMinimumAndNeverFillsExactly) {
    EXPECT_EQ(cvHeapTotalBytes(), kMinChunkWords * 4);
    uint32_t freeWords = cvHeapFreeBytes() / 4;
    EXPECT_EQ(cvAllocHeapBlock(CvBlockKind::Instance, kMinChunkWords + 1, true, 0, nullptr),
              nullptr);
    // Leaves one word free, the closest a chunk may come to full; the one-word request at the end
    // is therefore refused although one word remains.
    CvObject* block = cvAllocHeapBlock(CvBlockKind::Array, freeWords - 1, false, 0, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->kind(), CvBlockKind::Array);
    EXPECT_EQ(block->sizeWords, freeWords - 1);
    EXPECT_EQ(block->data()[0], 0u);
    EXPECT_EQ(cvHeapFreeBytes(), 4u);
    EXPECT_EQ(cvAllocHeapBlock(CvBlockKind::Symbol, 1, true, 0, nullptr), nullptr);
}

TEST_F(ClassModelTest, HeapPassesOverAChunkWithoutRoomForGood) {
    uint32_t freeWords = cvHeapFreeBytes() / 4;
    // Asking for exactly the free words would fill the chunk, so it fails. After that even a bare
    // header is refused while the third argument is false, and granted when it is true.
    EXPECT_EQ(cvAllocHeapBlock(CvBlockKind::Instance, freeWords, false, 0, nullptr), nullptr);
    EXPECT_EQ(cvAllocHeapBlock(CvBlockKind::Instance, kObjectHeaderWords, false, 0, nullptr),
              nullptr)
        << "until a collection sets the current chunk anew";
    EXPECT_NE(cvAllocHeapBlock(CvBlockKind::Instance, kObjectHeaderWords, true, 0, nullptr),
              nullptr);
    EXPECT_EQ(cvHeapFreeBytes(), (freeWords - kObjectHeaderWords) * 4);
}

TEST(Heap, TakesTheGivenSizeWhenItExceedsTheMinimumAndAllocatesNothingOnceFreed) {
    ASSERT_TRUE(cvArenaReserve());
    // The size is in bytes: twice the minimum chunk, which is kMinChunkWords * 4 bytes.
    ASSERT_EQ(cvInitHeap(kMinChunkWords * 8), CvJavaError::Done);
    EXPECT_EQ(cvHeapTotalBytes(), kMinChunkWords * 8);
    cvFreeHeap();
    EXPECT_EQ(cvHeapTotalBytes(), 0u);
    EXPECT_EQ(cvAllocHeapBlock(CvBlockKind::Instance, kObjectHeaderWords, true, 0, nullptr),
              nullptr);
}

}  // namespace
