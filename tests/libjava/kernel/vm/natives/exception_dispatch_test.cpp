// Exception dispatch through bytecode frames: which handler takes an exception, what the frames
// in between give up, and what happens when the exception object cannot be made.

#include "libjava/kernel/vm/natives/exception_dispatch.h"

#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "libjava/kernel/vm/verify/verify_class_record.h"
#include "tests/libjava/kernel/vm/host_calls_fake.h"
#include "tests/libjava/kernel/vm/natives/native_fixture.h"

namespace {

class DispatchTest : public NativeTest {
protected:
    void SetUp() override {
        NativeTest::SetUp();
        throwable_ = cvFindClassByName(*rom_, "java/lang/Throwable");
        base_ = Define({.name = "Base", .superclass = throwable_, .instanceWords = 1});
        SetTypes(base_, {CvType::Reference});
        derived_ = Define({.name = "Derived", .superclass = base_, .instanceWords = 1});
        SetTypes(derived_, {CvType::Reference});
        // Too large for any chunk: making it always fails.
        huge_ = Define({.name = "Huge", .superclass = throwable_, .instanceWords = 1u << 24});
        thread_->outOfMemoryError = cvRefOf(
            cvAllocObject(cvVmExceptionClass(CvVmException::OutOfMemoryError), false, 0, nullptr));
    }

    struct Entry {
        uint16_t start, end, handler;
        CvClass* catches;  // null for any
    };

    /// A method of 40 nops and a return, with these handlers, pushed as the current frame at pc;
    /// its frame has room for `subroutines` subroutine records.
    CvFrame* PushMethod(std::initializer_list<Entry> entries, uint16_t pc,
                        uint16_t access = kStatic, uint16_t subroutines = 0) {
        Bytecode code(40, Op(CvOp::Nop));
        code.push_back(Op(CvOp::Return));
        CvMethod* method = NewMethod(owner_, "()V", access, code);
        method->refMapValue = subroutines;
        auto* handlers = cvArenaNew<CvHandler>(entries.size());
        uint16_t i = 0;
        for (const Entry& entry : entries) {
            uint16_t type = entry.catches ? ClassEntry(owner_, cvRefOf(entry.catches).offset) : 0;
            handlers[i++] = {entry.start, entry.end, entry.handler, type};
        }
        method->handlers = cvRefOf(handlers);
        method->handlerCount = i;
        EXPECT_EQ(PushCall(method), CvPushResult::Pushed);
        Frame()->currentPc = pc;
        Frame()->common.state = CvFrameState::Running;
        return Frame();
    }

    void Throw(CvClass* cls) {
        thread_->pendingException = {};
        thread_->pendingExceptionClass = cvRefOf(cls);
        cvDispatchException(*thread_);
    }

    CvClass* throwable_ = nullptr;
    CvClass* base_ = nullptr;
    CvClass* derived_ = nullptr;
    CvClass* huge_ = nullptr;
};

TEST_F(DispatchTest, TheHandlerIsChosenByNestingAmongTheEntriesThatMatch) {
    struct Row {
        const char* name;
        std::initializer_list<Entry> entries;
        CvClass* thrown;
        int handler;  // -1: none in this frame
    };
    const Row rows[] = {
        {"a superclass's entry matches", {{0, 20, 30, base_}}, derived_, 30},
        {"a subclass's entry does not", {{0, 20, 30, derived_}}, base_, -1},
        {"a range that ends before the pc does not", {{0, 10, 30, nullptr}}, base_, -1},
        {"of two equal ranges the first wins",
         {{0, 20, 30, nullptr}, {0, 20, 33, base_}},
         base_,
         30},
        {"a later range nested in the chosen one wins",
         {{0, 20, 30, nullptr}, {5, 15, 33, base_}},
         base_,
         33},
        {"an overlapping range that is not nested loses",
         {{0, 15, 30, nullptr}, {5, 20, 33, nullptr}},
         base_,
         30},
    };
    for (const Row& row : rows) {
        // A caller that catches anything, to see where the exception went.
        CvFrame* caller = PushMethod({{0, 40, 36, nullptr}}, 1);
        CvFrame* frame = PushMethod(row.entries, 12);
        Throw(row.thrown);
        CvFrame* expected = row.handler >= 0 ? frame : caller;
        ASSERT_EQ(Frame(), expected) << row.name;
        EXPECT_EQ(Frame()->resumePc, row.handler >= 0 ? row.handler : 36) << row.name;
        EXPECT_EQ(Frame()->common.state, CvFrameState::NotStarted) << row.name;
        // The exception object is the only operand.
        ASSERT_EQ(Frame()->stackPointer, Frame()->stackBase - 1) << row.name;
        CvObject* exception = cvObjectAt(*Frame()->stackPointer);
        ASSERT_NE(exception, nullptr) << row.name;
        EXPECT_EQ(exception->classOrElement.word, cvRefOf(row.thrown).offset) << row.name;
        EXPECT_EQ(thread_->pendingExceptionClass.offset, 0u) << row.name;
        ClearFrames();
    }
}

TEST_F(DispatchTest, AHandlerKeepsTheSubroutinesOpenWhereItBeginsAndCostsOneUnitOfBudget) {
    constexpr uint16_t kDeepest = 2;
    const struct {
        uint16_t handler;
        uint16_t depthThere;
        uint16_t openBefore;
        uint16_t openAfter;
    } cases[] = {
        {30, 1, 2, 1},  // a try/catch inside a finally keeps that finally's record
        {33, 0, 2, 0},  // a handler outside every subroutine drops them all
        {36, 2, 1, 1},  // records are cut, never invented
    };
    for (auto [handler, depthThere, openBefore, openAfter] : cases) {
        CvFrame* frame = PushMethod({{0, 20, handler, nullptr}}, 12, kStatic, kDeepest);
        CvMethod& method = *frame->common.method;
        const CvRefMapRecord records[] = {{handler, 0, 0, {}}};
        const CvRefMapDepth depths[] = {{handler, depthThere}};
        CvMethodRefMap map;
        ASSERT_TRUE(cvCompressRefMaps(cvRefMapShapeOf(method), records, kDeepest, depths, map));
        method.refMap = cvRefOf(map.map);
        method.refMapSize = static_cast<uint16_t>(map.size);
        for (uint16_t i = 0; i < openBefore; i++)
            frame->subroutines[i] = {static_cast<uint16_t>(3 + i), i, 0};
        frame->subroutineCount = openBefore;
        thread_->budget = 5;
        Throw(base_);
        ASSERT_EQ(Frame(), frame) << handler;
        EXPECT_EQ(Frame()->resumePc, handler);
        EXPECT_EQ(Frame()->subroutineCount, openAfter) << handler;
        // A handler that covers itself is a loop, and must end the slice like one.
        EXPECT_EQ(thread_->budget, 4) << handler;
        ClearFrames();
    }
}

TEST_F(DispatchTest, AnExceptionLeavingASynchronizedMethodReleasesItsMonitor) {
    PushMethod({{0, 40, 36, nullptr}}, 1);
    CvFrame* locked = PushMethod({}, 3, kStatic | Bits(CvMethodAccess::Synchronized));
    CvObject* lock = locked->common.lockedObject.get();
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(cvThreadOwnsMonitor(*thread_, *lock));
    Throw(base_);
    EXPECT_EQ(Frame()->resumePc, 36);
    EXPECT_FALSE(cvThreadOwnsMonitor(*thread_, *lock));
}

TEST_F(DispatchTest, WhenTheObjectCannotBeMadeTheHandlersForOutOfMemoryErrorAreSearched) {
    CvClass* oom = cvVmExceptionClass(CvVmException::OutOfMemoryError);
    PushMethod({{0, 20, 30, huge_}, {0, 20, 33, oom}}, 12);
    Throw(huge_);
    EXPECT_EQ(Frame()->resumePc, 33);
    EXPECT_EQ(*Frame()->stackPointer, thread_->outOfMemoryError.offset);
}

TEST_F(DispatchTest,
       AnOutOfMemoryErrorHandlerInASubroutineFindsTheCallersReferencesWhereTheyMoved) {
    CvClass* oom = cvVmExceptionClass(CvVmException::OutOfMemoryError);
    CvClass* big = Define({.name = "Big", .superclass = throwable_, .instanceWords = 1});
    // Local 0 is the caller's, known only at the jsr (pc 3); at the handler (pc 33), inside the
    // subroutine that the jsr entered, its type is unknown. Local 1 is known at both.
    constexpr uint16_t kJsrPc = 3;
    constexpr uint16_t kHandlerPc = 33;
    CvFrame* frame = PushMethod({{0, 20, kHandlerPc, oom}}, 12, kStatic, 1);
    CvMethod& method = *frame->common.method;
    const CvRefMapRecord records[] = {{kJsrPc, 2, 0, {0xC0, 0x00}},
                                      {kHandlerPc, 2, 0, {0x40, 0x80}}};
    const CvRefMapDepth depths[] = {{kJsrPc, 0}, {kHandlerPc, 1}};
    CvMethodRefMap map;
    ASSERT_TRUE(cvCompressRefMaps(cvRefMapShapeOf(method), records, 1, depths, map));
    method.refMap = cvRefOf(map.map);
    method.refMapSize = static_cast<uint16_t>(map.size);
    frame->subroutines[0] = {static_cast<uint16_t>(kJsrPc + 3), kJsrPc, 0};
    frame->subroutineCount = 1;

    // Garbage below the caller's object, so that a collection moves it; a large live array
    // after it, so that what the collection frees is far less than the exception needs.
    cvCollectGarbage(0, nullptr);
    gFakeHostHasFreeMemory = false;
    CvObject* garbage = cvAllocObject(node_, false, 0, nullptr);
    CvObject* callers = cvAllocObject(node_, false, 0, nullptr);
    constexpr uint32_t kMark = 1234;
    cvObjectWord(*callers, kValue) = kMark;
    CvObject* live = cvAllocArray(CvTypeWord::of(CvType::Int), 4000, false, 0, nullptr);
    ASSERT_TRUE(garbage && callers && live);
    *frame->common.locals = cvReferenceOf(callers);
    *(frame->common.locals - 1) = cvReferenceOf(live);
    big->instanceWords += cvHeapFreeBytes() / sizeof(uint32_t) + garbage->sizeWords;

    Throw(big);
    ASSERT_EQ(Frame(), frame);
    EXPECT_EQ(Frame()->resumePc, kHandlerPc);
    CvObject* found = cvObjectAt(*frame->common.locals);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, callers);
    EXPECT_EQ(cvObjectWord(*found, kValue), kMark);
}

TEST_F(DispatchTest, AnUncaughtExceptionEndsTheThreadWithTheExceptionPending) {
    PushMethod({}, 5);
    Throw(base_);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(thread_->resultTag, CvSlotTag::None);
    ASSERT_NE(thread_->pendingException.get(), nullptr);
    EXPECT_EQ(thread_->pendingExceptionClass.get(), base_);
}

}  // namespace
