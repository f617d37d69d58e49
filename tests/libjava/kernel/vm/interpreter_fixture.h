#pragma once
// Methods assembled byte by byte in hand-made classes, run by the interpreter on a thread record
// and a Java stack of the test's own: a first frame is pushed through a staged call and the
// interpreter is called until it answers a status, as the run loop would.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/interpreter/interpreter.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "tests/libjava/kernel/vm/heap_fixture.h"

/// Bytecode as a list of bytes; opcodes by name.
using Bytecode = std::vector<uint8_t>;
constexpr uint8_t Op(CvOp op) {
    return static_cast<uint8_t>(op);
}
constexpr uint8_t High(int32_t value) {
    return static_cast<uint8_t>(static_cast<uint32_t>(value) >> 8);
}
constexpr uint8_t Low(int32_t value) {
    return static_cast<uint8_t>(value);
}

class InterpreterTest : public HeapTest {
protected:
    static constexpr uint32_t kStackWords = 4096;

    void SetUp() override {
        HeapTest::SetUp();
        cvForgetVmExceptionClasses();
        for (const char* name : kExceptionNames)
            Define({.name = name, .superclass = object_});
        owner_ = Define({.name = "Owner", .superclass = object_});
        MakeInitialised(owner_);
        // The Java stack has twice the configured words' bytes.
        ASSERT_EQ(cvInitScheduler(kStackWords / 2), CvJavaError::Done);
        stack_.assign(kStackWords, 0);
        thread_ = cvArenaNew<CvThread>();
        thread_->stackBase = stack_.data();
        thread_->freeStackTop = cvJavaStackTop(*thread_);
        ASSERT_EQ(thread_->freeStackTop, stack_.data() + stack_.size() - 1);
    }

    void TearDown() override {
        cvForgetVmExceptionClasses();
        cvShutdownThreads();
        HeapTest::TearDown();
    }

    /// Gives `cls` an initialised Class object, so that new and its statics may be used.
    void MakeInitialised(CvClass* cls) {
        CvObject* classObject = cvClassObject(CvTypeWord::of(cvRefOf(cls)), false);
        ASSERT_NE(classObject, nullptr);
        cvObjectWord(*classObject, static_cast<uint32_t>(CvClassObjectField::Init)) =
            static_cast<uint32_t>(CvClassInitState::Initialised);
    }

    /// Appends a constant-pool entry to `cls` and answers its index.
    static uint16_t AddEntry(CvClass* cls, CvCpTag tag, uint32_t entry) {
        const uint16_t count = cls->constantPoolCount;
        auto* tags = cvArenaNew<CvCpTag>(count + 1u);
        auto* entries = cvArenaNew<uint32_t>(count + 1u);
        std::memcpy(tags, cls->cpTags.get(), count);
        std::memcpy(entries, cls->cpEntries.get(), count * sizeof(uint32_t));
        tags[count] = tag;
        entries[count] = entry;
        cls->cpTags = cvRefOf(tags);
        cls->cpEntries = cvRefOf(entries);
        cls->constantPoolCount = static_cast<uint16_t>(count + 1);
        return count;
    }
    static uint16_t AddUtf8(CvClass* cls, const char* text) {
        return AddEntry(cls, CvCpTag::Utf8, cvMakeSymbol(text));
    }
    static uint16_t MethodEntry(CvClass* cls, CvMethod* method) {
        const CvCpTag tag = method->declaringClass->isInterface() ? CvCpTag::ResolvedInterfaceMethod
                                                                  : CvCpTag::ResolvedMethod;
        return AddEntry(cls, tag, cvRefOf(method).offset);
    }
    static uint16_t FieldEntry(CvClass* cls, CvField* field) {
        return AddEntry(cls, CvCpTag::ResolvedField, cvRefOf(field).offset);
    }
    static uint16_t ClassEntry(CvClass* cls, uint32_t record) {
        return AddEntry(cls, CvCpTag::Class, record);
    }

    /// A method of `cls` that is not in its method table: for code that is only called directly.
    CvMethod* NewMethod(CvClass* cls, const char* descriptor, uint16_t access, const Bytecode& code,
                        uint16_t maxStack = 8, uint16_t maxLocals = 4) {
        auto* method = cvArenaNew<CvMethod>();
        method->declaringClass = cvRefOf(cls);
        method->access.bits = access;
        method->nameIndex = AddUtf8(cls, "m");
        method->descriptorIndex = AddUtf8(cls, descriptor);
        SetCode(method, code, maxStack, maxLocals);
        return method;
    }

    /// Gives a method its code and counts its argument words from its descriptor.
    static void SetCode(CvMethod* method, const Bytecode& code, uint16_t maxStack,
                        uint16_t maxLocals) {
        auto* bytes = cvArenaNew<uint8_t>(code.size() + 1);
        if (!code.empty())
            std::memcpy(bytes, code.data(), code.size());
        method->code = cvRefOf(bytes).offset;
        method->codeLength = static_cast<uint16_t>(code.size());
        method->maxStack = maxStack;
        method->maxLocals = maxLocals;
        const CvClass& cls = *method->declaringClass.get();
        const char* descriptor = cvSymbolText(cls.cpEntry(method->descriptorIndex));
        uint32_t words = method->has(CvMethodAccess::Static) ? 0 : 1;
        for (const char* at = descriptor + 1; *at != ')'; at = cvSkipDescriptorType(at)) {
            const CvType type = cvTypeOfDescriptorLetter(*at);
            words += type == CvType::Long || type == CvType::Double ? 2 : 1;
        }
        method->argumentWords = static_cast<uint8_t>(words);
    }

    static uint8_t* CodeOf(const CvMethod* method) {
        return const_cast<uint8_t*>(method->bytecode().get());
    }

    /// Stages `arguments` (words, argument 0 first, tagged as ints) and pushes `method`'s frame.
    CvPushResult PushCall(CvMethod* method, std::initializer_list<uint32_t> arguments = {}) {
        EXPECT_EQ(cvReserveCallArgs(*thread_, static_cast<uint32_t>(arguments.size())),
                  CvStageResult::Staged);
        uint32_t i = 0;
        for (uint32_t word : arguments) {
            thread_->staged.arguments[i] = word;
            thread_->staged.tags[i++] = CvSlotTag::Int;
        }
        return cvPushFrame(*thread_, *method, static_cast<uint32_t>(arguments.size()));
    }

    /// Pushes `method` and interprets until the first status.
    CvRunStatus Run(CvMethod* method, std::initializer_list<uint32_t> arguments = {},
                    int32_t budget = 1000) {
        if (PushCall(method, arguments) != CvPushResult::Pushed)
            return CV_RUN_EXCEPTION;
        return cvInterpret(*thread_, budget);
    }

    int32_t ResultInt() const { return static_cast<int32_t>(thread_->result[0]); }
    int64_t ResultLong() const {
        return static_cast<int64_t>((uint64_t{thread_->result[1]} << 32) | thread_->result[0]);
    }
    static uint32_t LongLow(int64_t value) { return static_cast<uint32_t>(value); }
    static uint32_t LongHigh(int64_t value) {
        return static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32);
    }

    /// The name of the pending exception's class, "" when none is pending.
    std::string Pending() const {
        const CvClass* cls = thread_->pendingExceptionClass.get();
        return cls ? cvSymbolText(cls->nameSymbol()) : "";
    }

    CvFrame* Frame() const { return thread_->currentFrame; }

    /// Drops every frame, for the next case of a table.
    void ClearFrames() {
        thread_->currentFrame = nullptr;
        thread_->freeStackTop = cvJavaStackTop(*thread_);
        thread_->pendingException = {};
        thread_->pendingExceptionClass = {};
    }

    static constexpr const char* kExceptionNames[] = {
        "java/lang/AbstractMethodError",
        "java/lang/ArithmeticException",
        "java/lang/ArrayIndexOutOfBoundsException",
        "java/lang/ArrayStoreException",
        "java/lang/ClassCastException",
        "java/lang/IllegalAccessError",
        "java/lang/IllegalMonitorStateException",
        "java/lang/IncompatibleClassChangeError",
        "java/lang/InstantiationError",
        "java/lang/NegativeArraySizeException",
        "java/lang/NoClassDefFoundError",
        "java/lang/NullPointerException",
        "java/lang/OutOfMemoryError",
        "java/lang/StackOverflowError",
        "java/lang/VirtualMachineError",
    };

    std::vector<uint32_t> stack_;
    CvThread* thread_ = nullptr;
    CvClass* owner_ = nullptr;
};

constexpr uint16_t kStatic = static_cast<uint16_t>(CvMethodAccess::Static);
constexpr uint16_t kPublicMethod = static_cast<uint16_t>(CvMethodAccess::Public);
