/*
 * Runs small hand-assembled bytecode methods through the interpreter and checks the run status,
 * the result words left in the thread, the pending exception and the top frame. A test adds
 * constant pool entries and methods to a class, usually owner_, and Run starts the method with raw
 * 32-bit argument words and a budget of 1000 unless another is given. Tests that need to stop
 * midway push the frame with PushCall or cvPushFrame and call cvInterpret again on the same
 * thread_. Last returns and exceptions leave their frame in place, so ClearFrames drops it where a
 * later run needs a fresh stack.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "tests/libjava/kernel/vm/interpreter_fixture.h"

namespace {

using O = CvOp;

// INT32_MIN / -1 overflows in C++, where it is undefined and traps on some processors, so the
// interpreter has to produce Java's wrapped INT32_MIN and remainder 0 itself. Shift counts use
// their low five bits: 33 shifts by 1, -1 by 31 and 32 by 0, which is why iushr of -1 by 32 gives
// -1 back.
TEST_F(InterpreterTest, DividesAndShiftsIntsAsJavaDoes) {
    const struct {
        CvOp op;
        int32_t a, b, expected;
    } cases[] = {
        {O::Idiv, INT32_MIN, -1, INT32_MIN},
        {O::Irem, INT32_MIN, -1, 0},
        {O::Idiv, -7, 2, -3},
        {O::Irem, -7, 2, -1},
        {O::Ishl, 1, 33, 2},
        {O::Ishl, 1, -1, INT32_MIN},
        {O::Ishr, INT32_MIN, 33, -(1 << 30)},
        {O::Iushr, -1, -1, 1},
        {O::Iushr, -1, 32, -1},
        {O::Imul, INT32_MAX, 2, -2},
        {O::Isub, INT32_MIN, 1, INT32_MAX},
    };
    for (auto [op, a, b, expected] : cases) {
        CvMethod* method = NewMethod(owner_, "(II)I", kStatic,
                                     {Op(O::Iload0), Op(O::Iload1), Op(op), Op(O::Ireturn)});
        // The status is asserted before the result is read, because after an exception the result
        // words would say nothing about this case.
        ASSERT_EQ(Run(method, {static_cast<uint32_t>(a), static_cast<uint32_t>(b)}),
                  CV_RUN_LAST_RETURN)
            << cvOpcodeRow(op).mnemonic << " " << a << " " << b;
        EXPECT_EQ(ResultInt(), expected) << cvOpcodeRow(op).mnemonic << " " << a << " " << b;
        EXPECT_EQ(thread_->resultTag, CvSlotTag::Int);
        ClearFrames();
    }
}

// Long shifts use the low six bits of the count: 65 shifts by 1 and -1 by 63. The remainder takes
// the sign of the dividend, so 7 % -2 is 1. Shifting -1 right by 33 without sign leaves 64 - 33 =
// 31 one bits, 0x7FFFFFFF.
TEST_F(InterpreterTest, DividesAndShiftsLongsAsJavaDoes) {
    // Both operands are longs, except that a shift takes an int count.
    const struct {
        CvOp op;
        int64_t a, b, expected;
    } cases[] = {
        {O::Ldiv, INT64_MIN, -1, INT64_MIN},
        {O::Lrem, INT64_MIN, -1, 0},
        {O::Ldiv, -7, 2, -3},
        {O::Lrem, 7, -2, 1},
        {O::Lmul, INT64_MAX, 2, -2},
        {O::Lshl, 1, 65, 2},
        {O::Lshl, 1, -1, INT64_MIN},
        {O::Lshr, INT64_MIN, 63, -1},
        {O::Lushr, -1, 33, 0x7FFFFFFF},
    };
    for (auto [op, a, b, expected] : cases) {
        // The first long fills locals 0 and 1, so the second operand starts at local 2 in both
        // shapes. It is read with iload_2 as a shift count and with lload_2 as a long, and the
        // descriptor and the argument words must agree with that choice.
        const bool shift = op == O::Lshl || op == O::Lshr || op == O::Lushr;
        CvMethod* method =
            NewMethod(owner_, shift ? "(JI)J" : "(JJ)J", kStatic,
                      {Op(O::Lload0), Op(shift ? O::Iload2 : O::Lload2), Op(op), Op(O::Lreturn)});
        // A long argument is two words, the high word first.
        const CvRunStatus status =
            shift ? Run(method, {LongHigh(a), LongLow(a), static_cast<uint32_t>(b)})
                  : Run(method, {LongHigh(a), LongLow(a), LongHigh(b), LongLow(b)});
        ASSERT_EQ(status, CV_RUN_LAST_RETURN) << cvOpcodeRow(op).mnemonic;
        EXPECT_EQ(ResultLong(), expected) << cvOpcodeRow(op).mnemonic << " " << a << " " << b;
        EXPECT_EQ(thread_->resultTag, CvSlotTag::Long);
        ClearFrames();
    }
}

// The two loads stand at 0 and 1 and the division at 2, so a currentPc of 2 shows that the
// exception belongs to the division itself. An exception handler's range is matched against this
// pc.
TEST_F(InterpreterTest, RaisesArithmeticExceptionForDivisionByZeroAtTheDividingInstruction) {
    for (CvOp op : {O::Idiv, O::Irem}) {
        CvMethod* method = NewMethod(owner_, "(II)I", kStatic,
                                     {Op(O::Iload0), Op(O::Iload1), Op(op), Op(O::Ireturn)});
        ASSERT_EQ(Run(method, {5, 0}), CV_RUN_EXCEPTION);
        EXPECT_EQ(Pending(), "java/lang/ArithmeticException");
        EXPECT_EQ(Frame()->currentPc, 2);
        ClearFrames();
    }
    CvMethod* method = NewMethod(owner_, "(JJ)J", kStatic,
                                 {Op(O::Lload0), Op(O::Lload2), Op(O::Lrem), Op(O::Lreturn)});
    // Four words make two longs, high word first: 0, 5 is the dividend 5 and 0, 0 is the divisor
    // 0.
    ASSERT_EQ(Run(method, {0, 5, 0, 0}), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/ArithmeticException");
}

// A plain C++ cast of NaN or of an out-of-range float to int is undefined, so the conversion has
// to test for them first: NaN gives 0, 3.0e9 stops at INT32_MAX and -3.0e9 at INT32_MIN. Values in
// range are cut toward zero, -1.9 to -1.
TEST_F(InterpreterTest, ConvertsNaNAndOutOfRangeValuesAsJavaDoes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        CvOp op;
        float value;
        int32_t expected;
    } toInt[] = {
        {O::F2i, nan, 0},
        {O::F2i, 3.0e9f, INT32_MAX},
        {O::F2i, -3.0e9f, INT32_MIN},
        {O::F2i, -1.9f, -1},
    };
    for (auto [op, value, expected] : toInt) {
        // The float travels as its bit pattern in one word, and iload_0 serves to push it because
        // a load copies the word unchanged.
        CvMethod* method =
            NewMethod(owner_, "(F)I", kStatic, {Op(O::Iload0), Op(op), Op(O::Ireturn)});
        ASSERT_EQ(Run(method, {std::bit_cast<uint32_t>(value)}), CV_RUN_LAST_RETURN);
        EXPECT_EQ(ResultInt(), expected) << value;
        ClearFrames();
    }
    // d2l of 1e19 saturates; i2b, i2c and i2s keep the low bits with Java's sign.
    CvMethod* wide =
        NewMethod(owner_, "(D)J", kStatic, {Op(O::Lload0), Op(O::D2l), Op(O::Lreturn)});
    // A double is passed like a long, as two words with the high half of its bit pattern first.
    const uint64_t bits = std::bit_cast<uint64_t>(1.0e19);
    ASSERT_EQ(Run(wide, {static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits)}),
              CV_RUN_LAST_RETURN);
    EXPECT_EQ(ResultLong(), INT64_MAX);
    ClearFrames();
    // With 0x1234FFFF as input, i2b keeps 0xFF and extends its sign to -1, i2s does the same with
    // 0xFFFF, and i2c fills with zeros and so gives 65535.
    const struct {
        CvOp op;
        int32_t expected;
    } narrowing[] = {{O::I2b, -1}, {O::I2c, 0xFFFF}, {O::I2s, -1}};
    for (auto [op, expected] : narrowing) {
        CvMethod* method =
            NewMethod(owner_, "(I)I", kStatic, {Op(O::Iload0), Op(op), Op(O::Ireturn)});
        ASSERT_EQ(Run(method, {0x1234FFFF}), CV_RUN_LAST_RETURN);
        EXPECT_EQ(ResultInt(), expected) << cvOpcodeRow(op).mnemonic;
        ClearFrames();
    }
}

// tableswitch from -2 to 1 and lookupswitch over sparse keys, each returning the case's own
// number; the default returns 99.
Bytecode Switches(CvOp kind) {
    // Switch operands begin at the next multiple of four counted from the start of the code. With
    // the opcode at 1, bytes 2 and 3 are padding and the first operand word is at 4.
    Bytecode code = {Op(O::Iload0), Op(kind), 0, 0};  // the opcode at 1: two bytes of padding
    // Appends a word with the high byte first, as class files store it. The cast to unsigned makes
    // the shift of a negative offset or key well defined and free of sign bits.
    auto word = [&](int32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            code.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    };
    // Used by lookupswitch alone. The keys must stay in ascending order, which the class file
    // format demands so that an interpreter may search them by halving.
    const int32_t keys[] = {-1000000, -2, 7, 100000};
    // The cases follow the operands, three bytes each, then the default; offsets count from the
    // opcode at 1.
    const int32_t cases = kind == O::Tableswitch ? 32 : 44;
    // The first case starts behind the operands. For tableswitch these are the default, low, high
    // and four offsets, seven words from 4, so 4 + 28 = 32. For lookupswitch they are the default,
    // the count and four pairs, ten words, so 4 + 40 = 44. Adding a key or a case changes both
    // sums.
    if (kind == O::Tableswitch) {
        // The default follows four cases of three bytes, here at 32 + 12 = 44, and its offset from
        // the opcode at 1 is 43.
        word(cases + 12 - 1);  // default
        word(-2);
        word(1);
        for (int32_t i = 0; i < 4; i++)
            word(cases + 3 * i - 1);
    } else {
        word(cases + 12 - 1);
        word(4);
        for (int32_t i = 0; i < 4; i++) {
            word(keys[i]);
            word(cases + 3 * i - 1);
        }
    }
    for (int32_t i = 0; i < 4; i++)
        code.insert(code.end(), {Op(O::Bipush), static_cast<uint8_t>(i), Op(O::Ireturn)});
    code.insert(code.end(), {Op(O::Bipush), 99, Op(O::Ireturn)});
    return code;
}

// The keys -3 and 2 lie one step outside the table of -2 to 1, and 8 lies between two lookup keys,
// so a wrong bound or a nearest match would miss the default. INT32_MIN tries the distance from
// the low key at its extreme.
TEST_F(InterpreterTest, TakesSwitchCasesWithNegativeAndSparseKeys) {
    const struct {
        CvOp kind;
        int32_t key, expected;
    } cases[] = {
        {O::Tableswitch, -2, 0},        {O::Tableswitch, -1, 1},  {O::Tableswitch, 1, 3},
        {O::Tableswitch, -3, 99},       {O::Tableswitch, 2, 99},  {O::Tableswitch, INT32_MIN, 99},
        {O::Lookupswitch, -1000000, 0}, {O::Lookupswitch, -2, 1}, {O::Lookupswitch, 7, 2},
        {O::Lookupswitch, 100000, 3},   {O::Lookupswitch, 8, 99}, {O::Lookupswitch, INT32_MIN, 99},
    };
    for (auto [kind, key, expected] : cases) {
        CvMethod* method = NewMethod(owner_, "(I)I", kStatic, Switches(kind));
        ASSERT_EQ(Run(method, {static_cast<uint32_t>(key)}), CV_RUN_LAST_RETURN);
        EXPECT_EQ(ResultInt(), expected) << cvOpcodeRow(kind).mnemonic << " " << key;
        // Run was given no budget, so it began with 1000.
        EXPECT_EQ(thread_->budget, 999) << "a switch costs one unit";
        ClearFrames();
    }
}

// The wide prefix turns a one-byte local index into two bytes, high byte first: 1, 4 is 260 and 1,
// 44 is 300. Under wide, iinc also takes a two-byte signed constant, which lets it add -1000. The
// frame is given 302 locals because the long at 300 fills 301 as well.
TEST_F(InterpreterTest, ReachesLocalsBeyond255ThroughWide) {
    const uint8_t w = Op(O::Wide);
    CvMethod* method = NewMethod(owner_, "(I)I", kStatic,
                                 {Op(O::Iload0),
                                  w,
                                  Op(O::Istore),
                                  1,
                                  4,  // local 260
                                  Op(O::Lconst1),
                                  w,
                                  Op(O::Lstore),
                                  1,
                                  44,  // 300, 301
                                  w,
                                  Op(O::Iinc),
                                  1,
                                  4,
                                  High(-1000),
                                  Low(-1000),  // 260 -= 1000
                                  w,
                                  Op(O::Iload),
                                  1,
                                  4,
                                  Op(O::I2l),
                                  w,
                                  Op(O::Lload),
                                  1,
                                  44,
                                  Op(O::Ladd),
                                  Op(O::L2i),
                                  Op(O::Ireturn)},
                                 8, 302);
    // Local 260 goes from 5000 to 4000, and adding the long 1 from local 300 gives 4001.
    ASSERT_EQ(Run(method, {5000}), CV_RUN_LAST_RETURN);
    EXPECT_EQ(ResultInt(), 4001);

    // The goto would be valid without the prefix; the error shows that wide accepts no instruction
    // that lacks a wide form.
    CvMethod* bad = NewMethod(owner_, "()V", kStatic, {w, Op(O::Goto), 0, 0, Op(O::Return)});
    ASSERT_EQ(Run(bad), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/VirtualMachineError") << "wide before goto";
}

// The nop in front puts the bad opcode at 1, so the check of currentPc cannot pass merely because
// the pc was left at its starting value of 0.
TEST_F(InterpreterTest, RaisesVirtualMachineErrorAtAnOpcodeThatNamesNoInstruction) {
    for (uint32_t opcode : {0xBAu, 0xCAu, 0xCDu, 0xD9u, 0xE4u, 0xFEu, 0xFFu}) {
        CvMethod* method =
            NewMethod(owner_, "()V", kStatic, {Op(O::Nop), static_cast<uint8_t>(opcode)});
        ASSERT_EQ(Run(method), CV_RUN_EXCEPTION) << opcode;
        EXPECT_EQ(Pending(), "java/lang/VirtualMachineError") << opcode;
        EXPECT_EQ(Frame()->currentPc, 1) << opcode;
        ClearFrames();
    }
}

// The counts are pushed outermost first, so 2 and 3 build an int[2][] whose two elements are
// int[3]. The last operand byte, 2, tells how many counts to take from the stack. The class in the
// entry is that of the whole array, not of its element.
TEST_F(InterpreterTest, BuildsMultiDimensionalArraysAndRefusesNegativeCounts) {
    CvArrayClass* ints2 = cvGetArrayClass(rom_, CvTypeWord::of(CvType::Int), 2);
    ASSERT_NE(ints2, nullptr);
    const uint16_t entry = ClassEntry(owner_, cvRefOf(ints2).offset);
    CvMethod* method = NewMethod(owner_, "(II)[[I", kStatic,
                                 {Op(O::Iload0), Op(O::Iload1), Op(O::Multianewarray), High(entry),
                                  Low(entry), 2, Op(O::Areturn)});
    ASSERT_EQ(Run(method, {2, 3}), CV_RUN_LAST_RETURN);
    EXPECT_EQ(thread_->resultTag, CvSlotTag::Reference);
    CvObject* outer = cvObjectAt(thread_->result[0]);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->lengthOrLink, 2);
    for (uint32_t i = 0; i < 2; i++) {
        CvObject* inner = cvObjectAt(cvObjectWord(*outer, i));
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->lengthOrLink, 3);
        // An array of a primitive type carries the element's type word where an instance carries
        // its class.
        EXPECT_EQ(inner->classOrElement, CvTypeWord::of(CvType::Int));
    }
    // An area left active would make the next cvReserveCallArgs answer StackOverflowError, as the
    // staging test below shows.
    EXPECT_FALSE(thread_->staged.active) << "the work area is released";

    // The pair 2, -1 shows that a negative inner count is refused too, although the outer array
    // could have been made.
    for (auto [outerCount, innerCount] : {std::pair{-1, 3}, std::pair{2, -1}}) {
        ClearFrames();
        ASSERT_EQ(
            Run(method, {static_cast<uint32_t>(outerCount), static_cast<uint32_t>(innerCount)}),
            CV_RUN_EXCEPTION);
        EXPECT_EQ(Pending(), "java/lang/NegativeArraySizeException");
    }
}

// A length of -1 fails in newarray, before the index is looked at. For length 3 the index 2 is the
// last good one, while 3 and -1 lie just beyond either end.
TEST_F(InterpreterTest, ChecksArrayAccessForNullBeforeTheIndex) {
    const struct {
        int32_t length, index;
        const char* expected;
    } cases[] = {
        {-1, 0, "java/lang/NegativeArraySizeException"},
        {3, 3, "java/lang/ArrayIndexOutOfBoundsException"},
        {3, -1, "java/lang/ArrayIndexOutOfBoundsException"},
        {3, 2, ""},
    };
    for (auto [length, index, expected] : cases) {
        CvMethod* method =
            NewMethod(owner_, "(II)I", kStatic,
                      {Op(O::Iload0), Op(O::Newarray), static_cast<uint8_t>(CvType::Char),
                       Op(O::Iload1), Op(O::Caload), Op(O::Ireturn)});
        const CvRunStatus status =
            Run(method, {static_cast<uint32_t>(length), static_cast<uint32_t>(index)});
        EXPECT_EQ(status, *expected ? CV_RUN_EXCEPTION : CV_RUN_LAST_RETURN);
        EXPECT_EQ(Pending(), expected) << length << " " << index;
        ClearFrames();
    }
    // The null array comes with the index -1, wrong in both respects, so the exception raised
    // tells which check comes first.
    CvMethod* method =
        NewMethod(owner_, "()I", kStatic,
                  {Op(O::AconstNull), Op(O::IconstM1), Op(O::Iaload), Op(O::Ireturn)});
    ASSERT_EQ(Run(method), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/NullPointerException");
}

// The interpreter does not resolve entries itself: it leaves with a status naming what is to be
// resolved. The instruction has to run again afterwards, so both currentPc and resumePc stay at 1,
// the instruction's own address, instead of moving past its operands.
TEST_F(InterpreterTest, HandsUnresolvedEntriesToTheRunLoopWithTheInstructionToRunAgain) {
    const uint16_t field = AddEntry(owner_, CvCpTag::Fieldref, 0);
    const uint16_t method = AddEntry(owner_, CvCpTag::Methodref, 0);
    // An unresolved class entry packs the index of the class's name with a marker, whereas the
    // entries other tests make for known classes hold the class's offset.
    const uint16_t klass =
        ClassEntry(owner_, cvCpPack(AddUtf8(owner_, "Missing"), kCpUnresolvedClass));
    const struct {
        Bytecode code;
        CvRunStatus status;
    } cases[] = {
        {{Op(O::AconstNull), Op(O::Getfield), High(field), Low(field)}, CV_RUN_RESOLVE_FIELD},
        {{Op(O::AconstNull), Op(O::Invokevirtual), High(method), Low(method)},
         CV_RUN_RESOLVE_METHOD},
        {{Op(O::Nop), Op(O::Invokestatic), High(method), Low(method)}, CV_RUN_RESOLVE_METHOD},
        {{Op(O::Nop), Op(O::New), High(klass), Low(klass)}, CV_RUN_RESOLVE_CLASS},
        {{Op(O::AconstNull), Op(O::Checkcast), High(klass), Low(klass)}, CV_RUN_RESOLVE_CLASS},
    };
    for (const auto& [code, status] : cases) {
        CvMethod* m = NewMethod(owner_, "()V", kStatic, code);
        ASSERT_EQ(Run(m), status);
        EXPECT_EQ(Frame()->currentPc, 1);
        EXPECT_EQ(Frame()->resumePc, 1);
        // The thread's free stack begins exactly where the frame's operands end, so the saved
        // state agrees with the frame and whatever is pushed meanwhile leaves the operands alone.
        EXPECT_EQ(Frame()->stackPointer, thread_->freeStackTop);
        ClearFrames();
    }
}

// The entry records that an earlier lookup failed, so these uses raise the error at once instead
// of asking for resolution. checkcast and instanceof raise it even for null, which would otherwise
// pass without needing the class.
TEST_F(InterpreterTest, RaisesNoClassDefFoundErrorForEveryUseOfAClassThatWasNotFound) {
    const uint16_t missing = ClassEntry(owner_, kCpEntryNotFound);
    const Bytecode uses[] = {
        {Op(O::New), High(missing), Low(missing), Op(O::Return)},
        {Op(O::Iconst1), Op(O::Anewarray), High(missing), Low(missing), Op(O::Return)},
        {Op(O::Iconst1), Op(O::Multianewarray), High(missing), Low(missing), 1, Op(O::Return)},
        {Op(O::AconstNull), Op(O::Checkcast), High(missing), Low(missing), Op(O::Return)},
        {Op(O::AconstNull), Op(O::Instanceof), High(missing), Low(missing), Op(O::Return)},
    };
    for (const Bytecode& code : uses) {
        CvMethod* method = NewMethod(owner_, "()V", kStatic, code);
        // The case for new is four bytes long and starts with its instruction; the longer ones
        // push an operand first, so the opcode to name in a failure is at 1.
        ASSERT_EQ(Run(method), CV_RUN_EXCEPTION)
            << cvOpcodeRow(code[code.size() > 4 ? 1 : 0]).mnemonic;
        EXPECT_EQ(Pending(), "java/lang/NoClassDefFoundError");
        ClearFrames();
    }
}

// The entry is already resolved, so getfield can be replaced by its quick form before the object
// is examined. The exception still carries the pc of the access, and a later run of the same code
// starts from the quick form.
TEST_F(InterpreterTest, RewritesAFieldAccessBeforeItsNullCheck) {
    CvClass* point = Define({.name = "Point",
                             .superclass = object_,
                             .fields = {{"x", "I", static_cast<uint16_t>(CvType::Int), 0}},
                             .instanceWords = 1});
    const uint16_t field = FieldEntry(owner_, point->fields.get());
    CvMethod* method =
        NewMethod(owner_, "()I", kStatic,
                  {Op(O::AconstNull), Op(O::Getfield), High(field), Low(field), Op(O::Ireturn)});
    ASSERT_EQ(Run(method), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/NullPointerException");
    EXPECT_EQ(CodeOf(method)[1], Op(O::GetfieldQuick));
    EXPECT_EQ(Frame()->currentPc, 1);
}

// Follows ints and longs through an object and a static field. The object has x in word 0 and big
// in words 1 and 2, hence three instance words; count has its own numbering in the static area,
// where it fills words 0 and 1.
TEST_F(InterpreterTest, ReadsAndWritesInstanceAndStaticFields) {
    const uint16_t intType = static_cast<uint16_t>(CvType::Int);
    const uint16_t longType = static_cast<uint16_t>(CvType::Long);
    // A field's type and its flags share one 16-bit value, so the static field combines both with
    // an or.
    const uint16_t staticFlag = Bits(CvFieldFlag::Static);
    CvClass* point =
        Define({.name = "Point",
                .superclass = object_,
                .fields = {{"x", "I", intType, 0},
                           {"big", "J", longType, 1},
                           {"count", "J", static_cast<uint16_t>(longType | staticFlag), 0}},
                .instanceWords = 3});
    point->staticWords = 2;
    MakeInitialised(point);
    CvField* fields = point->fields.get();
    const uint16_t klass = ClassEntry(owner_, cvRefOf(point).offset);
    const uint16_t x = FieldEntry(owner_, &fields[0]);
    const uint16_t big = FieldEntry(owner_, &fields[1]);
    const uint16_t count = FieldEntry(owner_, &fields[2]);
    // p = new Point; p.x = arg; p.big = 7; count = p.big + p.x; return count
    CvMethod* method = NewMethod(owner_, "(I)J", kStatic,
                                 {Op(O::New),
                                  High(klass),
                                  Low(klass),
                                  Op(O::Astore1),
                                  Op(O::Aload1),
                                  Op(O::Iload0),
                                  Op(O::Putfield),
                                  High(x),
                                  Low(x),
                                  Op(O::Aload1),
                                  Op(O::Ldc2W),
                                  0,
                                  0,
                                  Op(O::Putfield),
                                  High(big),
                                  Low(big),
                                  Op(O::Aload1),
                                  Op(O::Getfield),
                                  High(big),
                                  Low(big),
                                  Op(O::Aload1),
                                  Op(O::Getfield),
                                  High(x),
                                  Low(x),
                                  Op(O::I2l),
                                  Op(O::Ladd),
                                  Op(O::Putstatic),
                                  High(count),
                                  Low(count),
                                  Op(O::Getstatic),
                                  High(count),
                                  Low(count),
                                  Op(O::Lreturn)});
    // A long constant takes two pool entries: the first holds the low word, here 7, and the one
    // after it the high word, here 0. They must be added one right after the other.
    const uint16_t seven = AddEntry(owner_, CvCpTag::Long, 7);
    AddEntry(owner_, CvCpTag::LongHigh, 0);
    // The method was built with zeros as the operand of ldc2_w at 10; its index goes into bytes 11
    // and 12 now that the entry exists.
    CodeOf(method)[11] = High(seven);
    CodeOf(method)[12] = Low(seven);
    ASSERT_EQ(Run(method, {static_cast<uint32_t>(-20)}), CV_RUN_LAST_RETURN) << Pending();
    // The fields hold -20 and 7, which add up to -13. A negative int also shows that i2l extends
    // the sign into the high word.
    EXPECT_EQ(ResultLong(), -13);
    EXPECT_EQ(CodeOf(method)[0], Op(O::New)) << "a class of the library's loader checks every time";
    // The quick forms differ by width: the int store at 6 becomes the one-word form, the long
    // stores at 13 and 26 the two-word forms.
    EXPECT_EQ(CodeOf(method)[6], Op(O::PutfieldQuick));
    EXPECT_EQ(CodeOf(method)[13], Op(O::PutfieldQuick2));
    EXPECT_EQ(CodeOf(method)[26], Op(O::PutstaticQuick2));

    // Storing to an instance field with a static instruction is refused.
    CvMethod* wrong =
        NewMethod(owner_, "()I", kStatic, {Op(O::Getstatic), High(x), Low(x), Op(O::Ireturn)});
    ClearFrames();
    ASSERT_EQ(Run(wrong), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/IncompatibleClassChangeError");
}

// A branch taken costs one unit, and the slice ends when none is left. The pc has already moved to
// the target by then, so the branch is not run twice. The offsets count from the branch opcode:
// if_icmplt at 2 with -2 leads back to 0.
TEST_F(InterpreterTest, EndsTheSliceAtTheTargetOfAnEndlessLoop) {
    const struct {
        const char* name;
        Bytecode code;
        uint16_t target;
    } loops[] = {
        {"goto", {Op(O::Nop), Op(O::Goto), High(-1), Low(-1)}, 0},
        {"ifgt", {Op(O::Iconst1), Op(O::Ifgt), High(-1), Low(-1)}, 0},
        {"if_icmplt", {Op(O::Iconst0), Op(O::Iconst1), Op(O::IfIcmplt), High(-2), Low(-2)}, 0},
        {"goto_w", {Op(O::Nop), Op(O::GotoW), 0xFF, 0xFF, 0xFF, 0xFF}, 0},
    };
    for (const auto& [name, code, target] : loops) {
        CvMethod* method = NewMethod(owner_, "()V", kStatic, code);
        ASSERT_EQ(Run(method, {}, 5), CV_RUN_SLICE_END) << name;
        EXPECT_EQ(Frame()->currentPc, target) << name;
        EXPECT_EQ(Frame()->resumePc, target) << name;
        EXPECT_EQ(thread_->budget, 0) << name;
        // The thread goes on where it stopped, and the next slice ends too.
        EXPECT_EQ(cvInterpret(*thread_, 3), CV_RUN_SLICE_END) << name;
        // The compare loops push operands on each round, so an empty stack after two slices shows
        // that the branches consumed them and nothing piles up.
        EXPECT_EQ(Frame()->stackPointer, Frame()->stackBase) << name;
        ClearFrames();
    }
    // With no budget at all the first taken branch ends the slice; a branch not taken costs none.
    CvMethod* method =
        NewMethod(owner_, "()V", kStatic,
                  {Op(O::Iconst0), Op(O::Ifgt), 0, 3, Op(O::Goto), 0, 3, Op(O::Return)});
    ASSERT_EQ(Run(method, {}, 0), CV_RUN_SLICE_END);
    // ifgt at 1 sees 0 and falls through to 4; the goto there is taken to 7. Had the untaken
    // branch ended the slice, resumePc would be 4.
    EXPECT_EQ(Frame()->resumePc, 7);
}

// One Derived object is reached in three ways. invokevirtual and invokeinterface choose the method
// by the object's class, while invokespecial takes Base.size exactly as named, so the two bodies
// return different numbers, 10 and 20.
TEST_F(InterpreterTest, CallsVirtualSuperAndInterfaceMethodsInline) {
    CvClass* shape = Define(
        {.name = "Shape",
         .interfaces = {},
         .access = Bits(CvClassAccess::Interface) | Bits(CvClassAccess::Abstract),
         .methods = {{"size", "()I",
                      static_cast<uint16_t>(CvMethodAccess::Public | CvMethodAccess::Abstract)}}});
    CvClass* base = Define(
        {.name = "Base",
         .superclass = object_,
         .interfaces = {shape},
         .access = static_cast<uint16_t>(Bits(CvClassAccess::Public) | Bits(CvClassAccess::Super)),
         .methods = {{"size", "()I", kPublicMethod}}});
    CvClass* derived = Define(
        {.name = "Derived",
         .superclass = base,
         .access = static_cast<uint16_t>(Bits(CvClassAccess::Public) | Bits(CvClassAccess::Super)),
         .methods = {{"size", "()I", kPublicMethod}, {"both", "()I", kPublicMethod}}});
    MakeInitialised(derived);
    // Shape.size is abstract and is given no code, so its argument count is set by hand: one word,
    // the receiver. invokeinterface needs it to find the receiver below the arguments.
    shape->methods.get()->argumentWords = 1;
    CvMethod* baseSize = base->methods.get();
    CvMethod* derivedSize = derived->methods.get();
    CvMethod* both = derived->methods.get() + 1;
    // Derived.size overrides Base.size: it takes over Base's slot.
    derived->vtable.get()[baseSize->tableIndex] = cvRefOf(derivedSize);
    // The table entry and the method's own index change together. If one were left out, a call
    // through Base.size and a call through Derived.size would look in different slots.
    derivedSize->tableIndex = baseSize->tableIndex;
    SetCode(baseSize, {Op(O::Bipush), 10, Op(O::Ireturn)}, 1, 1);
    SetCode(derivedSize, {Op(O::Bipush), 20, Op(O::Ireturn)}, 1, 1);
    // These two go into Derived's pool because the code of both() uses them; the entries for the
    // caller further down belong to owner_. An index means something only in the pool of the class
    // whose code holds it.
    const uint16_t superSize = MethodEntry(derived, baseSize);
    const uint16_t shapeSize = MethodEntry(derived, shape->methods.get());
    // super.size() + ((Shape) this).size()
    SetCode(both,
            {Op(O::Aload0), Op(O::Invokespecial), High(superSize), Low(superSize), Op(O::Aload0),
             Op(O::Invokeinterface), High(shapeSize), Low(shapeSize), 1, 0, Op(O::Iadd),
             Op(O::Ireturn)},
            4, 1);

    const uint16_t klass = ClassEntry(owner_, cvRefOf(derived).offset);
    const uint16_t virtualSize = MethodEntry(owner_, baseSize);
    const uint16_t virtualBoth = MethodEntry(owner_, both);
    // The object is duplicated for the two calls. After the first one the int lies above the
    // second reference, so swap brings the receiver back to the top for both().
    CvMethod* caller =
        NewMethod(owner_, "()I", kStatic,
                  {Op(O::New), High(klass), Low(klass), Op(O::Dup), Op(O::Invokevirtual),
                   High(virtualSize), Low(virtualSize), Op(O::Swap), Op(O::Invokevirtual),
                   High(virtualBoth), Low(virtualBoth), Op(O::Iadd), Op(O::Ireturn)});
    ASSERT_EQ(Run(caller), CV_RUN_LAST_RETURN) << Pending();
    // size() gives 20 although the entry names Base.size, and both() adds 10 from the super call
    // to 20 from the interface call, 50 in all.
    EXPECT_EQ(ResultInt(), 20 + 10 + 20);
    EXPECT_EQ(Frame()->common.method, caller) << "every call returned inline";
    EXPECT_EQ(thread_->budget, 1000) << "calls and returns cost nothing";

    // An interface call on an object whose class does not implement the interface.
    const uint16_t point = ClassEntry(owner_, cvRefOf(owner_).offset);
    const uint16_t onOwner = MethodEntry(owner_, shape->methods.get());
    CvMethod* wrong = NewMethod(owner_, "()I", kStatic,
                                {Op(O::New), High(point), Low(point), Op(O::Invokeinterface),
                                 High(onOwner), Low(onOwner), 1, 0, Op(O::Ireturn)});
    ClearFrames();
    ASSERT_EQ(Run(wrong), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/IncompatibleClassChangeError");
}

// invokevirtual normally picks from the method table, but an interface's method has no fixed place
// in the table of a class that implements it. The cases show that the method is then looked up in
// the object's class, with the same errors as invokeinterface: not public, interface not
// implemented, and no such method.
TEST_F(InterpreterTest, CallsAnInterfaceMethodNamedByAMethodrefOnlyAsInvokeinterfaceWould) {
    CvClass* shape = Define(
        {.name = "Shape",
         .interfaces = {},
         .access = Bits(CvClassAccess::Interface) | Bits(CvClassAccess::Abstract),
         .methods = {{"size", "()I",
                      static_cast<uint16_t>(CvMethodAccess::Public | CvMethodAccess::Abstract)}}});
    shape->methods.get()->argumentWords = 1;
    const uint16_t kPrivateMethod = Bits(CvMethodAccess::Private);
    // In each row the class declares a single method with the given name and access, and raised
    // names the exception expected from calling Shape.size on an instance.
    const struct {
        const char* name;
        std::vector<CvClass*> interfaces;
        const char* method;
        uint16_t access;
        const char* raised;
    } cases[] = {
        {"Square", {shape}, "size", kPublicMethod, ""},
        {"Hidden", {shape}, "size", kPrivateMethod, "java/lang/IllegalAccessError"},
        {"Stranger", {}, "size", kPublicMethod, "java/lang/IncompatibleClassChangeError"},
        {"Blank", {shape}, "area", kPublicMethod, "java/lang/AbstractMethodError"},
    };
    for (const auto& [name, interfaces, method, access, raised] : cases) {
        CvClass* cls = Define({.name = name,
                               .superclass = object_,
                               .interfaces = interfaces,
                               .methods = {{method, "()I", access}}});
        MakeInitialised(cls);
        SetCode(cls->methods.get(), {Op(O::Bipush), 30, Op(O::Ireturn)}, 1, 1);
        const uint16_t klass = ClassEntry(owner_, cvRefOf(cls).offset);
        // A Methodref, not an InterfaceMethodref, that names Shape.size.
        const uint16_t size =
            AddEntry(owner_, CvCpTag::ResolvedMethod, cvRefOf(shape->methods.get()).offset);
        CvMethod* caller = NewMethod(owner_, "()I", kStatic,
                                     {Op(O::New), High(klass), Low(klass), Op(O::Invokevirtual),
                                      High(size), Low(size), Op(O::Ireturn)});
        ClearFrames();
        if (*raised) {
            ASSERT_EQ(Run(caller), CV_RUN_EXCEPTION) << name;
            EXPECT_EQ(Pending(), raised) << name;
        } else {
            ASSERT_EQ(Run(caller), CV_RUN_LAST_RETURN) << name << Pending();
            EXPECT_EQ(ResultInt(), 30) << name;
        }
    }
}

// Calls and returns cost nothing but do end the slice once the budget is 0. Starting with 0
// therefore stops the run at each boundary and makes the states between frames visible.
TEST_F(InterpreterTest, EndsTheSliceAtACallOrReturnWhenTheBudgetIsSpent) {
    CvMethod* callee = NewMethod(owner_, "()I", kStatic, {Op(O::Iconst5), Op(O::Ireturn)});
    const uint16_t entry = MethodEntry(owner_, callee);
    CvMethod* caller = NewMethod(owner_, "()I", kStatic,
                                 {Op(O::Invokestatic), High(entry), Low(entry), Op(O::Ireturn)});
    ASSERT_EQ(Run(caller, {}, 0), CV_RUN_SLICE_END);
    EXPECT_EQ(Frame()->common.method, callee) << "the callee's frame is pushed";
    EXPECT_EQ(Frame()->common.state, CvFrameState::NotStarted);
    // The callee runs and its return ends this slice, with the caller on top again but the result
    // not yet on its operand stack.
    ASSERT_EQ(cvInterpret(*thread_, 0), CV_RUN_SLICE_END);
    EXPECT_EQ(Frame()->common.method, caller);
    EXPECT_EQ(Frame()->common.state, CvFrameState::Returned) << "the result waits in the thread";
    EXPECT_EQ(Frame()->resumePc, 3);
    // The caller resumes at 3, takes the 5 and returns. A return with no frame to go back to is
    // reported as the last return even though the budget is 0.
    ASSERT_EQ(cvInterpret(*thread_, 0), CV_RUN_LAST_RETURN);
    EXPECT_EQ(ResultInt(), 5);
}

// The recursion must stop at a frame that is still whole, because the exception is raised in the
// caller that failed to push another one. The checks cover its pc, its operands and the headroom
// it keeps.
TEST_F(InterpreterTest, RaisesStackOverflowErrorForEndlessRecursionWithoutWritingPastTheStack) {
    // The method is created without code first, since its own pool entry must exist before the
    // bytecode can name it.
    CvMethod* method = NewMethod(owner_, "(I)I", kStatic, {}, 4, 2);
    const uint16_t self = MethodEntry(owner_, method);
    SetCode(method, {Op(O::Iload0), Op(O::Invokestatic), High(self), Low(self), Op(O::Ireturn)}, 4,
            2);
    // Calls do not use up the single unit, so the recursion runs until the stack is full; a budget
    // of 0 would end the slice at the first call.
    ASSERT_EQ(Run(method, {1}, 1), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/StackOverflowError");
    const CvFrame* last = Frame();
    EXPECT_EQ(last->common.method, method);
    EXPECT_EQ(last->currentPc, 1);
    EXPECT_EQ(last->stackBase - last->stackPointer, 1) << "the argument stays with the caller";
    // The thread's stackBase is the low end of the whole stack, whereas a frame's stackBase is the
    // high end of its operands. Frames grow downward, so the limit must stay above the thread's
    // base by at least the headroom.
    EXPECT_GE(reinterpret_cast<const uint8_t*>(last->stackLimit),
              reinterpret_cast<const uint8_t*>(thread_->stackBase) + kBytecodeFrameHeadroomBytes);

    // A frame whose operand stack alone would not fit is refused before anything is written.
    ClearFrames();
    // An operand stack of kStackWords asks for as much as the whole stack, leaving no room for the
    // frame itself and its locals.
    CvMethod* huge = NewMethod(owner_, "()V", kStatic, {Op(O::Return)}, kStackWords, 1);
    ASSERT_EQ(cvReserveCallArgs(*thread_, 0), CvStageResult::Staged);
    // A copy of the whole stack, compared after the refused push to catch any word written before
    // the size was checked.
    std::vector<uint32_t> before = stack_;
    EXPECT_EQ(cvPushFrame(*thread_, *huge, 0), CvPushResult::StackOverflowError);
    EXPECT_EQ(Pending(), "java/lang/StackOverflowError");
    EXPECT_EQ(stack_, before);
    EXPECT_EQ(thread_->currentFrame, nullptr);
}

// Staging reserves one area in the thread for the arguments of the next call. A second request
// while it is in use is refused, and cvPushFrame uses the area up, after which another call can be
// staged.
TEST_F(InterpreterTest, StagesCallsOnlyOneAtATimeAndGivesEveryFrameFourLocals) {
    ASSERT_EQ(cvReserveCallArgs(*thread_, 2), CvStageResult::Staged);
    EXPECT_EQ(cvReserveCallArgs(*thread_, 1), CvStageResult::StackOverflowError);
    thread_->staged.arguments[0] = 11;
    thread_->staged.arguments[1] = 22;
    // The method declares no locals of its own yet uses local 3, which works only because a frame
    // gets at least kMinFrameLocals. It computes 22 - 11 = 11, so swapped arguments would show as
    // -11.
    CvMethod* method = NewMethod(
        owner_, "(II)I", kStatic,
        {Op(O::Iload1), Op(O::Iload0), Op(O::Isub), Op(O::Istore3), Op(O::Iload3), Op(O::Ireturn)},
        2, 0);
    ASSERT_EQ(cvPushFrame(*thread_, *method, 2), CvPushResult::Pushed);
    EXPECT_EQ(Frame()->common.localCount, kMinFrameLocals);
    EXPECT_FALSE(thread_->staged.active);
    ASSERT_EQ(cvInterpret(*thread_, 10), CV_RUN_LAST_RETURN);
    EXPECT_EQ(ResultInt(), 11);

    // A long staged for a native callee keeps its tags, the high word's first.
    CvMethod* native = NewMethod(
        owner_, "(J)V", static_cast<uint16_t>(kStatic | Bits(CvMethodAccess::Native)), {}, 2, 2);
    native->code = 7;  // any function number: the frame is only built
    ClearFrames();
    ASSERT_EQ(cvReserveCallArgs(*thread_, 2), CvStageResult::Staged);
    thread_->staged.tags[0] = CvSlotTag::WideFirst;
    thread_->staged.tags[1] = CvSlotTag::Long;
    ASSERT_EQ(cvPushFrame(*thread_, *native, 2), CvPushResult::Pushed);
    // Local tags run downward from localTags: local 1 is at tags - 1 and local 2 at tags - 2. The
    // staged tags run upward, so the push has to turn the order round. Local 2 received no
    // argument and is marked None.
    const CvSlotTag* tags = Frame()->common.localTags;
    EXPECT_EQ(tags[0], CvSlotTag::WideFirst);
    EXPECT_EQ(*(tags - 1), CvSlotTag::Long);
    EXPECT_EQ(*(tags - 2), CvSlotTag::None);
}

// jsr stores a return address and records the call in the frame; ret looks for the record that
// matches the address in its local. The frame has room for a limited number of records, so their
// count must stay bounded however a subroutine is left.
TEST_F(InterpreterTest, ReturnsFromSubroutinesAndKeepsTheirRecordsWithinTheFrame) {
    // 0: jsr 5 (recording); 3: iload_0; 4: ireturn; 5: astore_1; 6: iinc 0 1; 9: ret 1
    Bytecode code = {
        Op(O::JsrQuick), 0, 5, Op(O::Iload0), Op(O::Ireturn), Op(O::Astore1), Op(O::Iinc), 0, 1,
        Op(O::Ret),      1};
    CvMethod* method = NewMethod(owner_, "(I)I", kStatic, code, 2, 2);
    // The single entry says that the jsr at 0 starts with no subroutine active, so its own record
    // becomes the first.
    const CvRefMapDepth depths[] = {{0, 0}};
    CvMethodRefMap map;
    ASSERT_TRUE(cvCompressRefMaps({method->codeLength, 2, 2}, {}, 1, depths, map));
    method->refMap = cvRefOf(map.map);
    method->refMapSize = static_cast<uint16_t>(map.size);
    method->refMapValue = 1;
    ASSERT_EQ(Run(method, {41}), CV_RUN_LAST_RETURN);
    // jsr at 0 leads to 5, which saves the return address 3 in local 1, raises 41 to 42 and goes
    // back to 3 to return it.
    EXPECT_EQ(ResultInt(), 42);

    // A subroutine left by a jump rather than ret, again and again: each jsr cuts the records to
    // the depth recorded for it, so the one record of room is never overrun.
    CvMethod* loop =
        NewMethod(owner_, "()V", kStatic,
                  {Op(O::JsrQuick), 0, 3, Op(O::Astore1), Op(O::Goto), High(-4), Low(-4)}, 2, 2);
    // The loop may share the map because its jsr also stands at 0 with depth 0. The map therefore
    // has to outlive the runs of both methods.
    loop->refMap = method->refMap;
    loop->refMapSize = method->refMapSize;
    loop->refMapValue = 1;
    ClearFrames();
    ASSERT_EQ(Run(loop, {}, 100), CV_RUN_SLICE_END) << Pending();
    EXPECT_EQ(Frame()->subroutineCount, 1);

    // ret to an address that no record returns to.
    CvMethod* stray =
        NewMethod(owner_, "()V", kStatic, {Op(O::Iconst0), Op(O::Istore1), Op(O::Ret), 1}, 2, 2);
    ClearFrames();
    ASSERT_EQ(Run(stray), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/VirtualMachineError");
    // The methods hold plain references to the map, so it is released here, after the last run
    // that uses it.
    cvFreeRefMap(map);
}

// A static method has no receiver, so its lock is the monitor of the class object. It is taken
// when the frame is pushed, before the first instruction, and given up when the method returns.
TEST_F(InterpreterTest, LocksTheClassOrReceiverOfASynchronizedMethodUntilItReturns) {
    const uint16_t synchronizedStatic =
        static_cast<uint16_t>(kStatic | Bits(CvMethodAccess::Synchronized));
    CvMethod* callee =
        NewMethod(owner_, "()I", synchronizedStatic, {Op(O::Iconst2), Op(O::Ireturn)});
    const uint16_t entry = MethodEntry(owner_, callee);
    CvMethod* caller = NewMethod(owner_, "()I", kStatic,
                                 {Op(O::Invokestatic), High(entry), Low(entry), Op(O::Ireturn)});
    ASSERT_EQ(PushCall(caller), CvPushResult::Pushed);
    // With no budget the slice ends at the call, so the callee holds its lock but has not run yet.
    ASSERT_EQ(cvInterpret(*thread_, 0), CV_RUN_SLICE_END);
    CvObject* classObject = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(owner_)));
    EXPECT_EQ(Frame()->common.lockedObject.get(), classObject);
    EXPECT_TRUE(cvThreadOwnsMonitor(*thread_, *classObject));
    EXPECT_EQ(Frame()->common.caller->resumePc, 3) << "the caller goes on after the call";
    ASSERT_EQ(cvInterpret(*thread_, 10), CV_RUN_LAST_RETURN);
    EXPECT_EQ(ResultInt(), 2);
    EXPECT_FALSE(cvThreadOwnsMonitor(*thread_, *classObject));
}

// A monitorenter that must wait is not run again, unlike an instruction waiting for resolution.
// The monitor is handed over by the thread that leaves it, so the object is already popped and
// resumePc is 3, one past the instruction at 2. Running it again would enter twice.
TEST_F(InterpreterTest, LeavesAMonitorEnterThatMustWaitWithTheObjectPoppedAndThePcAfterIt) {
    CvObject* object = cvAllocObject(owner_, false, 0, nullptr);
    ASSERT_NE(object, nullptr);
    CvRef<CvObject> slot = cvRefOf(object);
    ASSERT_NE(cvGetMonitor(&slot), nullptr);
    // A second thread that runs no code holds the monitor, which forces thread_ to wait.
    CvThread* other = cvArenaNew<CvThread>();
    ASSERT_EQ(cvMonitorEnter(*other, *object), CvMonitorEntry::Entered);

    CvMethod* method = NewMethod(owner_, "(Ljava/lang/Object;)V", kStatic,
                                 {Op(O::Nop), Op(O::Aload0), Op(O::Monitorenter), Op(O::Return)});
    ASSERT_EQ(Run(method, {cvRefOf(object).offset}), CV_RUN_MONITOR_WAIT);
    EXPECT_EQ(Frame()->currentPc, 2);
    EXPECT_EQ(Frame()->resumePc, 3);
    EXPECT_EQ(Frame()->stackPointer, Frame()->stackBase);
    EXPECT_EQ(thread_->state, CvThreadState::EnteringMonitor);

    // Releasing it hands it to the waiting thread.
    cvMonitorExit(*other, *object);
    EXPECT_TRUE(cvThreadOwnsMonitor(*thread_, *object));
    cvQueueRemove(*thread_);
}

// The object exists but nobody has entered it, so the exit must be refused rather than leave the
// monitor's count wrong.
TEST_F(InterpreterTest, RaisesIllegalMonitorStateExceptionForAnExitOfAMonitorNotOwned) {
    CvMethod* method = NewMethod(owner_, "(Ljava/lang/Object;)V", kStatic,
                                 {Op(O::Aload0), Op(O::Monitorexit), Op(O::Return)});
    CvObject* object = cvAllocObject(owner_, false, 0, nullptr);
    ASSERT_EQ(Run(method, {cvRefOf(object).offset}), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/IllegalMonitorStateException");
    ClearFrames();
    // The word 0 is the null reference; objects are passed as their offset.
    ASSERT_EQ(Run(method, {0}), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/NullPointerException");
}

// A native that calls back has its values in slots rather than on an operand stack. The pushed
// call takes the top two slots as arguments and the native keeps the rest, which must move out of
// the way because the callee's frame needs the space below the native's frame.
TEST_F(InterpreterTest, TakesTheArgumentsOfACallFromANativeOutOfItsSlots) {
    const uint16_t staticNative = static_cast<uint16_t>(kStatic | Bits(CvMethodAccess::Native));
    CvMethod* native = NewMethod(owner_, "()V", staticNative, {}, 2, 0);
    native->code = 7;  // any function number: the native does not run here
    ASSERT_EQ(PushCall(native), CvPushResult::Pushed);
    CvNativeEnv& env = cvAsNativeFrame(*Frame()).env;
    // Four slots at the stack's base, the top two the arguments of the call.
    env.slots = thread_->stackBase;
    // The tags are laid out right behind the eight slot words. The slots start at the low end of
    // the stack, as far from the native's frame as they can be, so keeping them there would leave
    // the callee no room.
    env.slotTags = reinterpret_cast<CvSlotTag*>(thread_->stackBase + 8);
    env.slotCapacity = 8;
    env.slotsInUse = 4;
    const uint32_t words[] = {100, 200, 3, 4};
    for (uint32_t i = 0; i < 4; i++) {
        env.slots[i] = words[i];
        env.slotTags[i] = CvSlotTag::Int;
    }
    // A different tag on one of the kept slots shows whether tags follow their words when the
    // slots move.
    env.slotTags[1] = CvSlotTag::Reference;

    CvMethod* callee = NewMethod(owner_, "(II)I", kStatic,
                                 {Op(O::Iload0), Op(O::Iload1), Op(O::Isub), Op(O::Ireturn)});
    // Nothing was staged beforehand: on top of a native frame the two arguments come from the
    // slots 3 and 4, and 3 - 4 gives the -1 expected below.
    ASSERT_EQ(cvPushFrame(*thread_, *callee, 2), CvPushResult::Pushed);
    EXPECT_EQ(env.slotsInUse, 2);
    EXPECT_GE(env.slotCapacity, 4);
    EXPECT_GT(env.slots, thread_->stackBase + 8) << "the kept slots moved up, below the native";
    EXPECT_EQ(env.slots[0], 100u);
    EXPECT_EQ(env.slots[1], 200u);
    EXPECT_EQ(env.slotTags[1], CvSlotTag::Reference) << "tags move with their slots";

    // The callee returns into the native: the run loop goes on with it.
    ASSERT_EQ(cvInterpret(*thread_, 10), CV_RUN_CONTINUE);
    // The native frame is on top again, but bytecode cannot go on in it, so the interpreter leaves
    // with the result still in the thread.
    EXPECT_EQ(cvFrameKind(*Frame()), CvFrameKind::Native);
    EXPECT_EQ(ResultInt(), -1);
    EXPECT_EQ(thread_->freeStackTop, reinterpret_cast<uint32_t*>(Frame()));
}

// A Cat is an Animal and an Animal is not a Cat. instanceof answers with a number, checkcast with
// an exception, and aastore applies the same relation to the element type of the array, letting
// null through.
TEST_F(InterpreterTest, ChecksCastsInstanceTestsAndReferenceArrayStores) {
    CvClass* animal = Define({.name = "Animal", .superclass = object_});
    CvClass* cat = Define({.name = "Cat", .superclass = animal});
    MakeInitialised(animal);
    MakeInitialised(cat);
    const uint16_t animalEntry = ClassEntry(owner_, cvRefOf(animal).offset);
    const uint16_t catEntry = ClassEntry(owner_, cvRefOf(cat).offset);
    const struct {
        uint16_t created, tested;
        int32_t instance;
        const char* cast;
    } cases[] = {
        {catEntry, animalEntry, 1, ""},
        {animalEntry, catEntry, 0, "java/lang/ClassCastException"},
        {catEntry, catEntry, 1, ""},
    };
    // The object is created anew in both methods, so the same pair of classes goes through
    // instanceof first and then through checkcast.
    for (auto [created, tested, instance, cast] : cases) {
        CvMethod* test = NewMethod(owner_, "()I", kStatic,
                                   {Op(O::New), High(created), Low(created), Op(O::Instanceof),
                                    High(tested), Low(tested), Op(O::Ireturn)});
        ASSERT_EQ(Run(test), CV_RUN_LAST_RETURN);
        EXPECT_EQ(ResultInt(), instance);
        ClearFrames();
        CvMethod* checked = NewMethod(owner_, "()V", kStatic,
                                      {Op(O::New), High(created), Low(created), Op(O::Checkcast),
                                       High(tested), Low(tested), Op(O::Return)});
        EXPECT_EQ(Run(checked), *cast ? CV_RUN_EXCEPTION : CV_RUN_LAST_RETURN);
        EXPECT_EQ(Pending(), cast);
        ClearFrames();
    }
    // Cat[] a = new Cat[1]; a[0] = null; a[0] = new Animal();
    CvMethod* store =
        NewMethod(owner_, "()V", kStatic,
                  {Op(O::Iconst1), Op(O::Anewarray), High(catEntry), Low(catEntry), Op(O::Astore0),
                   Op(O::Aload0), Op(O::Iconst0), Op(O::AconstNull), Op(O::Aastore), Op(O::Aload0),
                   Op(O::Iconst0), Op(O::New), High(animalEntry), Low(animalEntry), Op(O::Aastore),
                   Op(O::Return)});
    ASSERT_EQ(Run(store), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/ArrayStoreException");
    // The stores stand at 8 and 14, so the pc tells which of them failed.
    EXPECT_EQ(Frame()->currentPc, 14) << "null was stored; the Animal was not";
    ClearFrames();
    // Object[] o = new Object[2]; o[0] = new Animal(); o[1] = new Cat[1];
    // Cat[] c = (Cat[]) o[1]; c[0] = new Cat(); return 1
    const uint16_t objectEntry = ClassEntry(owner_, cvRefOf(object_).offset);
    // No checkcast runs for the cast to Cat[]: aaload puts the array straight into local 1. The
    // last aastore thus takes the element type from the array object itself, not from what the
    // code claims about it.
    CvMethod* accepted = NewMethod(
        owner_, "()I", kStatic,
        {Op(O::Iconst2), Op(O::Anewarray), High(objectEntry), Low(objectEntry),  Op(O::Astore0),
         Op(O::Aload0),  Op(O::Iconst0),   Op(O::New),        High(animalEntry), Low(animalEntry),
         Op(O::Aastore), Op(O::Aload0),    Op(O::Iconst1),    Op(O::Iconst1),    Op(O::Anewarray),
         High(catEntry), Low(catEntry),    Op(O::Aastore),    Op(O::Aload0),     Op(O::Iconst1),
         Op(O::Aaload),  Op(O::Astore1),   Op(O::Aload1),     Op(O::Iconst0),    Op(O::New),
         High(catEntry), Low(catEntry),    Op(O::Aastore),    Op(O::Iconst1),    Op(O::Ireturn)});
    ASSERT_EQ(Run(accepted), CV_RUN_LAST_RETURN) << Pending();
    EXPECT_EQ(ResultInt(), 1) << "an Object[] takes an instance and an array, a Cat[] a Cat";
}

// The interpreter reports the last return without removing the frame, so that the frame is still
// there for whoever ends the thread. cvPopFrame then empties the stack and sets its free top back
// to the start.
TEST_F(InterpreterTest, PopsTheLastFrameToAnEmptyStackAndRefusesAReturnWithoutTheMonitor) {
    CvMethod* method = NewMethod(owner_, "()V", kStatic, {Op(O::Return)});
    ASSERT_EQ(Run(method), CV_RUN_LAST_RETURN);
    EXPECT_EQ(Frame()->common.method, method) << "the run loop pops the first frame";
    EXPECT_EQ(cvPopFrame(*thread_), CvPopResult::ThreadDone);
    EXPECT_EQ(thread_->currentFrame, nullptr);
    EXPECT_EQ(thread_->freeStackTop, cvJavaStackTop(*thread_));

    // A synchronized method whose monitor was released by other means.
    const uint16_t synchronizedStatic =
        static_cast<uint16_t>(kStatic | Bits(CvMethodAccess::Synchronized));
    CvMethod* callee = NewMethod(owner_, "()V", synchronizedStatic, {Op(O::Return)});
    const uint16_t entry = MethodEntry(owner_, callee);
    CvMethod* caller = NewMethod(owner_, "()V", kStatic,
                                 {Op(O::Invokestatic), High(entry), Low(entry), Op(O::Return)});
    ASSERT_EQ(PushCall(caller), CvPushResult::Pushed);
    ASSERT_EQ(cvInterpret(*thread_, 0), CV_RUN_SLICE_END);
    // The test gives up the lock behind the callee's back while its frame is pushed but not
    // started.
    cvMonitorExit(*thread_, *Frame()->common.lockedObject.get());
    ASSERT_EQ(cvInterpret(*thread_, 10), CV_RUN_EXCEPTION);
    EXPECT_EQ(Pending(), "java/lang/IllegalMonitorStateException");
    EXPECT_EQ(Frame()->common.method, callee) << "raised in the returning frame";
    // The return instruction at 0 raises the exception, and the callee's frame stays so that the
    // exception starts from the method that failed.
    EXPECT_EQ(Frame()->currentPc, 0);
}

// Starts from the words 1 2 3 4 with 4 on top. The x1 and x2 forms put the copy below one or two
// further words: dup_x2 lifts 4 over 2 and 3 and gives 1 4 2 3 4, and dup2_x2 copies the pair 3 4
// beneath 1 2.
TEST_F(InterpreterTest, MovesOperandWordsAsTheDupAndSwapFamilySays) {
    const struct {
        CvOp op;
        std::vector<uint32_t> expected;  // bottom of the stack first, from 1 2 3 4
    } cases[] = {
        {O::Dup, {1, 2, 3, 4, 4}},
        {O::DupX1, {1, 2, 4, 3, 4}},
        {O::DupX2, {1, 4, 2, 3, 4}},
        {O::Dup2, {1, 2, 3, 4, 3, 4}},
        {O::Dup2X1, {1, 3, 4, 2, 3, 4}},
        {O::Dup2X2, {3, 4, 1, 2, 3, 4}},
        {O::Swap, {1, 2, 4, 3}},
        {O::Pop, {1, 2, 3}},
        {O::Pop2, {1, 2}},
    };
    for (const auto& [op, expected] : cases) {
        // The loop at the end stops the slice with the stack as the instruction left it.
        CvMethod* method = NewMethod(owner_, "()V", kStatic,
                                     {Op(O::Iconst1), Op(O::Iconst2), Op(O::Iconst3),
                                      Op(O::Iconst4), Op(op), Op(O::Goto), 0, 0});
        // The goto has offset 0 and jumps to itself, so it spends the one unit without touching
        // the operands.
        ASSERT_EQ(Run(method, {}, 1), CV_RUN_SLICE_END);
        std::vector<uint32_t> stack;
        // The stack grows downward and stackPointer is its top word, so going from stackBase - 1
        // down to it lists the words in the order they were pushed.
        for (uint32_t* word = Frame()->stackBase - 1; word >= Frame()->stackPointer; word--)
            stack.push_back(*word);
        EXPECT_EQ(stack, expected) << cvOpcodeRow(op).mnemonic;
        ClearFrames();
    }
}

// Two loads of one constant must give the same object, since Java compares string constants by
// reference. The symbol check then ties the String's text to the name in the pool.
TEST_F(InterpreterTest, PushesTheInternedStringOfAStringConstant) {
    const uint16_t text = AddUtf8(owner_, "Bonjour");
    const uint16_t string = AddEntry(owner_, CvCpTag::String, text);
    // If the two references differed, the code would fall through to 8 and return an int, so the
    // Reference tag proves that the branch at 5 was taken to 10. The plain ldc there loads the
    // constant once more. Both short forms hold the index in one byte, so it must stay below 256.
    CvMethod* method = NewMethod(
        owner_, "()I", kStatic,
        {Op(O::LdcQuick), Low(string), Op(O::LdcWQuick), High(string), Low(string), Op(O::IfAcmpeq),
         0, 5, Op(O::Iconst0), Op(O::Ireturn), Op(O::Ldc), Low(string), Op(O::Areturn)});
    ASSERT_EQ(Run(method), CV_RUN_LAST_RETURN) << Pending();
    EXPECT_EQ(thread_->resultTag, CvSlotTag::Reference) << "both forms gave the same String";
    CvObject* result = cvObjectAt(thread_->result[0]);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->classOrElement.asClass().get(), stringClass_);
    EXPECT_EQ(cvSymbolOfString(*result), cvLookupSymbol("Bonjour"));
}

}  // namespace
