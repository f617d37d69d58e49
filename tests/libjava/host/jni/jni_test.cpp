// The JNI function table from inside a running virtual machine: C++ natives of small Java classes
// call back into Java, raise and catch exceptions, overflow local frames, keep references across
// collections, copy strings and arrays, register natives and hold monitors across green threads.

#include <gtest/gtest.h>

#include <cstdlib>

#include "libjava/kernel/vm/heap/heap.h"
#include "tests/libjava/host/jni/jni_natives.h"

namespace {

// What JniCases prints when every JNI function answers as it should.
constexpr const char* kExpected =
    "third unbound\n"
    "global kept\n"
    "local across a collection 41\n"
    "Lazy initialised\n"
    "byte -128 char 65535\n"
    "raise 0 java.lang.IllegalArgumentException bad\n"
    "raise 1 java.lang.IllegalStateException given (the same object)\n"
    "raise 2 java.lang.NoClassDefFoundError null\n"
    "raise 3 returned\n"
    "raise 4 java.lang.VirtualMachineError null\n"
    "many 1234567\n"
    "instance seven\n"
    "new string 4 true\n"
    "ints 10 2 30 40\n"
    "filled 3 xxx\n"
    "monitor order ABCD\n"
    "library JNI natives called\n"
    "first unregistered\n"
    "done\n";

TEST(Jni, NativesDriveEveryGroupOfFunctionsFromJava) {
    EXPECT_EQ(RunJniCases(), kExpected);
}

TEST(Jni, ReferencesFollowTheirObjectsWhenEveryAllocationCollects) {
    setenv(kCollectEveryAllocationVariable, "1", 1);
    const std::string output = RunJniCases();
    unsetenv(kCollectEveryAllocationVariable);
    EXPECT_EQ(output, kExpected);
}

}  // namespace
