// Natives that call Java, run by the interpreter, and natives that Java calls: results, nesting on
// the machine stack, exceptions in both directions and the end of the machine stack.

#include <cstring>
#include <string_view>

#include "libjava/kernel/vm/natives/native_table.h"
#include "tests/libjava/kernel/vm/natives/native_fixture.h"

// This test program links no natives of the class library, so it lends two entries of the table
// of natives to natives of its own; Java reaches them as it reaches any native of the image.
CV_NATIVE(Java_sun_io_FDInputStream_available);
CV_NATIVE(Java_sun_io_FDInputStream_skip);

namespace {

using Code = CvNativeRequestCode;

struct Journal {
    uint8_t* outerStackPointer;
    uint8_t* innerStackPointer;
    Code callAnswer;
    int depth;
    int deepest;
} gJournal;

// Java calls this one through the table: argument times 10, or StackOverflowError for 13.
CvNativeRequestCode TimesTen(CvNativeEnv& env, CvRef<CvObject>) {
    gJournal.innerStackPointer = cvCurrentStackPointer();
    int32_t value = cvNativeIntArg(env, 0);
    if (value == 13) {
        cvRaise(*env.thread, CvVmException::StackOverflowError);
        return Code::ExceptionPending;
    }
    *env.resultTag = CvSlotTag::Int;
    env.result[0] = static_cast<uint32_t>(value * 10);
    return Code::Returned;
}

CvMethod* gJava;  // what the natives below call

// Calls gJava with its own argument and answers the result plus 100.
CvNativeRequestCode CallJavaPlus100(CvNativeEnv& env, CvRef<CvObject>) {
    gJournal.outerStackPointer = cvCurrentStackPointer();
    if (cvNativeReserveSlots(env, 1) < 0)
        return Code::ExceptionPending;
    cvNativePushInt(env, cvNativeIntArg(env, 0));
    gJournal.callAnswer = cvNativeCallJava(env, gJava, 1);
    if (gJournal.callAnswer != Code::Returned)
        return Code::ExceptionPending;
    *env.resultTag = CvSlotTag::Int;
    env.result[0] += 100;
    return Code::Returned;
}

// Calls gJava, which calls this native again, with a large machine frame of its own.
CvNativeRequestCode Recurse(CvNativeEnv& env, CvRef<CvObject>) {
    volatile uint8_t frame[64 << 10];
    frame[0] = 1;
    gJournal.depth++;
    gJournal.deepest = std::max(gJournal.deepest, gJournal.depth);
    if (cvNativeReserveSlots(env, 1) < 0)
        return Code::ExceptionPending;
    cvNativePushInt(env, frame[0]);
    Code answer = cvNativeCallJava(env, gJava, 1);
    gJournal.depth--;
    return answer;
}

}  // namespace

CV_NATIVE(Java_sun_io_FDInputStream_available) {
    return TimesTen(env, receiver);
}
CV_NATIVE(Java_sun_io_FDInputStream_skip) {
    return Recurse(env, receiver);
}

namespace {

class NativeCallTest : public NativeTest {
protected:
    /// A static native `(I)I` of the table, by its function's name.
    CvMethod* TableNative(std::string_view name) {
        CvMethod* method = NativeMethod("(I)I", 1);
        std::span<const CvNativeEntry> table = cvNativeTable();
        for (uint32_t i = 1; i < table.size(); i++)
            if (table[i].name == name)
                method->code = i;
        EXPECT_NE(method->code, 0u) << name;
        MakeInitialised(method->declaringClass.get());
        return method;
    }

    /// `static int j(int x)`: returns target(x) + 1, or -1 when it throws and `catches`.
    CvMethod* JavaCalling(CvMethod* target, bool catches) {
        const uint16_t entry = MethodEntry(owner_, target);
        auto* method = NewMethod(owner_, "(I)I", kStatic,
                                 {Op(CvOp::Iload0), Op(CvOp::Invokestatic), High(entry), Low(entry),
                                  Op(CvOp::Iconst1), Op(CvOp::Iadd), Op(CvOp::Ireturn),
                                  // The handler, at 7.
                                  Op(CvOp::Pop), Op(CvOp::IconstM1), Op(CvOp::Ireturn)});
        if (catches) {
            auto* handler = cvArenaNew<CvHandler>();
            *handler = {.startPc = 1, .endPc = 4, .handlerPc = 7, .catchType = 0};
            method->handlers = cvRefOf(handler);
            method->handlerCount = 1;
        }
        return method;
    }

    void SetUp() override {
        NativeTest::SetUp();
        gJournal = {};
    }
};

TEST_F(NativeCallTest, ANativeCallsJavaThatCallsANestedNative) {
    gJava = JavaCalling(TableNative("Java_sun_io_FDInputStream_available"), false);
    PushNative(NativeMethod("(I)I", 1), CallJavaPlus100, {{4, CvSlotTag::Int}});
    ASSERT_EQ(RunFrames(), CV_RUN_LAST_RETURN);
    EXPECT_EQ(gJournal.callAnswer, Code::Returned);
    EXPECT_EQ(thread_->resultTag, CvSlotTag::Int);
    EXPECT_EQ(ResultInt(), 141);
    // The nested native runs below the one that waits for Java.
    EXPECT_LT(gJournal.innerStackPointer, gJournal.outerStackPointer - 128);
    EXPECT_GT(gJournal.innerStackPointer, thread_->machineStackBase);
}

TEST_F(NativeCallTest, AnExceptionOfANestedNativeIsCaughtByTheJavaThatCalledIt) {
    gJava = JavaCalling(TableNative("Java_sun_io_FDInputStream_available"), true);
    PushNative(NativeMethod("(I)I", 1), CallJavaPlus100, {{13, CvSlotTag::Int}});
    ASSERT_EQ(RunFrames(), CV_RUN_LAST_RETURN);
    EXPECT_EQ(ResultInt(), 99);
    EXPECT_EQ(thread_->pendingExceptionClass.offset, 0u);
}

TEST_F(NativeCallTest, AnExceptionThatEscapesJavaResumesTheNativeThatCalledIt) {
    gJava = JavaCalling(TableNative("Java_sun_io_FDInputStream_available"), false);
    PushNative(NativeMethod("(I)I", 1), CallJavaPlus100, {{13, CvSlotTag::Int}});
    // Nothing catches it: the thread ends, the exception made and still pending.
    EXPECT_EQ(RunFrames(), CV_RUN_IDLE);
    EXPECT_EQ(gJournal.callAnswer, Code::ExceptionPending);
    CvObject* exception = thread_->pendingException.get();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->classOrElement.word,
              cvRefOf(cvVmExceptionClass(CvVmException::StackOverflowError)).offset);
}

TEST_F(NativeCallTest, RecursionThroughANativeThatCallsBackEndsInStackOverflowError) {
    CvMethod* native = TableNative("Java_sun_io_FDInputStream_skip");
    gJava = JavaCalling(native, true);
    PushNative(native, Recurse, {{1, CvSlotTag::Int}});
    ASSERT_EQ(RunFrames(), CV_RUN_LAST_RETURN);
    // Each level takes 64 KiB of the 1 MiB machine stack, and the last 256 KiB are never used.
    EXPECT_GE(gJournal.deepest, 8);
    EXPECT_LE(gJournal.deepest, 12);
    EXPECT_EQ(gJournal.depth, 0);
    // The innermost Java frame caught the error and answered -1, and every level returned.
    EXPECT_EQ(thread_->pendingExceptionClass.offset, 0u);
}

}  // namespace
