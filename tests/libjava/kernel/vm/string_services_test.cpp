// Strings made from texts and symbols, the String cache, comparison and stack traces.

#include <string>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/backtrace.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "tests/libjava/kernel/vm/heap_fixture.h"

namespace {

using StringServices = HeapTest;

// The string is sized by the String's own length, then cut to the count that the copy reports, so
// a copy that stops early shows up as a shorter text in the comparison.
std::u16string Chars(CvObject* string) {
    std::u16string chars(static_cast<size_t>(cvStringLength(*string)), u'\0');
    chars.resize(cvCopyStringChars(*string, chars.data(), static_cast<uint32_t>(chars.size())));
    return chars;
}

// Reads one raw word of the String by its field's index. The caller gives it its meaning: Value
// and the array behind it go through cvObjectAt, while HashCode and Peer are compared as plain
// numbers.
uint32_t Field(CvObject* string, CvStringField field) {
    return cvObjectWord(*string, static_cast<uint32_t>(field));
}

TEST_F(StringServices, MakeStringsFromModifiedUtf8WithTheirHash) {
    CvObject* string = cvNewStringUTF("h\xC3\xA9llo \xE3\x81\x82");  // é and Hiragana a
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(Chars(string), u"h\u00E9llo \u3042");
    EXPECT_EQ(Field(string, CvStringField::HashCodeValid), 1u);
    // "héllo あ".hashCode(), by the String hash's definition.
    uint32_t hash = 0;
    // Runs over UTF-16 units, not UTF-8 bytes. After 'h' the hash is 104, after é it is 104 * 31 +
    // 233 = 3457. The unsigned arithmetic wraps modulo 2^32, as Java's int does.
    for (char16_t c : std::u16string_view{u"h\u00E9llo \u3042"})
        hash = hash * 31 + c;
    EXPECT_EQ(Field(string, CvStringField::HashCode), hash);
    // A new String has no symbol yet; interning it fills in the peer, as the next test shows.
    EXPECT_EQ(Field(string, CvStringField::Peer), 0u);
}

TEST_F(StringServices, ShareOneStringPerSymbolAndInternByIt) {
    CvSymbolId id = cvMakeSymbol("shared");
    CvObject* first = cvInternSymbolString(id);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cvInternSymbolString(id), first);
    EXPECT_EQ(Field(first, CvStringField::Peer), id);
    EXPECT_EQ(Chars(first), u"shared");
    EXPECT_EQ(cvInternSymbolString(kNoSymbol), nullptr);

    // A second String with the same text: interning answers the existing id and sets this String's
    // peer too, but does not replace the cached one.
    uint32_t made = cvReferenceOf(cvNewStringUTF("shared"));
    EXPECT_EQ(cvInternString(&made), id);
    EXPECT_EQ(cvStringCacheFind(id), first) << "the cached String stays the one";
    EXPECT_EQ(Field(cvObjectAt(made), CvStringField::Peer), id);

    // Nothing is cached for this text, so here the interned String itself becomes the cached one.
    uint32_t fresh = cvReferenceOf(cvNewStringUTF("never seen"));
    CvSymbolId freshId = cvInternString(&fresh);
    ASSERT_NE(freshId, kNoSymbol);
    EXPECT_EQ(cvStringCacheFind(freshId), cvObjectAt(fresh));
    EXPECT_EQ(cvSymbolUseCount(freshId), 0u) << "the String's peer keeps the symbol";
}

TEST_F(StringServices, MakePagesOfTheCacheUpToARunTimeIdsPage) {
    // The upper 16 bits of an id choose the page and the lower 16 the entry in it, so this is
    // entry 7 of page 3.
    CvSymbolId onPageThree = (3u << 16) | 7;
    bool created = false;
    CvObject* string = cvStringCacheGetOrCreate(onPageThree, nullptr, true, created);
    ASSERT_NE(string, nullptr);
    EXPECT_TRUE(created);
    // `created` is still true from the first call, so the check after this one also shows that a
    // hit writes false.
    EXPECT_EQ(cvStringCacheGetOrCreate(onPageThree, nullptr, true, created), string);
    EXPECT_FALSE(created);
    // Making page 3 also made the pages below it. An insert fills an entry of an existing page but
    // makes no page itself, hence the null for page 4.
    EXPECT_EQ(cvStringCacheInsert((2u << 16) | 7, string), string) << "page 2 exists now";
    EXPECT_EQ(cvStringCacheInsert((4u << 16) | 7, string), nullptr) << "page 4 does not";
}

TEST_F(StringServices, CutStringsFromASymbolsBytes) {
    CvSymbolId id = cvMakeSymbol("java/lang/Object");
    // Offset 5 and length 4 take bytes 5 to 8 of the 16 in the name.
    CvObject* part = cvNewStringFromSymbolBytes(id, 5, 4);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Chars(part), u"lang");
    // 10 + 7 = 17 runs one byte past the end, which yields null rather than a shortened String.
    EXPECT_EQ(cvNewStringFromSymbolBytes(id, 10, 7), nullptr);
    // A start beyond the end fails even though no byte is asked for.
    EXPECT_EQ(cvNewStringFromSymbolBytes(id, 17, 0), nullptr);
}

TEST_F(StringServices, CompareLikeStringCompareTo) {
    CvObject* abd = cvNewStringUTF("abd");
    CvSymbolId abc = cvMakeSymbol("abc");
    CvSymbolId ab = cvMakeSymbol("ab");
    CvObject* abdChars = cvObjectAt(Field(abd, CvStringField::Value));
    const struct {
        // A text is given either by its symbol or, with symbol 0, by a char array; the third value
        // is its length. The cases mix both forms: 'c' against 'd' gives -1, and where one text is
        // a prefix of the other, the shorter comes first.
        CvStringText a, b;
        int32_t result;
    } cases[] = {
        {{abc, nullptr, 3}, {0, abdChars, 3}, -1},
        {{ab, nullptr, 2}, {abc, nullptr, 3}, -1},
        {{0, abdChars, 3}, {ab, nullptr, 2}, 1},
        // The same symbol answers 0 without reading: here the lengths even disagree.
        {{abc, nullptr, 3}, {abc, nullptr, 1}, 0},
    };
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(cvCompareStrings(cases[i].a, cases[i].b), cases[i].result) << "case " << i;
}

TEST_F(StringServices, WriteAStackTraceLineForEachFrame) {
    CvClass* throwable = Define({.name = "java/lang/Throwable",
                                 .superclass = object_,
                                 .methods = {{"<init>", "()V", 0}},
                                 .instanceWords = 1});
    // The single instance word must be typed as a reference, since it receives the array of trace
    // lines that `trace` reads back from word 0.
    SetTypes(throwable, {CvType::Reference});
    CvClass* threadClass =
        Define({.name = "java/lang/Thread", .superclass = object_, .methods = {{"run", "()V", 0}}});
    CvClass* system = Define({.name = "Sys",
                              .superclass = object_,
                              .methods = {{"now", "()J", Bits(CvMethodAccess::Native)}}});
    CvClass* request = Define({.name = kBackTraceCallClassName, .superclass = object_});

    // The frames are linked through `caller`, innermost first: innermost[0], innermost[1], init,
    // now, run. Each walk starts at the frame it is given and goes outwards.
    CvFrame run{};
    run.common.kind = CvFrameKind::Bytecode;
    run.common.method = threadClass->methods.get();
    // Appears in the line as five digits, "pc 00012".
    run.currentPc = 12;
    CvNativeFrame now{};
    now.common.kind = CvFrameKind::Native;
    now.common.method = system->methods.get();
    now.common.caller = &run;
    CvFrame init{};
    init.common.kind = CvFrameKind::Bytecode;
    init.common.method = throwable->methods.get();
    init.common.caller = reinterpret_cast<CvFrame*>(&now);
    CvFrame innermost[2]{};
    // Both use the same method as the outermost frame, so failing to leave them out would add
    // further Thread.run lines to the result.
    innermost[1].common.kind = innermost[0].common.kind = CvFrameKind::Bytecode;
    innermost[1].common.method = innermost[0].common.method = threadClass->methods.get();
    innermost[0].common.caller = &innermost[1];
    innermost[1].common.caller = &init;

    auto trace = [&](CvFrame* current, CvClass* pendingClass) {
        CvThread thread{};
        thread.currentFrame = current;
        thread.pendingExceptionClass = cvRefOf(pendingClass);
        thread.pendingException = cvRefOf(cvAllocObject(throwable, false, 0, nullptr));
        EXPECT_EQ(cvFillBacktrace(thread), CvJavaError::Done);
        std::vector<std::u16string> lines;
        // A missing array leaves `lines` empty, so the comparison fails instead of the loop
        // reading through null.
        CvObject* array = cvObjectAt(cvObjectWord(*thread.pendingException.get(), 0));
        for (int32_t i = 0; array && i < array->lengthOrLink; i++)
            lines.push_back(Chars(cvObjectAt(cvObjectWord(*array, i))));
        return lines;
    };
    // Starting at the native frame with an ordinary exception class, nothing is left out: the
    // native method gets ":native" in place of a pc.
    EXPECT_EQ(
        trace(reinterpret_cast<CvFrame*>(&now), throwable),
        (std::vector<std::u16string>{u"Sys.now()J:native", u"java/lang/Thread.run()V:pc 00012"}));
    EXPECT_EQ(
        trace(innermost, request),
        (std::vector<std::u16string>{u"Sys.now()J:native", u"java/lang/Thread.run()V:pc 00012"}))
        << "a request leaves out its two frames and the constructors of the Throwable";
}

}  // namespace
