// Natives run on their thread's machine stack: their results, arguments, slots, services,
// exceptions and the limits of both stacks.

#include <cstring>
#include <string_view>

#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/natives/vm_context.h"
#include "tests/libjava/kernel/vm/natives/native_fixture.h"

namespace {

using Code = CvNativeRequestCode;

// What the natives of a test saw, for the test to check afterwards.
struct Seen {
    // ReadArguments fills this and the next two fields, and its test reads them once the run has
    // returned.
    int32_t intArgument;
    int64_t longArgument;
    CvRef<CvObject> receiver;
    uint8_t* stackPointer;
    // Holds exactly the capacity that GrowSlots ends with: 4 slots in use and 20 more reserved.
    CvSlotTag tags[24];
    Code callAnswer;
    uint16_t slotsAfterCall;
} gSeen;

// Writes the tag and both result words, so a one-word result also sets the high word to 0. Words
// go low first: the long 0x0123456789ABCDEF is stored as 0x89ABCDEF, then 0x01234567.
void Store(CvNativeEnv& env, CvSlotTag tag, uint32_t low, uint32_t high = 0) {
    *env.resultTag = tag;
    env.result[0] = low;
    env.result[1] = high;
}

CV_NATIVE(ReturnInt) {
    Store(env, CvSlotTag::Int, 42);
    return Code::Returned;
}
CV_NATIVE(ReturnLong) {
    Store(env, CvSlotTag::Long, 0x89ABCDEF, 0x01234567);
    return Code::Returned;
}
CV_NATIVE(ReturnFloat) {
    // 0x3FC00000 is the IEEE 754 pattern of 1.5f.
    Store(env, CvSlotTag::Float, 0x3FC00000);
    return Code::Returned;
}
CV_NATIVE(ReturnDouble) {
    // 1.5 as a double is 0x3FF8000000000000, so its low word is 0 and the high word carries all
    // the set bits.
    Store(env, CvSlotTag::Double, 0, 0x3FF80000);
    return Code::Returned;
}
CV_NATIVE(ReturnNothing) {
    return Code::Returned;
}

TEST_F(NativeTest, ANativeReturnsAValueOfEveryTagAndAVoidNativeNone) {
    const struct {
        const char* descriptor;
        CvNativeFunction function;
        CvSlotTag tag;
        uint32_t low, high;
    } cases[] = {
        {"()I", ReturnInt, CvSlotTag::Int, 42, 0},
        {"()J", ReturnLong, CvSlotTag::Long, 0x89ABCDEF, 0x01234567},
        {"()F", ReturnFloat, CvSlotTag::Float, 0x3FC00000, 0},
        {"()D", ReturnDouble, CvSlotTag::Double, 0, 0x3FF80000},
        {"()V", ReturnNothing, CvSlotTag::None, 0, 0},
    };
    for (const auto& row : cases) {
        // A tag left by an earlier call must not reach the caller of a void native.
        thread_->resultTag = CvSlotTag::Int;
        // Zeroed so that words left by the row before cannot pass for this row's result. The void
        // row relies on it, as ReturnNothing writes no words and 0, 0 is expected.
        thread_->result[0] = thread_->result[1] = 0;
        PushNative(NativeMethod(row.descriptor, 0), row.function);
        EXPECT_EQ(cvInvokeNative(*thread_), CV_RUN_LAST_RETURN) << row.descriptor;
        EXPECT_EQ(thread_->resultTag, row.tag) << row.descriptor;
        EXPECT_EQ(thread_->result[0], row.low) << row.descriptor;
        EXPECT_EQ(thread_->result[1], row.high) << row.descriptor;
        ClearFrames();
    }
}

CV_NATIVE(ReadArguments) {
    gSeen.receiver = receiver;
    // The receiver takes index 0, so the int is at 1 and the long at 2, where it covers slots 2
    // and 3.
    gSeen.intArgument = cvNativeIntArg(env, 1);
    gSeen.longArgument = cvNativeLongArg(env, 2);
    return Code::Returned;
}

TEST_F(NativeTest, AnInstanceNativeGetsItsReceiverAndReadsItsArguments) {
    // Four argument words: one for the receiver, one for the int and two for the long. They must
    // match the four slots pushed below.
    CvMethod* method = NativeMethod("(IJ)V", 4, false);
    // A long's first word is its high word.
    PushNative(method, ReadArguments,
               {{0x10000, CvSlotTag::Reference},
                {static_cast<uint32_t>(-7), CvSlotTag::Int},
                {0x01234567, CvSlotTag::WideFirst},
                {0x89ABCDEF, CvSlotTag::Long}});
    ASSERT_EQ(cvInvokeNative(*thread_), CV_RUN_LAST_RETURN);
    EXPECT_EQ(gSeen.receiver.offset, 0x10000u);
    EXPECT_EQ(gSeen.intArgument, -7);
    EXPECT_EQ(gSeen.longArgument, 0x0123456789ABCDEF);
}

CV_NATIVE(RaiseStackOverflow) {
    cvRaise(*env.thread, CvVmException::StackOverflowError);
    // A result stored by a native that then fails must not reach the caller: the test expects the
    // tag to be None although Int is written here.
    Store(env, CvSlotTag::Int, 1);
    return Code::ExceptionPending;
}
// Reports an exception without raising one, so the invoker has to supply the VirtualMachineError
// that the test expects.
CV_NATIVE(FailWithoutException) {
    return Code::ExceptionPending;
}
CV_NATIVE(Abort) {
    cvNativeAbort();
}
CV_NATIVE(PostUnknownService) {
    // The test leaves the code in the thread's result word before the run, which lets one native
    // serve three rows. Although Returned follows, the expected outcome is an exception.
    cvPostRequest(env, static_cast<Code>(env.thread->result[0]));
    return Code::Returned;
}

TEST_F(NativeTest, ANativeThatFailsLeavesItsExceptionOrAVirtualMachineErrorPending) {
    const struct {
        const char* name;
        CvNativeFunction function;
        // Read by PostUnknownService alone; the other rows pass 0.
        uint32_t postedCode;
        CvVmException expected;
    } cases[] = {
        {"raises", RaiseStackOverflow, 0, CvVmException::StackOverflowError},
        {"raises nothing", FailWithoutException, 0, CvVmException::VirtualMachineError},
        {"aborts", Abort, 0, CvVmException::VirtualMachineError},
        {"asks for service 11", PostUnknownService, 11, CvVmException::VirtualMachineError},
        {"asks for service 40", PostUnknownService, 40, CvVmException::VirtualMachineError},
        {"reposts a finished service", PostUnknownService, static_cast<uint32_t>(Code::ServiceDone),
         CvVmException::VirtualMachineError},
    };
    for (const auto& row : cases) {
        // Cleared for each row because five rows in a row expect the same class, and an exception
        // left by one would hide that the next raised none.
        thread_->pendingExceptionClass = {};
        thread_->result[0] = row.postedCode;
        PushNative(NativeMethod("()I", 0), row.function);
        EXPECT_EQ(cvInvokeNative(*thread_), CV_RUN_EXCEPTION) << row.name;
        EXPECT_EQ(thread_->pendingExceptionClass.get(), cvVmExceptionClass(row.expected))
            << row.name;
        EXPECT_EQ(thread_->resultTag, CvSlotTag::None) << row.name;
        ClearFrames();
    }
}

CV_NATIVE(GrowSlots) {
    if (cvNativeReserveSlots(env, 3) != 0)
        return Code::ExceptionPending;
    cvNativePushRef(env, {0x10000});
    cvNativePushFloat(env, 0x3F800000);
    cvNativePushLong(env, 1, 2);
    // The answer is the number of slots already in use: one for the reference, one for the float
    // and two for the long make 4. A refusal would be negative.
    if (cvNativeReserveSlots(env, 20) != 4)
        return Code::ExceptionPending;
    // Copied while the native runs, for the test to check after it has returned.
    std::memcpy(gSeen.tags, env.slotTags, sizeof gSeen.tags);
    Store(env, CvSlotTag::Int, env.slotCapacity);
    return Code::Returned;
}

TEST_F(NativeTest, GrowingTheSlotStackInOneStepKeepsTheTagsOfEverySlot) {
    PushNative(NativeMethod("()I", 0), GrowSlots);
    ASSERT_EQ(cvInvokeNative(*thread_), CV_RUN_LAST_RETURN);
    EXPECT_EQ(thread_->result[0], 24u);
    const CvSlotTag kept[] = {CvSlotTag::Reference, CvSlotTag::Float, CvSlotTag::WideFirst,
                              CvSlotTag::Long};
    EXPECT_TRUE(std::equal(std::begin(kept), std::end(kept), gSeen.tags));
    // The 20 slots that the second reservation added are expected to carry the Int tag, with no
    // reference among them.
    EXPECT_TRUE(std::all_of(gSeen.tags + 4, std::end(gSeen.tags),
                            [](CvSlotTag tag) { return tag == CvSlotTag::Int; }));
}

CV_NATIVE(ReserveTooMany) {
    // A refusal is the answer -1, not a failure of the native, which still returns normally. The
    // casts here and in the test carry -1 through the unsigned result word.
    Store(env, CvSlotTag::Int, static_cast<uint32_t>(cvNativeReserveSlots(env, 70000)));
    return Code::Returned;
}

TEST_F(NativeTest, SlotsBeyondTheLimitAreRefused) {
    PushNative(NativeMethod("()I", 0), ReserveTooMany);
    ASSERT_EQ(cvInvokeNative(*thread_), CV_RUN_LAST_RETURN);
    EXPECT_EQ(static_cast<int32_t>(thread_->result[0]), -1);
}

CV_NATIVE(MakeString) {
    // Five bytes but four chars: C3 A9 is the UTF-8 form of U+00E9, since (3 << 6) | 0x29 = 0xE9.
    // The native is suspended inside this call until the run loop enters it again.
    CvRef<CvObject> string = cvNativeNewStringUTF(env, "caf\xC3\xA9");
    Store(env, CvSlotTag::Reference, string.offset);
    // A zero offset is the null reference, which here means that the string could not be made.
    return string.offset ? Code::Returned : Code::ExceptionPending;
}

TEST_F(NativeTest, AServiceRunsOnTheVirtualMachineAndResumesTheNativeWithItsAnswer) {
    PushNative(NativeMethod("()Ljava/lang/String;", 0), MakeString);
    // The run loop re-enters the native after each service.
    CvRunStatus status;
    int entries = 0;
    // Counts the suspensions. One service gives one CV_RUN_CONTINUE, and the second call of
    // cvInvokeNative then runs the native to its end with CV_RUN_LAST_RETURN.
    while ((status = cvInvokeNative(*thread_)) == CV_RUN_CONTINUE)
        entries++;
    ASSERT_EQ(status, CV_RUN_LAST_RETURN);
    EXPECT_EQ(entries, 1);
    CvObject* string = cvObjectAt(thread_->result[0]);
    ASSERT_NE(string, nullptr);
    char16_t chars[4];
    ASSERT_EQ(cvCopyStringChars(*string, chars, 4), 4u);
    EXPECT_EQ(chars[3], u'\u00E9');
}

CV_NATIVE(CallJavaThatCannotBePushed) {
    if (cvNativeReserveSlots(env, 2) < 0)
        return Code::ExceptionPending;
    cvNativePushInt(env, 1);
    cvNativePushInt(env, 2);
    // An abstract method has no frame to push.
    CvMethod* callee = env.thread->currentFrame->common.method;
    // The callee is the native's own method, marked abstract while it runs, so the test needs no
    // second method.
    callee->access.bits |= static_cast<uint16_t>(CvMethodAccess::Abstract);
    gSeen.callAnswer = cvNativeCallJava(env, callee, 1);
    // Two ints were pushed before the call, yet the test expects 0 here: a failed call leaves none
    // of them on the slot stack.
    gSeen.slotsAfterCall = env.slotsInUse;
    // Handing the answer on as the native's own code is what ends the run with CV_RUN_EXCEPTION.
    return gSeen.callAnswer;
}

TEST_F(NativeTest, ACallIntoJavaThatCannotBePushedResumesTheNativeWithTheException) {
    gSeen = {};
    PushNative(NativeMethod("(I)V", 1), CallJavaThatCannotBePushed, {{5, CvSlotTag::Int}});
    EXPECT_EQ(cvInvokeNative(*thread_), CV_RUN_EXCEPTION);
    EXPECT_EQ(gSeen.callAnswer, Code::ExceptionPending);
    EXPECT_EQ(gSeen.slotsAfterCall, 0);
    EXPECT_EQ(thread_->pendingExceptionClass.get(),
              cvVmExceptionClass(CvVmException::AbstractMethodError));
}

CV_NATIVE(NoteStackPointer) {
    gSeen.stackPointer = cvCurrentStackPointer();
    return Code::Returned;
}

TEST_F(NativeTest, ANestedNativeStartsBelowTheNativeThatWaitsForJava) {
    // The machine stack grows down towards this base, so an offset from it is the room left below
    // that point.
    uint8_t* base = thread_->machineStackBase;
    const struct {
        // Offset of the waiting native's stack pointer from the base. 600 KiB leaves enough room.
        // 256 KiB + 100 does not: the nested native starts at least 128 bytes lower, which puts it
        // under 256 KiB, and it is refused like the 200 KiB row.
        size_t waitingAt;
        CvRunStatus status;
    } cases[] = {
        {600 << 10, CV_RUN_LAST_RETURN},
        {(256 << 10) + 100, CV_RUN_EXCEPTION},
        {200 << 10, CV_RUN_EXCEPTION},
    };
    for (const auto& row : cases) {
        thread_->pendingExceptionClass = {};
        CvNativeFrame& waiting = PushNative(NativeMethod("()V", 0), ReturnNothing);
        // This native never runs. The request code and the saved stack pointer make its frame look
        // like one suspended in a call into Java at the chosen depth, and the next native is
        // pushed on top of it.
        waiting.env.requestCode = Code::CallJava;
        waiting.env.savedContext.stackPointer = base + row.waitingAt;
        // If the nested native never ran, the null pointer would pass the upper bound below but
        // fail the lower one.
        gSeen.stackPointer = nullptr;
        PushNative(NativeMethod("()V", 0), NoteStackPointer);
        EXPECT_EQ(cvInvokeNative(*thread_), row.status) << row.waitingAt;
        if (row.status == CV_RUN_LAST_RETURN) {
            // The nested native must start more than 128 bytes below the waiting one, but within
            // 4096 bytes of it, so that little of the stack is wasted.
            EXPECT_LT(gSeen.stackPointer, base + row.waitingAt - 128);
            EXPECT_GT(gSeen.stackPointer, base + row.waitingAt - 4096);
        } else {
            EXPECT_EQ(thread_->pendingExceptionClass.get(),
                      cvVmExceptionClass(CvVmException::StackOverflowError));
        }
        ClearFrames();
    }
}

}  // namespace

namespace {

// Filled by MakeAndReplace while it runs and checked by its test after the last return.
struct StringsSeen {
    uint32_t hash;
    uint32_t hashValid;
    char16_t replaced[4];
    bool unchanged;
} gStrings;

CV_NATIVE(MakeAndReplace) {
    gStrings = {};
    if (cvNativeReserveSlots(env, 2) < 0)
        return Code::ExceptionPending;
    CvRef<CvObject> chars = cvNativeNewArray(env, CvTypeWord::of(CvType::Char), 4, 0, nullptr);
    if (!chars.offset)
        return Code::ExceptionPending;
    std::memcpy(chars.get()->data(), u"abca", 4 * sizeof(char16_t));
    // cvNativeReplaceChar takes the address of a reference, so the string is pushed and then used
    // through its slot. A null string is pushed too and is found by the check that follows.
    CvRef<CvObject>* string = cvNativePushRef(env, cvNativeNewStringFromChars(env, chars));
    if (!string->offset)
        return Code::ExceptionPending;
    // Read before any other call uses the string: the hash and its valid flag are expected to be
    // set when the string is made.
    gStrings.hash = cvObjectWord(*string->get(), static_cast<uint32_t>(CvStringField::HashCode));
    gStrings.hashValid =
        cvObjectWord(*string->get(), static_cast<uint32_t>(CvStringField::HashCodeValid));
    CvRef<CvObject> copy;
    // The code tells whether the call failed, and the last argument receives the copy. As 'a' does
    // occur in "abca", a null copy is a failure here too.
    if (cvNativeReplaceChar(env, string, u'a', u'z', &copy) != Code::Returned || !copy.offset)
        return Code::ExceptionPending;
    // The copy is read directly as chars, like the array made above, not as a string object.
    std::memcpy(gStrings.replaced, copy.get()->data(), sizeof gStrings.replaced);
    CvRef<CvObject> none;
    if (cvNativeReplaceChar(env, string, u'q', u'z', &none) != Code::Returned)
        return Code::ExceptionPending;
    // 'q' does not occur, so the call succeeds but leaves the reference null: no copy is made when
    // nothing changes.
    gStrings.unchanged = none.offset == 0;
    return Code::Returned;
}

TEST_F(NativeTest, ANativeMakesAStringOverItsCharsAndACopyWithACharReplaced) {
    PushNative(NativeMethod("()V", 0), MakeAndReplace);
    CvRunStatus status;
    // The body is empty because entering the native again is all that a finished service needs;
    // the number of services is not checked here.
    while ((status = cvInvokeNative(*thread_)) == CV_RUN_CONTINUE) {
    }
    ASSERT_EQ(status, CV_RUN_LAST_RETURN) << Pending();
    // "abca".hashCode() in Java: ((97 * 31 + 98) * 31 + 99) * 31 + 97.
    EXPECT_EQ(gStrings.hash, 2987071u);
    EXPECT_EQ(gStrings.hashValid, 1u);
    EXPECT_EQ(std::u16string_view(gStrings.replaced, 4), u"zbcz");
    EXPECT_TRUE(gStrings.unchanged);
}

TEST_F(NativeTest, AFieldSlotIsFoundInTheClassOrItsSuperclasses) {
    CvClass* base = Define({.name = "Base",
                            .superclass = object_,
                            .fields = {{"count", "I", static_cast<uint16_t>(CvType::Int), 0}},
                            .instanceWords = 1});
    // Slot 0 belongs to the inherited count, so name takes slot 1 and instanceWords covers both.
    CvClass* derived = Define(
        {.name = "Derived",
         .superclass = base,
         .fields = {{"name", "Ljava/lang/String;", static_cast<uint16_t>(CvType::Reference), 1}},
         .instanceWords = 2});
    const struct {
        const char* name;
        const char* descriptor;
        int32_t slot;
    } cases[] = {
        {"name", "Ljava/lang/String;", 1},
        {"count", "I", 0},
        {"count", "J", -1},
        {"missing", "I", -1},
    };
    // Name and descriptor must both match: count exists as "I", so asking for it as "J" gives -1,
    // just as a missing name does.
    for (auto [name, descriptor, slot] : cases)
        EXPECT_EQ(cvFieldSlot(derived, name, descriptor), slot) << name << descriptor;
}

}  // namespace
