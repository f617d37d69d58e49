#pragma once
// A Java thread with its two stacks and a native frame pushed by hand, as cvPushFrame lays one
// out, over the hand-made heap classes.

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/threads/machine_stack.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "tests/libjava/kernel/vm/heap_fixture.h"

class NativeTest : public HeapTest {
protected:
    static constexpr uint32_t kJavaStackWords = 16384;

    void SetUp() override {
        HeapTest::SetUp();
        for (const char* name : {"java/lang/Throwable", "java/lang/VirtualMachineError",
                                 "java/lang/StackOverflowError", "java/lang/OutOfMemoryError",
                                 "java/lang/IllegalMonitorStateException"})
            Define({.name = name, .superclass = object_});
        cvForgetVmExceptionClasses();
        thread_ = cvArenaNew<CvThread>();
        javaStack_.assign(kJavaStackWords, 0);
        thread_->stackBase = javaStack_.data();
        thread_->freeStackTop = javaStack_.data() + kJavaStackWords;
        cvBorrowCStack(0, &thread_->stackDonor, &thread_->machineStackBase);
        ASSERT_NE(thread_->machineStackBase, nullptr);
        cvScheduler().current = thread_;
    }

    void TearDown() override {
        cvScheduler().current = nullptr;
        cvReleaseCStack(thread_->stackDonor, 0);
        cvForgetVmExceptionClasses();
        HeapTest::TearDown();
    }

    /// A static native method of a class of its own, with `descriptor`.
    CvMethod* NativeMethod(const char* descriptor, uint8_t argumentWords, bool isStatic = true) {
        uint16_t access = isStatic ? CvMethodAccess::Native | CvMethodAccess::Static
                                   : Bits(CvMethodAccess::Native);
        CvClass* cls = Define({.name = NextClassName(),
                               .superclass = object_,
                               .methods = {{"run", descriptor, access}}});
        CvMethod* method = cls->methods.get();
        method->argumentWords = argumentWords;
        method->maxLocals = argumentWords;
        return method;
    }

    /// Pushes a frame for `method` running `function` over the given argument words and tags, as
    /// the current frame.
    CvNativeFrame& PushNative(CvMethod* method, CvNativeFunction function,
                              std::vector<std::pair<uint32_t, CvSlotTag>> arguments = {}) {
        uint32_t localCount = std::max<uint32_t>(kMinFrameLocals, method->argumentWords);
        uint32_t* top = thread_->freeStackTop;
        uint32_t* locals = top - 1;
        auto* tagsTop = reinterpret_cast<CvSlotTag*>(top - localCount) - 1;
        auto* below = reinterpret_cast<uint8_t*>(tagsTop + 1) - localCount;
        below -= (below - reinterpret_cast<uint8_t*>(thread_->stackBase)) % 8;
        auto* frame = new (below - sizeof(CvNativeFrame)) CvNativeFrame{};
        for (size_t i = 0; i < arguments.size(); i++) {
            locals[-static_cast<ptrdiff_t>(i)] = arguments[i].first;
            tagsTop[-static_cast<ptrdiff_t>(i)] = arguments[i].second;
        }
        frame->function = function;
        frame->common = {.locals = locals,
                         .localTags = tagsTop,
                         .localCount = localCount,
                         .kind = CvFrameKind::Native,
                         .method = method,
                         .caller = thread_->currentFrame};
        thread_->currentFrame = reinterpret_cast<CvFrame*>(frame);
        thread_->freeStackTop = reinterpret_cast<uint32_t*>(frame);
        return *frame;
    }

    CvClass* ExceptionClass(CvVmException exception) { return cvVmExceptionClass(exception); }

    CvThread* thread_ = nullptr;
    std::vector<uint32_t> javaStack_;

private:
    const char* NextClassName() {
        names_.push_back("Natives" + std::to_string(names_.size()));
        return names_.back().c_str();
    }
    std::deque<std::string> names_;
};
