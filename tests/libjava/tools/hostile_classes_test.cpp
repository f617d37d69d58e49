// Class files that no compiler writes, run under javarun: each gives the Java error that the
// virtual machine owes it, every time it is run, and leaves the process sound.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libjava/kernel/vm/opcodes.h"
#include "tests/libjava/kernel/vm/class_file_builder.h"
#include "tests/support/program_run.h"

namespace {

using namespace classfile_test;

constexpr uint8_t Op(CvOp op) {
    return static_cast<uint8_t>(op);
}
constexpr uint8_t High(int32_t value) {
    return static_cast<uint8_t>(value >> 8);
}
constexpr uint8_t Low(int32_t value) {
    return static_cast<uint8_t>(value);
}

/// A public Runnable named `name` whose run() is `code`, with the stack and locals given.
/// `extend` adds what the code refers to before the method is written.
template <typename Extend>
ClassFileBuilder RunnableClass(std::string_view name, Extend&& extend) {
    ClassFileBuilder b(name);
    b.interfaces.push_back(b.classRef("java/lang/Runnable"));
    const uint16_t superInit = b.methodRef("java/lang/Object", "<init>", "()V");
    b.method(kPublic, "<init>", "()V")
        .attributes.push_back(b.code(1, 1,
                                     {Op(CvOp::Aload0), Op(CvOp::Invokespecial), High(superInit),
                                      Low(superInit), Op(CvOp::Return)}));
    extend(b);
    return b;
}

struct HostileClass {
    const char* name;
    ClassFileBuilder file;
    const char* ending;  ///< what each run of it ends with
};

std::vector<HostileClass> HostileClasses() {
    std::vector<HostileClass> classes;

    // invokeinterface on an array: the verifier takes any reference for an interface.
    classes.push_back(
        {"ArrayReceiver",
         RunnableClass(
             "ArrayReceiver",
             [](ClassFileBuilder& b) {
                 const uint16_t object = b.classRef("java/lang/Object");
                 const uint16_t run =
                     b.methodRef("java/lang/Runnable", "run", "()V", kTagInterfaceMethodref);
                 b.method(kPublic, "run", "()V")
                     .attributes.push_back(b.code(
                         1, 1,
                         {Op(CvOp::Iconst0), Op(CvOp::Anewarray), High(object), Low(object),
                          Op(CvOp::Invokeinterface), High(run), Low(run), 1, 0, Op(CvOp::Return)}));
             }),
         "java.lang.IncompatibleClassChangeError"});

    // Frames of the largest operand stack, or the most locals, that a method may declare, each
    // calling itself: the first that does not fit is refused before anything is written.
    const struct {
        const char* name;
        uint16_t maxStack, maxLocals;
    } frames[] = {{"HugeStack", 0xFFFF, 1}, {"HugeLocals", 1, 0xFFFF}};
    for (auto [name, maxStack, maxLocals] : frames) {
        classes.push_back(
            {name,
             RunnableClass(
                 name,
                 [&](ClassFileBuilder& b) {
                     const uint16_t self = b.methodRef(name, "deeper", "()V");
                     const ByteVector call = {Op(CvOp::Invokestatic), High(self), Low(self),
                                              Op(CvOp::Return)};
                     b.method(kStatic, "deeper", "()V")
                         .attributes.push_back(b.code(maxStack, maxLocals, call));
                     b.method(kPublic, "run", "()V").attributes.push_back(b.code(0, 1, call));
                 }),
             "java.lang.StackOverflowError"});
    }

    // The most negative long divided by -1 is itself, remainder 0, not a trap of the processor.
    classes.push_back({"LongDivision",
                       RunnableClass("LongDivision",
                                     [](ClassFileBuilder& b) {
                                         const uint16_t min = b.longValue(INT64_MIN);
                                         const uint16_t minusOne = b.longValue(-1);
                                         // 11 and 23: ifne to 27, which throws; 26: return
                                         b.method(kPublic, "run", "()V")
                                             .attributes.push_back(b.code(4, 1,
                                                                          {Op(CvOp::Ldc2W),
                                                                           High(min),
                                                                           Low(min),
                                                                           Op(CvOp::Ldc2W),
                                                                           High(minusOne),
                                                                           Low(minusOne),
                                                                           Op(CvOp::Ldiv),
                                                                           Op(CvOp::Ldc2W),
                                                                           High(min),
                                                                           Low(min),
                                                                           Op(CvOp::Lcmp),
                                                                           Op(CvOp::Ifne),
                                                                           0,
                                                                           16,
                                                                           Op(CvOp::Ldc2W),
                                                                           High(min),
                                                                           Low(min),
                                                                           Op(CvOp::Ldc2W),
                                                                           High(minusOne),
                                                                           Low(minusOne),
                                                                           Op(CvOp::Lrem),
                                                                           Op(CvOp::Lconst0),
                                                                           Op(CvOp::Lcmp),
                                                                           Op(CvOp::Ifne),
                                                                           0,
                                                                           4,
                                                                           Op(CvOp::Return),
                                                                           Op(CvOp::AconstNull),
                                                                           Op(CvOp::Athrow)}));
                                     }),
                       "returned"});

    // A subroutine left by a jump back, a hundred thousand times, before the method returns.
    classes.push_back(
        {"SubroutineLeftByJump",
         RunnableClass("SubroutineLeftByJump",
                       [](ClassFileBuilder& b) {
                           const uint16_t count = b.integer(100000);
                           // 0: ldc; 2: istore_1; 3: iinc 1 -1; 6: iload_1; 7: ifle 18; 10: jsr 14;
                           // 13: return; 14: astore_2; 15: goto 3; 18: return
                           b.method(kPublic, "run", "()V")
                               .attributes.push_back(b.code(
                                   1, 3,
                                   {Op(CvOp::Ldc), Low(count), Op(CvOp::Istore1), Op(CvOp::Iinc), 1,
                                    0xFF, Op(CvOp::Iload1), Op(CvOp::Ifle), 0, 11, Op(CvOp::Jsr), 0,
                                    4, Op(CvOp::Return), Op(CvOp::Astore2), Op(CvOp::Goto),
                                    High(-12), Low(-12), Op(CvOp::Return)}));
                       }),
         "returned"});

    // A try/catch inside a finally block compiled as a subroutine: the handler runs at the
    // subroutine's depth, so its ret finds the record of the jsr.
    classes.push_back(
        {"CatchInFinally",
         RunnableClass("CatchInFinally",
                       [](ClassFileBuilder& b) {
                           // 0: jsr 4; 3: return; 4: astore_1; 5: aconst_null; 6: athrow; 7: pop;
                           // 8: ret 1
                           b.method(kPublic, "run", "()V")
                               .attributes.push_back(
                                   b.code(1, 2,
                                          {Op(CvOp::Jsr), 0, 4, Op(CvOp::Return), Op(CvOp::Astore1),
                                           Op(CvOp::AconstNull), Op(CvOp::Athrow), Op(CvOp::Pop),
                                           Op(CvOp::Ret), 1},
                                          {{5, 7, 7, 0}}));
                       }),
         "returned"});

    // invokespecial of SuperBase.who from below SuperMiddle, which overrides it: without the
    // super flag the named method runs, with it the nearest superclass's.
    const struct {
        const char* name;
        uint16_t access;
        const char* ending;
    } superCalls[] = {
        {"NamedSuper", kPublic, "java.lang.IllegalStateException"},
        {"NearestSuper", kPublic | kSuper, "java.lang.UnsupportedOperationException"},
    };
    for (auto [name, access, ending] : superCalls) {
        ClassFileBuilder b(name, "SuperMiddle");
        b.access = access;
        b.interfaces.push_back(b.classRef("java/lang/Runnable"));
        const uint16_t superInit = b.methodRef("SuperMiddle", "<init>", "()V");
        const uint16_t who = b.methodRef("SuperBase", "who", "()V");
        b.method(kPublic, "<init>", "()V")
            .attributes.push_back(b.code(1, 1,
                                         {Op(CvOp::Aload0), Op(CvOp::Invokespecial),
                                          High(superInit), Low(superInit), Op(CvOp::Return)}));
        b.method(kPublic, "run", "()V")
            .attributes.push_back(b.code(1, 1,
                                         {Op(CvOp::Aload0), Op(CvOp::Invokespecial), High(who),
                                          Low(who), Op(CvOp::Return)}));
        classes.push_back({name, b, ending});
    }

    // Endless loops whose only way back is a taken ifgt, or a handler that covers its own throw.
    classes.push_back({"EndlessIfgt",
                       RunnableClass("EndlessIfgt",
                                     [](ClassFileBuilder& b) {
                                         b.method(kPublic, "run", "()V")
                                             .attributes.push_back(
                                                 b.code(1, 1,
                                                        {Op(CvOp::Iconst1), Op(CvOp::Ifgt),
                                                         High(-1), Low(-1), Op(CvOp::Return)}));
                                     }),
                       "java.lang.ThreadDeath"});
    classes.push_back({"EndlessHandler",
                       RunnableClass("EndlessHandler",
                                     [](ClassFileBuilder& b) {
                                         const uint16_t caught =
                                             b.classRef("java/lang/NullPointerException");
                                         b.method(kPublic, "run", "()V")
                                             .attributes.push_back(b.code(
                                                 1, 1, {Op(CvOp::AconstNull), Op(CvOp::Athrow)},
                                                 {{1, 2, 1, caught}}));
                                     }),
                       "java.lang.ThreadDeath"});
    return classes;
}

// Written by ecj, among the test programs: what Java source can do that is just as hostile.
const struct {
    const char* name;
    const char* ending;
} kCompiledClasses[] = {
    {"NativeRecursion", "java.lang.StackOverflowError"},
    {"HandlerLocals", "returned"},
};

TEST(HostileClasses, EachGivesItsJavaErrorEveryTimeItRunsAlsoCollectingAtEveryAllocation) {
    char folderTemplate[] = "/tmp/hostile-classes-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::filesystem::path folder = folderTemplate;
    std::string names;
    std::string expected;
    auto expect = [&](const char* name, const char* ending) {
        names += std::string(" ") + name;
        expected += std::string(name) + ": " + ending + ", again: " + ending + "\r\n";
    };
    for (const HostileClass& hostile : HostileClasses()) {
        const ByteVector bytes = hostile.file.build();
        std::ofstream(folder / (std::string(hostile.name) + ".class"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        expect(hostile.name, hostile.ending);
    }
    for (auto [name, ending] : kCompiledClasses)
        expect(name, ending);
    const char* collections[] = {"", "BRIMLARK_JAVA_COLLECT_ALWAYS=1 "};
    for (const char* collection : collections) {
        const ProgramRun run =
            RunProgram(collection + std::string(PROGRAM_DIR "/javarun -cp ") + folder.string() +
                           " -cp " PROGRAM_CLASS_DIR " Hostile" + names,
                       Stream::Output);
        EXPECT_EQ(run.status, 0) << collection;
        EXPECT_EQ(run.text, "cvlib_init\n" + expected) << collection;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
