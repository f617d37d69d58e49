/*
 * Assembles small classes in bytecode, runs the verifier on them in a fake class world, and
 * compares what it says with the expected message, where an empty string means acceptance. Most
 * refusals sit in a table whose rows each build one faulty class; the later tests vary types,
 * receivers and access rights over one method shape. A class needs its methods and constants in
 * place before Verify takes a view of it. Verify also points the world's callbacks at the running
 * test and reports class handles that were not given back, so a leak fails a test that expects any
 * other message. The last tests reach the verifier's limits on class names and memory.
 */
#include "libjava/kernel/vm/verify/verifier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/libjava/kernel/vm/verifier_fixture.h"

namespace {

using namespace verifier_test;
using enum CvOp;

constexpr uint16_t kStatic = 0x0009;  // public static

// The size test comes first because the subtraction after it is unsigned and would wrap for a
// short text. An empty `end` matches everything, which is why SaysOnly treats it apart.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(Verifier, AcceptsCodeThatEndsInABackwardJumpAndAConstructorThatCallsSuper) {
    FakeWorld world;
    TestClass cls;
    const int init = cls.MethodRef("java/lang/Object", "<init>", "()V");
    cls.Method("<init>", "()V", 1, 1, Code{}.op(Aload0).op(Invokespecial).u16(init).op(Return));
    // Branch offsets count from the branch's own opcode: goto stands at 2, so -2 leads to 0.
    // Nothing follows it, and since it never falls through the code may end there.
    cls.Method("spin", "()V", 1, 0, Code{}.op(Iconst0).op(Pop).op(Goto).u16(-2), kStatic);
    EXPECT_EQ(Verify(cls, world), "");
}

TEST(Verifier, ObjectsConstructorNeedsNoSuperCall) {
    FakeWorld world;
    // The class has no superclass, so there is no constructor above it to call.
    TestClass cls("java/lang/Object", "");
    cls.Method("<init>", "()V", 0, 1, Code{}.op(Return));
    EXPECT_EQ(Verify(cls, world), "");
}

// Register 1 holds a reference at the first jsr and an int at the second. The subroutine touches
// register 2 alone, so each return must bring back its own caller's type; one merged type would
// spoil aload_1 at 5 or iload_1 at 12.
TEST(Verifier, TwoCallersOfOneSubroutineKeepTheirOwnTypesInRegistersItLeavesAlone) {
    FakeWorld world;
    TestClass cls;
    // 0 aload_0; 1 astore_1; 2 jsr 14; 5 aload_1; 6 pop; 7 iconst_0; 8 istore_1; 9 jsr 14;
    // 12 iload_1; 13 ireturn... 14 astore_2; 15 ret 2
    Code code;
    code.op(Aload0).op(Astore1).op(Jsr).u16(12).op(Aload1).op(Pop);
    code.op(Iconst0).op(Istore1).op(Jsr).u16(5).op(Iload1).op(Ireturn);
    code.op(Astore2).op(Ret).u8(2);
    cls.Method("twice", "(Ljava/lang/Object;)I", 1, 3, code, kStatic);
    EXPECT_EQ(Verify(cls, world), "");
}

// One faulty class: `build` adds its methods and constants to a fresh class, and to the world
// where it needs further classes. `what` names the row when it fails, and `message` may be just a
// part of the full text.
struct Refusal {
    const char* what;
    std::function<void(TestClass&, FakeWorld&)> build;
    const char* message;
};

// Adds a static method, so register 0 is the first argument and not `this`. Rows that need a
// receiver of the verified class call Method directly.
void Simple(TestClass& cls, const char* descriptor, uint16_t stack, uint16_t locals,
            const Code& code) {
    cls.Method("m", descriptor, stack, locals, code, kStatic);
}

/// A method whose first instruction a handler at offset 2 guards, catching the class `type`.
void GuardedByHandlerOf(TestClass& cls, const char* type) {
    // Offset 2 can be reached through the handler alone, since return at 1 doesn't fall through.
    // There the caught object is on the stack, ready for athrow.
    Simple(cls, "()V", 1, 0, Code{}.op(Nop).op(Return).op(Athrow));
    // The fields are start, end, handler and catch type. The end is exclusive, so 0 to 1 covers
    // just the nop. The type is a constant pool index.
    cls.methods.back().handlers.push_back({0, 1, 2, static_cast<uint16_t>(cls.ClassRef(type))});
}

/// The opening of a method that pushes its argument 0 or 1 as its argument 2 says, then goes on
/// at offset 9 with the merge of the two on the stack:
/// 0 iload_2; 1 ifeq 8; 4 aload_0; 5 goto 9; 8 aload_1
Code PushingArgument0Or1() {
    // The flag is read from register 2, so the method must be static, take two one-word arguments
    // and then an int or boolean, and have at least three locals. Both paths leave one word, so
    // the stack heights agree at 9 and just the types have to merge.
    Code code;
    code.op(Iload2).op(Ifeq).u16(7).op(Aload0).op(Goto).u16(4).op(Aload1);
    return code;
}

/// Passes where `message` is what a verifier that expects `result` should say: nothing for a
/// class it accepts, else a message that ends with `result`.
testing::AssertionResult SaysOnly(const std::string& message, const char* result) {
    // An empty `result` must be tested on its own: through EndsWith it would match any refusal.
    if (*result ? EndsWith(message, result) : message.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "said \"" << message << "\"";
}

// Each row is meant to have a single fault, with stack and register limits large enough that no
// other check speaks first. Offsets in the comments count from the start of the method.
const Refusal kRefusals[] = {
    {"code that ends with iadd",
     [](TestClass& c, FakeWorld&) {
         // The add itself is well typed; the fault is that execution would go on past the last
         // byte.
         Simple(c, "()V", 2, 0, Code{}.op(Iconst0).op(Iconst0).op(Iadd));
     },
     "Falling off the end of the code"},
    {"a tableswitch whose high is below its low",
     [](TestClass& c, FakeWorld&) {
         // After the opcode at 1, two zero bytes pad to offset 4, where the default, low 2 and
         // high 1 follow as four-byte values.
         Simple(c, "(I)V", 1, 1,
                Code{}.op(Iload0).op(Tableswitch).pad().u32(0).u32(2).u32(1).op(Return));
     },
     "Illegal instruction found at offset 1"},
    {"wide before nop",
     [](TestClass& c, FakeWorld&) {
         // wide may stand just before instructions that name a register, so the error is reported
         // at the prefix itself.
         Simple(c, "()V", 0, 0, Code{}.op(Wide).op(Nop).u16(0).op(Return));
     },
     "Illegal instruction found at offset 0"},
    {"an instruction cut by the end of the code",
     [](TestClass& c, FakeWorld&) { Simple(c, "()V", 1, 0, Code{}.op(Sipush).u8(1)); },
     "Code stops in the middle of instruction  starting at offset 0"},
    {"no code", [](TestClass& c, FakeWorld&) { Simple(c, "()V", 0, 0, Code{}); }, "Empty code"},
    {"code longer than a pc can name",
     [](TestClass& c, FakeWorld&) {
         Code code;
         // All nops, so each instruction is well formed by itself. The 65,536 bytes also run off
         // the end, but the length is what must be reported, at the last offset.
         code.bytes.assign(65536, static_cast<uint8_t>(Nop));
         Simple(c, "()V", 0, 0, code);
     },
     "Illegal instruction found at offset 65535"},
    {"a quick instruction",
     [](TestClass& c, FakeWorld&) { Simple(c, "()V", 1, 0, Code{}.op(NewQuick).u16(1)); },
     "Quick instructions shouldn't appear yet."},
    {"a handler at offset 0",
     [](TestClass& c, FakeWorld&) {
         Simple(c, "()V", 1, 0, Code{}.op(Nop).op(Return));
         // The range 1 to 2 is in order and 0 as the catch type catches anything, which leaves the
         // handler's offset as the fault.
         c.methods.back().handlers.push_back({1, 2, 0, 0});
     },
     "Illegal exception table handler"},
    {"a register that merged int with float",
     [](TestClass& c, FakeWorld&) {
         // 0 iload_0; 1 ifeq 9; 4 iconst_0; 5 istore_1; 6 goto 11; 9 fconst_0; 10 fstore_1;
         // 11 iload_1; 12 pop; 13 return
         Simple(c, "(I)V", 1, 2,
                Code{}
                    .op(Iload0)
                    .op(Ifeq)
                    .u16(8)
                    .op(Iconst0)
                    .op(Istore1)
                    .op(Goto)
                    .u16(5)
                    .op(Fconst0)
                    .op(Fstore1)
                    .op(Iload1)
                    .op(Pop)
                    .op(Return));
     },
     "Register 1 contains wrong type"},
    {"a constructor that never calls super()",
     [](TestClass& c, FakeWorld&) { c.Method("<init>", "()V", 0, 1, Code{}.op(Return)); },
     "Constructor must call super() or this()"},
    {"a call with 300 arguments",
     [](TestClass& c, FakeWorld&) {
         // 300 int arguments are beyond the 255 words that a call may pass. The caller's stack is
         // empty, yet the count must be reported and not the missing operands.
         const int callee = c.MethodRef("pkg/Test", "many", "(" + std::string(300, 'I') + ")V");
         Simple(c, "()V", 0, 0, Code{}.op(Invokestatic).u16(callee).op(Return));
     },
     "has too many arguments"},
    {"a stack deeper than max stack",
     [](TestClass& c, FakeWorld&) {
         // The first push fills the one word allowed; the second, at offset 1, goes over it.
         Simple(c, "()V", 1, 0, Code{}.op(Iconst0).op(Iconst0).op(Pop2).op(Return));
     },
     "Stack size too large"},
    {"a pop from an empty stack",
     [](TestClass& c, FakeWorld&) { Simple(c, "()V", 1, 0, Code{}.op(Pop).op(Return)); },
     "Unable to pop operand off an empty stack"},
    {"paths that meet with different stack heights",
     [](TestClass& c, FakeWorld&) {
         // 0 iload_0; 1 ifeq 5; 4 iconst_0; 5 return
         Simple(c, "(I)V", 1, 1, Code{}.op(Iload0).op(Ifeq).u16(4).op(Iconst0).op(Return));
     },
     "Inconsistent stack height 0 != 1"},
    {"dup2 of the second half of a long and an int",
     [](TestClass& c, FakeWorld&) {
         // The long takes two words and the int one, so the top two words are the int and half of
         // the long. Max stack is 5, enough for the three words and two copies, so size can't be
         // the complaint.
         Simple(c, "()V", 5, 0, Code{}.op(Lconst0).op(Iconst0).op(Dup2).op(Return));
     },
     "Attempt to split long or double on the stack"},
    {"a catch type that cannot be found",
     [](TestClass& c, FakeWorld&) { GuardedByHandlerOf(c, "pkg/Missing"); },
     "Cannot find class pkg/Missing"},
    {"a subroutine that calls itself",
     [](TestClass& c, FakeWorld&) {
         // 0 jsr 4; 3 return; 4 astore_0; 5 jsr 4
         Simple(c, "()V", 1, 1, Code{}.op(Jsr).u16(4).op(Return).op(Astore0).op(Jsr).u16(-1));
     },
     "Recursive call to jsr entry"},
    {"a subroutine with two rets",
     [](TestClass& c, FakeWorld&) {
         // 0 jsr 4; 3 return; 4 astore_1; 5 iload_0; 6 ifeq 11; 9 ret 1; 11 ret 1
         Simple(c, "(I)V", 1, 2,
                Code{}
                    .op(Jsr)
                    .u16(4)
                    .op(Return)
                    .op(Astore1)
                    .op(Iload0)
                    .op(Ifeq)
                    .u16(5)
                    .op(Ret)
                    .u8(1)
                    .op(Ret)
                    .u8(1));
     },
     "Multiple returns to single jsr"},
    {"a ret outside its subroutine",
     [](TestClass& c, FakeWorld&) {
         // 0 jsr 5; 3 ret 1; 5 astore_1; 6 ret 1
         Simple(c, "()V", 1, 2, Code{}.op(Jsr).u16(5).op(Ret).u8(1).op(Astore1).op(Ret).u8(1));
     },
     "Illegal return from subroutine"},
    {"aload of a return address",
     [](TestClass& c, FakeWorld&) {
         // astore may store the return address that jsr pushed, but aload may not load it back; a
         // subroutine can use it through ret alone.
         Simple(c, "()V", 1, 1, Code{}.op(Jsr).u16(4).op(Return).op(Astore0).op(Aload0).op(Athrow));
     },
     "Cannot load return address from register 0"},
    {"putfield of a float into an int field",
     [](TestClass& c, FakeWorld&) {
         // The verifier takes the field's type from this descriptor; the class itself declares no
         // such field.
         const int field = c.FieldRef("pkg/Test", "count", "I");
         // An instance method, so register 0 holds `this`, a correct receiver. That leaves the
         // float as the operand at fault.
         c.Method("set", "()V", 2, 1,
                  Code{}.op(Aload0).op(Fconst0).op(Putfield).u16(field).op(Return));
     },
     "Bad type in putfield/putstatic"},
    {"athrow of a String",
     [](TestClass& c, FakeWorld&) {
         // The argument is a proper object reference, but String doesn't descend from Throwable in
         // the fake world.
         Simple(c, "(Ljava/lang/String;)V", 1, 1, Code{}.op(Aload0).op(Athrow));
     },
     "Can only throw Throwable objects"},
    {"an int returned from a void method",
     [](TestClass& c, FakeWorld&) { Simple(c, "()V", 1, 0, Code{}.op(Iconst0).op(Ireturn)); },
     "Wrong return type in function"},
    {"a branch into the middle of an instruction",
     [](TestClass& c, FakeWorld&) { Simple(c, "()V", 1, 0, Code{}.op(Goto).u16(2).op(Return)); },
     "Illegal target of jump or branch"},
    {"a register beyond max locals",
     [](TestClass& c, FakeWorld&) { Simple(c, "()V", 1, 1, Code{}.op(Iload1).op(Return)); },
     "Illegal local variable number"},
    {"an exception range that ends where it starts",
     [](TestClass& c, FakeWorld&) {
         // The end is exclusive, so a range from 1 to 1 covers no instruction, though both offsets
         // and the handler at 2 are valid.
         Simple(c, "()V", 1, 0, Code{}.op(Nop).op(Nop).op(Return));
         c.methods.back().handlers.push_back({1, 1, 2, 0});
     },
     "Illegal exception table range"},
    {"a catch type that is no Throwable",
     [](TestClass& c, FakeWorld&) { GuardedByHandlerOf(c, "java/lang/String"); },
     "catch_type not a subclass of Throwable"},
    {"a constructor called through invokevirtual",
     [](TestClass& c, FakeWorld&) {
         // Receiver and descriptor fit the constructor; the opcode alone is wrong.
         const int init = c.MethodRef("java/lang/Object", "<init>", "()V");
         Simple(c, "(Ljava/lang/Object;)V", 1, 1,
                Code{}.op(Aload0).op(Invokevirtual).u16(init).op(Return));
     },
     "Must call initializers using invokespecial"},
    {"a call of a class initialiser",
     [](TestClass& c, FakeWorld&) {
         // The name is what is refused: a class initialiser is run by the virtual machine and
         // can't be called from bytecode.
         const int clinit = c.MethodRef("pkg/Test", "<clinit>", "()V");
         Simple(c, "()V", 0, 0, Code{}.op(Invokestatic).u16(clinit).op(Return));
     },
     "Illegal call to internal method"},
    {"invokespecial of a class outside the superclass chain",
     [](TestClass& c, FakeWorld&) {
         // The verified class extends Object directly, so String is neither that class nor one
         // above it.
         const int length = c.MethodRef("java/lang/String", "length", "()I");
         c.Method("m", "()V", 1, 1,
                  Code{}.op(Aload0).op(Invokespecial).u16(length).op(Pop).op(Return));
     },
     "Illegal use of nonvirtual function call"},
    {"invokeinterface with a count that is not the argument words",
     [](TestClass& c, FakeWorld&) {
         // The method takes no arguments, so the receiver makes one word, and the count byte of 2
         // disagrees with it.
         const int run = c.MethodRef("java/lang/Cloneable", "run", "()V", true);
         Simple(c, "(Ljava/lang/Cloneable;)V", 1, 1,
                Code{}.op(Aload0).op(Invokeinterface).u16(run).u8(2).u8(0).op(Return));
     },
     "Inconsistent args_size for opc_invokeinterface"},
    {"invokeinterface with a fourth byte",
     [](TestClass& c, FakeWorld&) {
         // Here the count of 1 is right, so the check gets as far as the last byte, which is 1.
         const int run = c.MethodRef("java/lang/Cloneable", "run", "()V", true);
         Simple(c, "(Ljava/lang/Cloneable;)V", 1, 1,
                Code{}.op(Aload0).op(Invokeinterface).u16(run).u8(1).u8(1).op(Return));
     },
     "Fourth operand byte of invokeinterface must be zero"},
    {"newarray of void",
     [](TestClass& c, FakeWorld&) {
         // Type codes for newarray begin at 4, so 3 names no element type.
         Simple(c, "()V", 1, 0, Code{}.op(Iconst1).op(Newarray).u8(3).op(Pop).op(Return));
     },
     "Bad type passed to opc_newarray"},
    {"new of an array class",
     [](TestClass& c, FakeWorld&) {
         // `new` makes plain objects; an array class needs one of the array instructions, even
         // with a single dimension as here.
         const int ints = c.ClassRef("[I");
         Simple(c, "()V", 1, 0, Code{}.op(New).u16(ints).op(Pop).op(Return));
     },
     "Illegal creation of multi-dimensional array"},
    {"anewarray beyond 255 dimensions",
     [](TestClass& c, FakeWorld&) {
         // The constant already has 255 dimensions, the most a type may have. anewarray makes an
         // array of that type, which would need 256.
         const int deepest = c.ClassRef(std::string(255, '[') + "Ljava/lang/Object;");
         Simple(c, "()V", 1, 0, Code{}.op(Iconst1).op(Anewarray).u16(deepest).op(Pop).op(Return));
     },
     "Array with too many dimensions"},
    {"multianewarray of more dimensions than its class has",
     [](TestClass& c, FakeWorld&) {
         // "[I" has one dimension and the operand asks for two. Both lengths are on the stack, so
         // the stack isn't at fault.
         const int ints = c.ClassRef("[I");
         Simple(
             c, "()V", 2, 0,
             Code{}.op(Iconst1).op(Iconst1).op(Multianewarray).u16(ints).u8(2).op(Pop).op(Return));
     },
     "Illegal dimension argument"},
    {"multianewarray of no dimensions",
     [](TestClass& c, FakeWorld&) {
         // The class has two dimensions, so the zero count is the fault, and with no lengths to
         // pop the empty stack is no hindrance.
         const int ints = c.ClassRef("[[I");
         Simple(c, "()V", 1, 0, Code{}.op(Multianewarray).u16(ints).u8(0).op(Pop).op(Return));
     },
     "Illegal dimension argument"},
    {"a lookupswitch whose keys go down",
     [](TestClass& c, FakeWorld&) {
         // 0 iload_0; 1 lookupswitch (default, two pairs) to 28; 28 return
         Simple(c, "(I)V", 1, 1,
                Code{}
                    .op(Iload0)
                    .op(Lookupswitch)
                    .pad()
                    .u32(27)
                    .u32(2)
                    .u32(5)
                    .u32(27)
                    .u32(3)
                    .u32(27)
                    .op(Return));
     },
     "Unsorted lookup switch"},
    {"a lookupswitch whose default is outside the code",
     [](TestClass& c, FakeWorld&) {
         // The switch stands at 1, so its default leads to 1 + 100 = 101, while the code ends
         // after the return at offset 12. There are no pairs.
         Simple(c, "(I)V", 1, 1,
                Code{}.op(Iload0).op(Lookupswitch).pad().u32(100).u32(0).op(Return));
     },
     "Illegal default target in switch"},
    {"ldc of a long",
     [](TestClass& c, FakeWorld&) {
         // ldc loads one-word constants; a long needs the two-word form. The index is that of the
         // long's first pool entry, as it takes up two.
         const int wide = c.LongConstant();
         Simple(c, "()V", 2, 0, Code{}.op(Ldc).u8(wide).op(Pop).op(Return));
     },
     "Illegal type in constant pool"},
    {"a new object initialised by another class's constructor",
     [](TestClass& c, FakeWorld& w) {
         // The class has to exist in the world before its name can be resolved.
         w.Add("pkg/Thing", "java/lang/Object");
         const int thing = c.ClassRef("pkg/Thing");
         // Object is the superclass of pkg/Thing, but a fresh object must be initialised by a
         // constructor of the very class that `new` named.
         const int init = c.MethodRef("java/lang/Object", "<init>", "()V");
         Simple(c, "()V", 2, 0,
                Code{}.op(New).u16(thing).op(Dup).op(Invokespecial).u16(init).op(Pop).op(Return));
     },
     "Call to wrong initialization method"},
    {"an uninitialised object kept in a register across a subroutine",
     [](TestClass& c, FakeWorld& w) {
         w.Add("pkg/Thing", "java/lang/Object");
         // The object is stored in register 0 without having been initialised. The subroutine
         // doesn't touch that register, yet after ret it may no longer be used, so the aload_0 at
         // 7 is refused.
         const int thing = c.ClassRef("pkg/Thing");
         // 0 new; 3 astore_0; 4 jsr 10; 7 aload_0; 8 pop; 9 return; 10 astore_1; 11 ret 1
         Simple(c, "()V", 1, 2,
                Code{}
                    .op(New)
                    .u16(thing)
                    .op(Astore0)
                    .op(Jsr)
                    .u16(6)
                    .op(Aload0)
                    .op(Pop)
                    .op(Return)
                    .op(Astore1)
                    .op(Ret)
                    .u8(1));
     },
     "Register 0 contains wrong type"},
    {"a constructor that returns from a handler of its super() call",
     [](TestClass& c, FakeWorld&) {
         // The call is correct on the normal path. The fault is in the handler, which can be
         // entered before super() has finished.
         const int init = c.MethodRef("java/lang/Object", "<init>", "()V");
         // 0 aload_0; 1 invokespecial; 4 return; 5 pop; 6 return; handler 0-4 at 5
         c.Method("<init>", "()V", 1, 1,
                  Code{}.op(Aload0).op(Invokespecial).u16(init).op(Return).op(Pop).op(Return));
         // Covers offsets 0 to 3, so the handler at 5 is merged with the state in which `this` is
         // still uninitialised. The pop drops the exception, and the return at 6 is the one
         // refused.
         c.methods.back().handlers.push_back({0, 4, 5, 0});
     },
     "Constructor must call super() or this()"},
    {"ldc of an index past the constant pool",
     [](TestClass& c, FakeWorld&) {
         // The pool holds nothing but its reserved entry 0, so 200 is far outside.
         Simple(c, "()V", 1, 0, Code{}.op(Ldc).u8(200).op(Pop).op(Return));
     },
     "Illegal constant pool index"},
    {"checkcast to a class constant that names no type",
     [](TestClass& c, FakeWorld&) {
         // A class constant that begins with '[' is read as an array descriptor, and X is no
         // element type.
         const int bad = c.ClassRef("[X");
         Simple(c, "(Ljava/lang/Object;)V", 1, 1,
                Code{}.op(Aload0).op(Checkcast).u16(bad).op(Pop).op(Return));
     },
     "Illegal type"},
    {"a tableswitch case into the middle of an instruction",
     [](TestClass& c, FakeWorld&) {
         // 0 iload_0; 1 tableswitch 0..0, default 20, case 3; 20 return
         Simple(c, "(I)V", 1, 1,
                Code{}.op(Iload0).op(Tableswitch).pad().u32(19).u32(0).u32(0).u32(2).op(Return));
     },
     "Illegal branch in opc_tableswitch"},
    {"lload of two ints",
     [](TestClass& c, FakeWorld&) {
         // Registers 0 and 1 are both set, but to two separate ints, which don't make the two
         // halves of a long.
         Simple(c, "(II)V", 2, 2, Code{}.op(Lload0).op(Pop2).op(Return));
     },
     "Register pair 0/1 contains wrong type"},
    {"lload of a pair that no path has set",
     [](TestClass& c, FakeWorld&) {
         // The same load with nothing set: a static method without arguments starts with empty
         // registers, and the message differs from that for a wrong type.
         Simple(c, "()V", 2, 2, Code{}.op(Lload0).op(Pop2).op(Return));
     },
     "Accessing value from uninitialized register pair 0/1"},
    {"iload of a register that no path has set",
     [](TestClass& c, FakeWorld&) { Simple(c, "()V", 1, 1, Code{}.op(Iload0).op(Pop).op(Return)); },
     "Accessing value from uninitialized register 0"},
    {"an int passed for a String",
     [](TestClass& c, FakeWorld&) {
         // The expected argument type comes from this descriptor, since the class declares no
         // method `take`.
         const int take = c.MethodRef("pkg/Test", "take", "(Ljava/lang/String;)V");
         Simple(c, "()V", 1, 0, Code{}.op(Iconst0).op(Invokestatic).u16(take).op(Return));
     },
     "Incompatible argument to function"},
    {"getfield of this class's field on a String",
     [](TestClass& c, FakeWorld&) {
         // The field's owner is the verified class, but the receiver in register 0 is a String.
         const int field = c.FieldRef("pkg/Test", "count", "I");
         Simple(c, "(Ljava/lang/String;)V", 1, 1,
                Code{}.op(Aload0).op(Getfield).u16(field).op(Pop).op(Return));
     },
     "Incompatible type for getting or setting field"},
    {"aastore of a String into an array of int arrays",
     [](TestClass& c, FakeWorld&) {
         // Elements of the first argument are themselves int arrays, so a String can't be one of
         // them. Three stack words hold array, index and value.
         Simple(c, "([[ILjava/lang/String;)V", 3, 2,
                Code{}.op(Aload0).op(Iconst0).op(Aload1).op(Aastore).op(Return));
     },
     "Incompatible types for storing into array of arrays or objects"},
    {"a checked exception that is no class",
     [](TestClass& c, FakeWorld&) {
         // A valid index, but of an Integer; entries of the exceptions list must be class
         // constants.
         const int number = c.IntConstant();
         Simple(c, "()V", 0, 0, Code{}.op(Return));
         c.methods.back().exceptions.push_back(static_cast<uint16_t>(number));
     },
     "Illegal type in constant pool"},
    {"a method public and private at once",
     [](TestClass& c, FakeWorld&) { c.Method("m", "()V", 0, 0, Code{}.op(Return), 0x0003); },
     "Inconsistent access bits."},
};

TEST(Verifier, RefusesMalformedCodeWithItsMessage) {
    for (const Refusal& r : kRefusals) {
        // Each row gets its own world and class, so classes, constants and methods of one row
        // can't affect the next.
        FakeWorld world;
        TestClass cls;
        r.build(cls, world);
        const std::string message = Verify(cls, world);
        // The text may stand anywhere in the message, because the verifier puts the class and
        // method before it. A row that leaks a handle gets "handles still held" instead and fails
        // too.
        EXPECT_TRUE(EndsWith(message, r.message) || message.find(r.message) != std::string::npos)
            << r.what << ": " << message;
    }
}

TEST(Verifier, NamesTheOperandThatItFoundMissing) {
    const struct {
        const char* descriptor;
        // Instructions without operand bytes, so they can be appended as they stand; the return is
        // added below.
        std::vector<CvOp> ops;
        const char* message;
    } cases[] = {
        {"()V", {Iconst0, Iconst0, Lneg, Pop2}, "Expecting to find long on stack"},
        {"()V", {Iconst0, Iconst0, Dneg, Pop2}, "Expecting to find double on stack"},
        {"()V", {Iconst0, Fneg, Pop}, "Expecting to find float on stack"},
        {"()V", {Fconst0, Ineg, Pop}, "Expecting to find integer on stack"},
        {"()V", {Iconst0, Monitorenter}, "Expecting to find object/array on stack"},
        {"()V", {Fconst0, Astore0}, "Expecting to find object, array, or int on stack"},
        {"([F)V", {Aload0, Iconst0, Iaload, Pop}, "Expecting to find array of ints on stack"},
        {"([I)V", {Aload0, Iconst0, Faload, Pop}, "Expecting to find array of floats on stack"},
        {"([I)V", {Aload0, Iconst0, Laload, Pop2}, "Expecting to find array of longs on stack"},
        {"([I)V", {Aload0, Iconst0, Daload, Pop2}, "Expecting to find array of doubles on stack"},
        {"([I)V", {Aload0, Iconst0, Baload, Pop}, "Expecting to find array of bytes on stack"},
        {"([I)V", {Aload0, Iconst0, Caload, Pop}, "Expecting to find array of chars on stack"},
        {"([C)V", {Aload0, Iconst0, Saload, Pop}, "Expecting to find array of shorts on stack"},
        {"(Ljava/lang/String;)V", {Aload0, Arraylength, Pop}, "Expecting to find array on stack"},
    };
    for (const auto& [descriptor, ops, message] : cases) {
        FakeWorld world;
        TestClass cls;
        Code code;
        for (CvOp op : ops)
            code.op(op);
        // Two stack words and one register are enough for each row. The trailing return keeps the
        // code from running off its end, so the wrong operand is what gets reported.
        Simple(cls, descriptor, 2, 1, code.op(Return));
        EXPECT_TRUE(EndsWith(Verify(cls, world), message)) << message;
    }
}

TEST(Verifier, PrefixesAMethodsMessageWithItsClassNameAndSignature) {
    FakeWorld world;
    TestClass cls;
    Simple(cls, "()V", 2, 0, Code{}.op(Iconst0).op(Iconst0).op(Iadd));
    // Compared as a whole, unlike the table above, so that the prefix itself is fixed: class,
    // method, signature.
    EXPECT_EQ(Verify(cls, world),
              "(class: pkg/Test, method: m signature: ()V) Falling off the end of the code");
}

TEST(Verifier, PrefixesAFieldsMessageWithTheField) {
    FakeWorld world;
    TestClass cls;
    // Access flags 0x0003 are public and private together. The class has no methods, so the
    // message must come from the check of fields.
    cls.fields.push_back({"f", 0x0003});
    EXPECT_EQ(Verify(cls, world), "(class: pkg/Test, field: f) Inconsistent access bits.");
}

TEST(Verifier, CutsItsMessageAtTheBufferAndTerminatesIt) {
    FakeWorld world;
    // The long class name comes early in the message, so the buffer is full before the reason is
    // reached.
    TestClass cls("pkg/" + std::string(2000, 'N'));
    Simple(cls, "()V", 0, 0, Code{});
    // Verify normally sets this. The test calls cvVerify itself to supply its own buffers, so it
    // must name the world before any callback runs.
    FakeWorld::current = &world;
    CvVerifierEnv env{&world.callbacks, &world};
    char message[kVerifierMessageBytes];
    // Filled with non-zero bytes, so strlen can stop at the right place only if the verifier wrote
    // the terminator.
    std::memset(message, 'x', sizeof message);
    EXPECT_FALSE(cvVerify(env, cls.View(world), message));
    EXPECT_EQ(std::strlen(message), kVerifierMessageBytes - 1);
    // Eight bytes hold the seven characters of "(class:" and the NUL.
    char tiny[8];
    EXPECT_FALSE(cvVerify(env, cls.View(world), tiny));
    EXPECT_STREQ(tiny, "(class:");
    EXPECT_EQ(world.held, 0);
}

// Hostile methods that a looser merge or receiver rule would accept, letting bytecode treat one
// kind of value as another or run a superclass's method on a foreign object.

TEST(Verifier, MergesAPrimitiveArrayWithADeeperObjectArrayToObject) {
    FakeWorld world;
    TestClass cls;
    // int[] and Object[][] once merged to Object[], whose aaload would read an int as a reference.
    Simple(cls, "([I[[Ljava/lang/Object;Z)V", 2, 3,
           PushingArgument0Or1().op(Iconst0).op(Aaload).op(Pop).op(Return));
    // Arrays of depth 1 and 2 meet at depth 1 at most, but an int[] has no object elements, so
    // what is left in common is plain Object. aaload refuses that, as it needs an array.
    EXPECT_TRUE(
        EndsWith(Verify(cls, world), "Expecting to find array of objects or arrays on stack"));
}

TEST(Verifier, MergesArraysOfEqualAndUnequalDepthSoundly) {
    FakeWorld world;
    TestClass cls;
    // String[][] with Object[] gives Object[]; aaload then yields an Object, stored as such.
    Simple(cls, "([[Ljava/lang/String;[Ljava/lang/Object;Z)Ljava/lang/Object;", 2, 3,
           PushingArgument0Or1().op(Iconst0).op(Aaload).op(Areturn));
    // The inner String[] of the first argument is itself an Object, so aaload is sound whichever
    // path was taken.
    EXPECT_EQ(Verify(cls, world), "");
}

TEST(Verifier, MergesTwoClassesToTheirNearestCommonSuperclass) {
    // After the merge, invokevirtual CALLEE.m on it.
    const struct {
        // The class that meets pkg/A at the merge.
        const char* second;
        // The class that owns the called method, and so the type that the merged receiver must
        // fit.
        const char* callee;
        const char* result;
    } cases[] = {
        {"pkg/B", "pkg/Base", ""},
        {"pkg/B", "pkg/A", "Incompatible object argument for function call"},
        {"pkg/Deeper", "pkg/Base", ""},
        {"pkg/Other", "pkg/Base", "Incompatible object argument for function call"},
        // An interface and a class meet at Object; an interface type accepts any object.
        {"pkg/Face", "pkg/Base", "Incompatible object argument for function call"},
    };
    for (auto [second, callee, result] : cases) {
        FakeWorld world;
        // A and B are siblings under Base and Deeper is one level below B, so A and Deeper lie at
        // different depths and still meet at Base. Other and Face share nothing but Object with A.
        world.Add("pkg/Base", "java/lang/Object");
        world.Add("pkg/A", "pkg/Base");
        world.Add("pkg/B", "pkg/Base");
        world.Add("pkg/Deeper", "pkg/B");
        world.Add("pkg/Other", "java/lang/Object");
        world.Add("pkg/Face", "java/lang/Object", true);
        TestClass cls;
        const int m = cls.MethodRef(callee, "m", "()V");
        // Builds "(Lpkg/A;Lpkg/B;Z)V", for example. The first argument is A throughout; the
        // boolean picks the path.
        Simple(cls, (std::string("(Lpkg/A;L") + second + ";Z)V").c_str(), 1, 3,
               PushingArgument0Or1().op(Invokevirtual).u16(m).op(Return));
        EXPECT_TRUE(SaysOnly(Verify(cls, world), result)) << second << " " << callee;
    }
}

TEST(Verifier, AnUninitialisedObjectMergesOnlyWithItself) {
    const struct {
        const char* what;
        bool otherPathNull;
    } cases[] = {{"two new instructions", false}, {"new and null", true}};
    // An uninitialised object is known by the `new` that made it. Two such instructions for one
    // class therefore give two different types, and null doesn't fit either.
    for (auto [what, otherPathNull] : cases) {
        FakeWorld world;
        world.Add("pkg/Thing", "java/lang/Object");
        TestClass cls;
        const int thing = cls.ClassRef("pkg/Thing");
        const int init = cls.MethodRef("pkg/Thing", "<init>", "()V");
        // 0 iload_0; 1 ifeq 10; 4 new; 7 goto 13 (or 11); 10 new | aconst_null; then <init>
        Code code;
        // ifeq at 1 goes to 10, where the other path begins. The first path makes its object at 4
        // and jumps from 7 over that path.
        code.op(Iload0).op(Ifeq).u16(9).op(New).u16(thing).op(Goto);
        // The jump's length follows from the size of the other path: aconst_null takes one byte,
        // so 7 + 4 = 11; `new` takes three, so 7 + 6 = 13.
        if (otherPathNull)
            code.u16(4).op(AconstNull);
        else
            code.u16(6).op(New).u16(thing);
        code.op(Invokespecial).u16(init).op(Return);
        Simple(cls, "(I)V", 1, 1, code);
        EXPECT_TRUE(EndsWith(Verify(cls, world), "Expecting to find unitialized object on stack"))
            << what;
    }
}

TEST(Verifier, AReturnAddressMergesOnlyWithItself) {
    FakeWorld world;
    TestClass cls;
    // 0 jsr 4; 3 return; 4 astore_1; 5 iload_0; 6 ifeq 11; 9 aconst_null; 10 astore_1; 11 ret 1
    Simple(cls, "(I)V", 1, 2,
           Code{}
               .op(Jsr)
               .u16(4)
               .op(Return)
               .op(Astore1)
               .op(Iload0)
               .op(Ifeq)
               .u16(5)
               .op(AconstNull)
               .op(Astore1)
               .op(Ret)
               .u8(1));
    // At 11 register 1 holds the return address on one path and null on the other. The merge
    // leaves nothing usable, so ret has no address to go by.
    EXPECT_TRUE(EndsWith(Verify(cls, world), "Register 1 contains wrong type"));
}

TEST(Verifier, InvokespecialNeedsAReceiverOfTheVerifiedClass) {
    const struct {
        const char* what;
        CvOp receiver;
        const char* result;
    } cases[] = {
        {"this", Aload0, ""},
        {"another Base", Aload1, "Incompatible object argument for function call"},
    };
    for (auto [what, receiver, result] : cases) {
        FakeWorld world;
        // The method is public (0x0001), so a refusal can't come from access rights.
        world.Add("pkg/Base", "java/lang/Object").members["m ()V"] = 0x0001;
        TestClass cls("pkg/Test", "pkg/Base");
        const int m = cls.MethodRef("pkg/Base", "m", "()V");
        // An instance method: register 0 is `this`, a pkg/Test, and register 1 a pkg/Base. Base is
        // the superclass of Test, so the second receiver would suit invokevirtual but not
        // invokespecial.
        cls.Method("call", "(Lpkg/Base;)V", 1, 2,
                   Code{}.op(receiver).op(Invokespecial).u16(m).op(Return));
        EXPECT_TRUE(SaysOnly(Verify(cls, world), result)) << what;
    }
}

TEST(Verifier, ProtectedCloneIsAllowedOnArraysOnly) {
    const struct {
        const char* descriptor;
        const char* result;
    } cases[] = {
        {"([I)V", ""},
        {"([[Ljava/lang/String;)V", ""},
        {"(Lpkg/Test;)V", ""},
        {"(Ljava/lang/Object;)V", "Bad access to protected data"},
    };
    for (auto [descriptor, result] : cases) {
        FakeWorld world;
        TestClass cls;
        // The fake world declares this method protected (0x0004) in java/lang/Object, which is in
        // another package than pkg/Test.
        const int clone = cls.MethodRef("java/lang/Object", "clone", "()Ljava/lang/Object;");
        Simple(cls, descriptor, 1, 1,
               Code{}.op(Aload0).op(Invokevirtual).u16(clone).op(Pop).op(Return));
        // Besides arrays, a receiver of the verified class itself passes. For a plain Object the
        // type fits, and the protected access is what is refused.
        EXPECT_TRUE(SaysOnly(Verify(cls, world), result)) << descriptor;
    }
}

TEST(Verifier, ProtectedMembersOfAnotherPackageAreReachedOnlyThroughThisClass) {
    const struct {
        const char* what;
        const char* base;
        CvOp receiver;
        bool method;
        const char* result;
    } cases[] = {
        {"a field on this", "other/Base", Aload0, false, ""},
        {"a field on another Base", "other/Base", Aload1, false, "Bad access to protected data"},
        {"a method on this", "other/Base", Aload0, true, ""},
        {"a method on another Base", "other/Base", Aload1, true, "Bad access to protected data"},
        {"a field of the same package", "pkg/Base", Aload1, false, ""},
    };
    for (auto [what, base, receiver, method, result] : cases) {
        FakeWorld world;
        // The base declares both members as protected (0x0004). Its name sets the package:
        // "other/Base" is foreign to pkg/Test, while "pkg/Base" shares its package, and there any
        // receiver will do.
        FakeClass& declaring = world.Add(base, "java/lang/Object");
        declaring.members["f I"] = 0x0004;
        declaring.members["m ()V"] = 0x0004;
        TestClass cls("pkg/Test", base);
        const std::string descriptor = std::string("(L") + base + ";)V";
        Code code;
        code.op(receiver);
        // Both forms use up the receiver and leave the stack empty, the field by an extra pop, so
        // the same return fits either.
        if (method)
            code.op(Invokevirtual).u16(cls.MethodRef(base, "m", "()V"));
        else
            code.op(Getfield).u16(cls.FieldRef(base, "f", "I")).op(Pop);
        // An instance method, so Aload0 gives `this`, whose class is pkg/Test, and Aload1 the
        // argument of type `base`.
        cls.Method("use", descriptor, 1, 2, code.op(Return));
        EXPECT_TRUE(SaysOnly(Verify(cls, world), result)) << what;
    }
}

TEST(Verifier, ReportsTheFailingMethodAndVerifiesFromTheLastMethodDown) {
    FakeWorld world;
    TestClass cls;
    Simple(cls, "()V", 0, 0, Code{});             // 0: refused
    Simple(cls, "()V", 0, 0, Code{}.op(Return));  // 1: verified first
    CvVerifierEnv env;
    EXPECT_NE(Verify(cls, world, &env), "");
    // The index is the method's place in the class. Method 1 was already accepted by then, so 0
    // must be the one at which verification stopped.
    EXPECT_EQ(env.methodIndex, 0);
    // The refusal came from the code itself and not from the making of a reference map, so this
    // stays at -1.
    EXPECT_EQ(env.refMapFailure, -1);
}

}  // namespace

namespace {

TEST(Verifier, RefusesTheClassNameAfterThe65535th) {
    // Calls that pass null for 200 classes each, every class of another name: 330 of them name
    // 66,000 classes through a pool far smaller than that.
    FakeWorld world;
    TestClass cls;
    // Below the 255 words that a call may pass, so that limit isn't met first.
    constexpr int kArguments = 200;
    // Each call takes 200 pushes and three bytes, so 165 calls make 33,495 bytes. All 330 in one
    // method would exceed the 65,535 bytes that code may have, hence the two methods.
    constexpr int kCallsEach = 165;
    int named = 0;
    for (int m = 0; m < 2; m++) {
        Code code;
        for (int call = 0; call < kCallsEach; call++) {
            std::string descriptor = "(";
            for (int i = 0; i < kArguments; i++) {
                // The counter runs on across both methods, so no name repeats: they go from pkg/C0
                // to pkg/C65999.
                descriptor += "Lpkg/C" + std::to_string(named++) + ";";
                // null fits any class type, so none of the named classes has to exist in the
                // world.
                code.op(AconstNull);
            }
            // A call costs one pool entry however many classes its descriptor names, so the pool
            // stays at 331 entries.
            code.op(Invokestatic).u16(cls.MethodRef("pkg/Test", "take", descriptor + ")V"));
        }
        Simple(cls, "()V", kArguments, 0, code.op(Return));
    }
    EXPECT_TRUE(
        EndsWith(Verify(cls, world), "Exceeded verifier's limit of 65535 referred classes"));
}

TEST(Verifier, BoundsTheStateThatHostileCodeMakesItKeep) {
    // Every store to the last of 65,535 locals gives its instruction a state of 65,535 words.
    FakeWorld world;
    TestClass cls;
    Code code;
    // A round is five bytes: the push, then wide, astore and a two-byte register. That gives
    // 13,000 stores, and at 65,535 words each their states would come to over 850 million words.
    while (code.here() < 65000)
        code.op(AconstNull).op(Wide).op(Astore).u16(65534);
    code.op(Return);
    // The code is 65,001 bytes long and register 65534 is the last of the 65,535, so both are
    // within limits and memory is what runs out.
    Simple(cls, "()V", 1, 65535, code);
    EXPECT_TRUE(EndsWith(Verify(cls, world), "Out Of Memory"));
}

}  // namespace
