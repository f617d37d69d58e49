// Exception dispatch through bytecode frames: which handler takes an exception, what the frames
// in between give up, and what happens when the exception object cannot be made.

#include "libjava/kernel/vm/natives/exception_dispatch.h"

#include "libjava/kernel/vm/threads/monitor.h"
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

    /// A method of 40 nops and a return, with these handlers, pushed as the current frame at pc.
    CvFrame* PushMethod(std::initializer_list<Entry> entries, uint16_t pc,
                        uint16_t access = kStatic) {
        Bytecode code(40, Op(CvOp::Nop));
        code.push_back(Op(CvOp::Return));
        CvMethod* method = NewMethod(owner_, "()V", access, code);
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

TEST_F(DispatchTest, AnUncaughtExceptionEndsTheThreadWithTheExceptionPending) {
    PushMethod({}, 5);
    Throw(base_);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(thread_->resultTag, CvSlotTag::None);
    ASSERT_NE(thread_->pendingException.get(), nullptr);
    EXPECT_EQ(thread_->pendingExceptionClass.get(), base_);
}

}  // namespace
