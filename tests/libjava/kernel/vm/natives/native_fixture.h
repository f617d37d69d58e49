#pragma once
// A Java thread with its two stacks, on which natives written in C++ are pushed by hand as
// cvPushFrame lays them out, or called from bytecode that the interpreter runs; a small run loop
// drives both as the VM's own does.

#include <algorithm>
#include <deque>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/natives/exception_dispatch.h"
#include "libjava/kernel/vm/threads/machine_stack.h"
#include "tests/libjava/kernel/vm/interpreter_fixture.h"

class NativeTest : public InterpreterTest {
protected:
    void SetUp() override {
        InterpreterTest::SetUp();
        for (const char* name : {"java/lang/UnsatisfiedLinkError", "java/lang/Throwable"})
            Define({.name = name, .superclass = object_});
        // Every exception has the backtrace word of a Throwable, where its trace goes.
        auto giveBacktrace = [this](const char* name) {
            CvClass* cls = cvFindClassByName(*rom_, name);
            cls->instanceWords = 1;
            SetTypes(cls, {CvType::Reference});
        };
        for (const char* name : kExceptionNames)
            giveBacktrace(name);
        giveBacktrace("java/lang/UnsatisfiedLinkError");
        giveBacktrace("java/lang/Throwable");
        cvBorrowCStack(0, &thread_->stackDonor, &thread_->machineStackBase);
        ASSERT_NE(thread_->machineStackBase, nullptr);
        cvScheduler().current = thread_;
    }

    void TearDown() override {
        cvScheduler().current = nullptr;
        cvReleaseCStack(thread_->stackDonor, 0);
        InterpreterTest::TearDown();
    }

    /// A native method of a class of its own.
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

    /// Forgets every frame, for the next row of a test.
    void ClearFrames() {
        thread_->currentFrame = nullptr;
        thread_->freeStackTop = stack_.data() + stack_.size();
        thread_->pendingException = {};
        thread_->pendingExceptionClass = {};
    }

    /// Runs the thread's frames as the run loop does until its first frame returns or something
    /// else needs the run loop: natives through the invoker, bytecode through the interpreter,
    /// exceptions through dispatch.
    CvRunStatus RunFrames(int turns = 10000) {
        while (turns-- > 0 && thread_->currentFrame) {
            CvFrame& frame = *thread_->currentFrame;
            CvRunStatus status = cvFrameKind(frame) == CvFrameKind::Native
                                     ? cvInvokeNative(*thread_)
                                     : cvInterpret(*thread_, 1000);
            switch (status) {
            case CV_RUN_CONTINUE: break;
            case CV_RUN_EXCEPTION: cvDispatchException(*thread_); break;
            case CV_RUN_LAST_RETURN:
                if (!thread_->currentFrame->common.caller)
                    return status;
                // A native's return: its caller takes the result.
                (void)cvPopFrame(*thread_);
                break;
            default: return status;
            }
        }
        return thread_->currentFrame ? CV_RUN_SLICE_END : CV_RUN_IDLE;
    }

private:
    const char* NextClassName() {
        names_.push_back("Natives" + std::to_string(names_.size()));
        return names_.back().c_str();
    }
    std::deque<std::string> names_;
};
