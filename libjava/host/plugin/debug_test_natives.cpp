// The natives of the class library's debugging class, jp/co/ombrel/dbg/Test: plain answers, and
// calls back into the class that called them, both after the native has returned and from inside
// it, so that a developer can watch the native interface's two ways of calling Java.

#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kFirstArgument = 0;
constexpr uint32_t kSecondArgument = 1;
constexpr int32_t kTimesTen = 10;

constexpr const char* kCalleeA = "test_invoke_A";
constexpr const char* kCalleeADescriptor = "(II)I";
constexpr const char* kCalleeB = "test_invoke_B";
constexpr const char* kCalleeBDescriptor = "()V";
constexpr uint32_t kCalleeAWords = 2;
constexpr uint32_t kCalleeBWords = 0;
constexpr const char* kCalleeBAnswer = "cvntest (XXXX)";

/// Two ints kept below the call's arguments, and the two arguments.
constexpr uint32_t kAfterReturnSlots = 4;
/// One int kept below the call's arguments, and the two arguments.
constexpr uint32_t kInsideSlots = 3;
constexpr uint32_t kStringSlots = 1;

/// The class of the Java method that called the running native.
CvClass* CallingClass(CvNativeEnv& env) {
    const CvFrame* native = env.thread->currentFrame;
    const CvFrame* caller = native ? native->common.caller : nullptr;
    return caller ? caller->common.method->declaringClass.get() : nullptr;
}

/// The calling class's own method of that name and descriptor; none when it declares none.
CvMethod* CalleeOf(CvNativeEnv& env, const char* name, const char* descriptor) {
    CvClass* cls = CallingClass(env);
    return cls ? cvFindMethod(*cls, name, descriptor) : nullptr;
}

// After test_invoke_A has returned: its int, still the thread's result, is the native's answer.
CV_NATIVE(DropKeptSlots) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    (void)cvNativePop(env);
    (void)cvNativePop(env);
    return Code::Returned;
}

}  // namespace

CV_NATIVE(Java_jp_co_ombrel_dbg_Test_test1) {
    return Code::Returned;
}

CV_NATIVE(Java_jp_co_ombrel_dbg_Test_test2) {
    const auto value = static_cast<int64_t>(cvNativeIntArg(env, kFirstArgument)) * kTimesTen;
    // Java's int multiplication wraps.
    return cvNativeReturnInt(env, static_cast<int32_t>(static_cast<uint32_t>(value)));
}

CV_NATIVE(Java_jp_co_ombrel_dbg_Test_test3) {
    return cvNativeReturnRef(env, {});
}

CV_NATIVE(Java_jp_co_ombrel_dbg_Test_test_1invoke_1A0) {
    const int32_t a = cvNativeIntArg(env, kFirstArgument);
    const int32_t b = cvNativeIntArg(env, kSecondArgument);
    CvMethod* callee = CalleeOf(env, kCalleeA, kCalleeADescriptor);
    if (!callee)
        return cvNativeThrow(env, CvVmException::NoSuchMethodError);
    if (cvNativeReserveSlots(env, kAfterReturnSlots) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    const auto wrap = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); };
    cvNativePushInt(env, wrap(int64_t{a} + 1));
    cvNativePushInt(env, wrap(int64_t{b} + 1));
    cvNativePushInt(env, wrap(int64_t{a} + b));
    cvNativePushInt(env, wrap(int64_t{a} - b));
    return cvNativeCallJavaThen(env, DropKeptSlots, 0, callee, kCalleeAWords);
}

CV_NATIVE(Java_jp_co_ombrel_dbg_Test_test_1invoke_1A1) {
    const int32_t a = cvNativeIntArg(env, kFirstArgument);
    const int32_t b = cvNativeIntArg(env, kSecondArgument);
    CvMethod* callee = CalleeOf(env, kCalleeA, kCalleeADescriptor);
    if (!callee)
        return cvNativeThrow(env, CvVmException::NoSuchMethodError);
    if (cvNativeReserveSlots(env, kInsideSlots) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    const auto wrap = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); };
    cvNativePushInt(env, wrap(int64_t{a} * b));
    cvNativePushInt(env, wrap(int64_t{a} + 1));
    cvNativePushInt(env, wrap(int64_t{b} + 1));
    if (cvNativeCallJava(env, callee, kCalleeAWords) != Code::Returned)
        return Code::ExceptionPending;
    const auto answer = static_cast<int32_t>(env.result[0]);
    (void)cvNativePop(env);
    return cvNativeReturnInt(env, wrap(int64_t{answer} + 1));
}

CV_NATIVE(Java_jp_co_ombrel_dbg_Test_test_1invoke_1B1) {
    CvMethod* callee = CalleeOf(env, kCalleeB, kCalleeBDescriptor);
    if (!callee)
        return cvNativeThrow(env, CvVmException::NoSuchMethodError);
    CvRef<CvObject> text = cvNativeNewStringUTF(env, kCalleeBAnswer);
    if (!text)
        return Code::ExceptionPending;
    if (cvNativeReserveSlots(env, kStringSlots) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, text);
    if (cvNativeCallJava(env, callee, kCalleeBWords) != Code::Returned)
        return Code::ExceptionPending;
    return cvNativeReturnRef(env, CvRef<CvObject>{cvNativePop(env)});
}
