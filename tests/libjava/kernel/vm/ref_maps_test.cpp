#include "libjava/kernel/vm/verify/ref_maps.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/libjava/kernel/vm/verifier_fixture.h"

namespace {

using namespace verifier_test;
using enum CvOp;

constexpr uint16_t kStatic = 0x0009;

std::vector<uint8_t> MapBytes(const CvVerifierMethod& m, size_t bytes) {
    return {m.refMap.map, m.refMap.map + bytes};
}

// A static method of `locals` locals, the first an Object, that calls a static method with
// the Object and then returns, padded with nops to `length` bytes.
void CallThenPad(TestClass& cls, int locals, uint16_t maxStack, uint32_t length) {
    std::string descriptor = "(Ljava/lang/Object;" + std::string(locals - 1, 'I') + ")V";
    const int callee = cls.MethodRef("pkg/Test", "take", "(Ljava/lang/Object;)V");
    Code code;
    code.op(Aload0).op(Invokestatic).u16(callee);
    while (code.here() < length - 1)
        code.op(Nop);
    code.op(Return);
    cls.Method("m", descriptor, maxStack, static_cast<uint16_t>(locals), code, kStatic);
}

TEST(RefMaps, ASmallMethodPacksItsCountsIntoOneByte) {
    FakeWorld world;
    TestClass cls;
    CallThenPad(cls, 10, 5, 200);
    ASSERT_EQ(Verify(cls, world), "");
    const CvVerifierMethod& m = cls.views[0];
    // pc 0: no stack; pc 1 (the call): the Object on the stack. Local 0 is the Object.
    const std::vector<uint8_t> expected = {1, 0,           10 + 16 * 0, 0x80, 0x00, 1,
                                           1, 10 + 16 * 1, 0x80,        0x00, 0x80};
    ASSERT_EQ(m.refMap.size, expected.size());
    EXPECT_EQ(MapBytes(m, expected.size()), expected);
    EXPECT_EQ(m.refMap.value, 0);
}

TEST(RefMaps, ALongerMethodUsesWordsWithBothCountsInOne) {
    FakeWorld world;
    TestClass cls;
    CallThenPad(cls, 20, 5, 300);
    ASSERT_EQ(Verify(cls, world), "");
    const CvVerifierMethod& m = cls.views[0];
    // Words, little-endian: n, pc, locals + 256 x stack, then 3 bytes of local bits padded.
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 20, 0, 0x80, 0, 0, 0,
                                           1, 0, 1, 0, 20, 1, 0x80, 0, 0, 0x80};
    ASSERT_EQ(m.refMap.size, expected.size() / 2);
    EXPECT_EQ(MapBytes(m, expected.size()), expected);
}

TEST(RefMaps, WiderMethodsKeepTheirCountsApart) {
    // Sixteen locals or more keep a byte method's counts in two bytes; 256 or more take words,
    // each count a word of its own (little-endian), even in a short method.
    FakeWorld world;
    TestClass bytes;
    CallThenPad(bytes, 20, 5, 200);
    TestClass words;
    const int callee = words.MethodRef("pkg/Test", "take", "(Ljava/lang/Object;)V");
    words.Method("m", "(Ljava/lang/Object;)V", 1, 300,
                 Code{}.op(Aload0).op(Invokestatic).u16(callee).op(Return), kStatic);
    const struct {
        TestClass& cls;
        std::vector<uint8_t> expected;
        uint32_t units;
    } cases[] = {
        {bytes, {1, 0, 20, 0, 0x80, 0, 0, 1, 1, 20, 1, 0x80, 0, 0, 0x80}, 15},
        {words, {1, 0, 0, 0, 1, 0, 0, 0, 0x80, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0x80, 0x80}, 10},
    };
    for (const auto& [cls, expected, units] : cases) {
        ASSERT_EQ(Verify(cls, world), "");
        const CvVerifierMethod& m = cls.views[0];
        ASSERT_EQ(m.refMap.size, units);
        EXPECT_EQ(MapBytes(m, expected.size()), expected);
        EXPECT_EQ(RecordAt(m, 1), m.maxLocals == 300 ? "R|R" : "R...................|R");
    }
}

TEST(RefMaps, IdenticalFramesShareOneGroupAndLongsTakeTwoClearBits) {
    FakeWorld world;
    TestClass cls;
    const int take = cls.MethodRef("pkg/Test", "take", "(Ljava/lang/Object;)V");
    const int mixed = cls.MethodRef("pkg/Test", "mixed", "(JLjava/lang/Object;[J)V");
    Code code;
    code.op(Aload0).op(Invokestatic).u16(take);                          // 0, 1
    code.op(Aload0).op(Invokestatic).u16(take);                          // 4, 5
    code.op(Lconst0).op(Aload0).op(Aload1).op(Invokestatic).u16(mixed);  // 8 .. 11
    code.op(Return);
    cls.Method("m", "(Ljava/lang/Object;[J)V", 4, 2, code, kStatic);
    ASSERT_EQ(Verify(cls, world), "");
    const CvVerifierMethod& m = cls.views[0];
    EXPECT_EQ(RecordAt(m, 1), "RR|R");
    EXPECT_EQ(RecordAt(m, 11), "RR|..RR");
    EXPECT_EQ(RecordAt(m, 3), "none");
    // Groups: pc 0; pcs 1 and 5 together; pc 11.
    EXPECT_EQ(m.refMap.map[0], 1);
    EXPECT_EQ(m.refMap.map[4], 2);
    EXPECT_EQ(m.refMap.map[5], 1);
    EXPECT_EQ(m.refMap.map[6], 5);
}

TEST(RefMaps, NoUnreachedInstructionIsAGcPoint) {
    FakeWorld world;
    TestClass cls;
    const int take = cls.MethodRef("pkg/Test", "take", "(Ljava/lang/Object;)V");
    // 0 return; 1 aload_0; 2 invokestatic; 5 return
    cls.Method("m", "(Ljava/lang/Object;)V", 1, 1,
               Code{}.op(Return).op(Aload0).op(Invokestatic).u16(take).op(Return), kStatic);
    ASSERT_EQ(Verify(cls, world), "");
    EXPECT_EQ(RecordAt(cls.views[0], 0), "R|");
    EXPECT_EQ(RecordAt(cls.views[0], 2), "none");
}

TEST(RefMaps, HandlerEntriesAreGcPointsWhereverTheyStand) {
    FakeWorld world;
    TestClass cls;
    const int take = cls.MethodRef("pkg/Test", "take", "(Ljava/lang/Object;)V");
    // 0 aload_0; 1 invokestatic; 4 aconst_null; 5 astore_0 (the handler); 6 return.
    // Nothing jumps to 5, so only the handler makes it a GC point.
    cls.Method("m", "(Ljava/lang/Object;)V", 1, 1,
               Code{}.op(Aload0).op(Invokestatic).u16(take).op(AconstNull).op(Astore0).op(Return),
               kStatic)
        .handlers.push_back({0, 4, 5, 0});
    ASSERT_EQ(Verify(cls, world), "");
    EXPECT_EQ(RecordAt(cls.views[0], 5), "R|R");
}

TEST(RefMaps, AThreadQueuedOnAMonitorHasAMapAfterMonitorenter) {
    FakeWorld world;
    TestClass cls;
    // 0 aload_0; 1 monitorenter; 2 aload_0; 3 monitorexit; 4 return
    cls.Method("m", "(Ljava/lang/Object;)V", 1, 1,
               Code{}.op(Aload0).op(Monitorenter).op(Aload0).op(Monitorexit).op(Return), kStatic);
    ASSERT_EQ(Verify(cls, world), "");
    EXPECT_EQ(RecordAt(cls.views[0], 2), "R|");
}

// A method whose subroutine returns. Its two callers leave local 3 an Object and an int; the
// subroutine stores an int to local 1 on one path only.
Code ReturningSubroutine(int take) {
    Code code;
    code.op(Aload0).op(Astore3).op(Jsr).u16(14);   // 0 .. 2, to 16
    code.op(Iconst0).op(Istore3).op(Jsr).u16(9);   // 5 .. 7, to 16
    code.op(Return);                               // 10
    code.op(Nop).op(Nop).op(Nop).op(Nop).op(Nop);  // 11 .. 15, never reached
    code.op(Astore2);                              // 16
    code.op(Iconst1).op(Ifeq).u16(5);              // 17, 18, to 23
    code.op(Iconst0).op(Istore1);                  // 21, 22
    code.op(Aload0).op(Invokestatic).u16(take);    // 23, 24
    code.op(Ret).u8(2);                            // 27
    return code;
}

TEST(RefMaps, AReturningSubroutineRecordsItsCallsAndKnowsWhichLocalsAreItsCallers) {
    FakeWorld world;
    TestClass cls;
    const int take = cls.MethodRef("pkg/Test", "take", "(Ljava/lang/Object;)V");
    cls.Method("m", "(Ljava/lang/Object;)V", 1, 4, ReturningSubroutine(take), kStatic);
    ASSERT_EQ(Verify(cls, world), "");
    CvVerifierMethod& m = cls.views[0];
    EXPECT_EQ(m.code[2], static_cast<uint8_t>(JsrQuick));
    EXPECT_EQ(m.code[7], static_cast<uint8_t>(JsrQuick));
    EXPECT_EQ(m.refMap.value, 1);
    // At the call in the subroutine: local 0 the Object; local 1 stored on one path only, so
    // no reference; local 2 the return address; local 3 never stored there: the caller's.
    EXPECT_EQ(RecordAt(m, 24), "R..?|R");
    EXPECT_EQ(RecordAt(m, 16), "R..?|.");  // the subroutine's entry
    EXPECT_EQ(RecordAt(m, 2), "R..R|");    // the first call, with local 3 an Object
    EXPECT_EQ(cvSubroutineDepthAt(m.refMap, ShapeOf(m), 2), 0);
    EXPECT_EQ(cvSubroutineDepthAt(m.refMap, ShapeOf(m), 7), 0);
    EXPECT_EQ(cvSubroutineDepthAt(m.refMap, ShapeOf(m), 24), -1);

    cvDiscardRefMaps(cls.view, 0);
    EXPECT_EQ(m.code[2], static_cast<uint8_t>(Jsr));
    EXPECT_EQ(m.code[7], static_cast<uint8_t>(Jsr));
    EXPECT_EQ(m.refMap.map, nullptr);
}

TEST(RefMaps, ASubroutineThatNeverReturnsKeepsPlainJsrAndNoUnknownBits) {
    FakeWorld world;
    TestClass cls;
    // 0 jsr 4; 3 return; 4 astore_1; 5 aload_0; 6 athrow
    cls.Method("m", "(Ljava/lang/Throwable;)V", 2, 2,
               Code{}.op(Jsr).u16(4).op(Return).op(Astore1).op(Aload0).op(Athrow), kStatic);
    ASSERT_EQ(Verify(cls, world), "");
    const CvVerifierMethod& m = cls.views[0];
    EXPECT_EQ(m.code[0], static_cast<uint8_t>(Jsr));
    EXPECT_EQ(m.refMap.value, 0);
    EXPECT_EQ(RecordAt(m, 4), "R|.");  // the jsr's target is a GC point too
}

TEST(RefMaps, AMapLargerThanSixteenBitsKeepsItsSize) {
    FakeWorld world;
    TestClass cls;
    // 300 locals make every record 24 words; 3000 different records need more than 65535.
    constexpr int kLocals = 300;
    const int call = cls.MethodRef("pkg/Test", "tick", "()V");
    Code code;
    for (int local = 0; local < kLocals; ++local)
        code.op(Iconst0).op(Wide).op(Istore).u16(local);
    uint32_t lastCall = 0;
    for (int phase = 0; phase < 10; ++phase) {
        code.op(AconstNull);
        for (int local = 0; local < kLocals; ++local) {
            code.op(phase % 2 ? Iconst0 : AconstNull)
                .op(Wide)
                .op(phase % 2 ? Istore : Astore)
                .u16(local);
            lastCall = code.here();
            code.op(Invokestatic).u16(call);
        }
    }
    code.op(Return);
    ASSERT_LT(code.bytes.size(), 65536u);
    cls.Method("m", "()V", 12, kLocals, code, kStatic);
    ASSERT_EQ(Verify(cls, world), "");
    const CvVerifierMethod& m = cls.views[0];
    EXPECT_GT(m.refMap.size, 65535u);
    // The last call: locals all int again after the odd phase, ten nulls on the stack.
    EXPECT_EQ(RecordAt(m, lastCall), std::string(kLocals, '.') + "|" + std::string(10, 'R'));
}

}  // namespace
