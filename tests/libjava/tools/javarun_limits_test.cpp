// Programs that run into the virtual machine's limits under javarun: endless recursion is caught
// as a StackOverflowError, and endless loops still let other threads run. Two classes are written
// by hand, for what a compiler never writes: a method that claims the largest operand stack, and
// a handler that covers itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/libjava/kernel/vm/class_file_builder.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_device.h"

namespace {

using namespace classfile_test;

// The opcodes that the hand-written methods use.
enum : uint8_t {
    kAconstNull = 0x01,
    kAload0 = 0x2A,
    kAload1 = 0x2B,
    kAstore1 = 0x4C,
    kIfne = 0x9A,
    kReturn = 0xB1,
    kGetstatic = 0xB2,
    kInvokevirtual = 0xB6,
    kInvokespecial = 0xB7,
    kAthrow = 0xBF,
};
constexpr uint16_t kLargestMaxStack = 0xFFFF;
constexpr uint16_t kAnyException = 0;

uint8_t High(uint16_t index) {
    return static_cast<uint8_t>(index >> 8);
}
uint8_t Low(uint16_t index) {
    return static_cast<uint8_t>(index);
}

/// A public class that implements Runnable with a constructor that only calls Object's.
ClassFileBuilder RunnableClass(std::string_view name) {
    ClassFileBuilder b(name);
    b.interfaces.push_back(b.classRef("java/lang/Runnable"));
    const uint16_t superInit = b.methodRef("java/lang/Object", "<init>", "()V");
    b.method(kPublic, "<init>", "()V")
        .attributes.push_back(
            b.code(1, 1, {kAload0, kInvokespecial, High(superInit), Low(superInit), kReturn}));
    return b;
}

/// run() calls itself, each frame claiming the largest operand stack a class file can give.
ClassFileBuilder HugeFrames() {
    ClassFileBuilder b = RunnableClass("HugeFrames");
    const uint16_t run = b.methodRef("HugeFrames", "run", "()V");
    b.method(kPublic, "run", "()V")
        .attributes.push_back(
            b.code(kLargestMaxStack, 1, {kAload0, kInvokevirtual, High(run), Low(run), kReturn}));
    return b;
}

/// run() throws a NullPointerException into a handler that lies inside its own range and throws
/// the same exception again, until Loops.stopped is set.
ClassFileBuilder SelfHandler() {
    ClassFileBuilder b = RunnableClass("SelfHandler");
    const uint16_t stopped = b.fieldRef("Loops", "stopped", "Z");
    constexpr uint16_t kHandler = 2, kEnd = 11;
    const ByteVector code = {
        kAconstNull,  kAthrow,  // 0
        kAstore1,               // 2: the handler
        kGetstatic,   High(stopped),
        Low(stopped),  // 3
        kIfne,        0,
        kEnd - 6,               // 6
        kAload1,      kAthrow,  // 9
        kReturn,                // 11
    };
    b.method(kPublic, "run", "()V")
        .attributes.push_back(b.code(2, 2, code, {{0, kEnd, kHandler, kAnyException}}));
    return b;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs `program` from the compiled programs with the hand-written classes beside them, and
/// gives its output without the start line and with "\n" line ends.
ProgramRun RunWithHandWrittenClasses(const std::string& program, const std::string& environment) {
    TempDevice folder;
    const ByteVector huge = HugeFrames().build();
    const ByteVector self = SelfHandler().build();
    folder.Write("HugeFrames.class", std::string(huge.begin(), huge.end()));
    folder.Write("SelfHandler.class", std::string(self.begin(), self.end()));
    // A loop that never gives up the processor would hang the test: it is stopped after a while.
    // A small stack keeps a collection at every allocation of a deep recursion quick.
    ProgramRun run =
        RunProgram(environment + "timeout 120 " PROGRAM_DIR "/javarun --stack 4000 -cp " +
                       folder.root.string() + " -cp " PROGRAM_CLASS_DIR " " + program,
                   Stream::Output);
    const std::string start = "cvlib_init\n";
    std::string lines;
    for (char c : run.text.substr(run.text.rfind(start, 0) == 0 ? start.size() : 0))
        if (c != '\r')
            lines += c;
    run.text = lines;
    return run;
}

TEST(JavarunLimits, CatchesEndlessRecursionAndLetsOtherThreadsRunBesideEndlessLoops) {
    const char* programs[] = {"Recursion", "Loops"};
    const char* environments[] = {"", "BRIMLARK_JAVA_COLLECT_ALWAYS=1 "};
    for (const char* program : programs) {
        for (const char* environment : environments) {
            const ProgramRun run = RunWithHandWrittenClasses(program, environment);
            EXPECT_EQ(run.status, 0) << program << " " << environment;
            EXPECT_EQ(run.text,
                      ReadFile(std::string(PROGRAM_SOURCE_DIR "/") + program + ".expected"))
                << program << " " << environment;
        }
    }
}

}  // namespace
