#include "libjava/kernel/vm/heap/backtrace.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr const char* kThrowableName = "java/lang/Throwable";
constexpr const char* kConstructorName = "<init>";
constexpr std::string_view kNativeSuffix = ":native";
constexpr std::string_view kPcPrefix = ":pc ";
constexpr uint32_t kPcDigits = 5;
constexpr uint32_t kFramesSkippedForRequest = 2;

bool IsNamed(const CvClass& cls, const char* name) {
    const char* text = cvSymbolText(cls.nameSymbol());
    return text && std::strcmp(text, name) == 0;
}

bool IsThrowableClass(const CvClass* cls) {
    for (; cls;
         cls = cls->superclass.offset == kSuperclassInProgress ? nullptr : cls->superclass.get()) {
        if (IsNamed(*cls, kThrowableName))
            return true;
    }
    return false;
}

CvSymbolId MethodText(const CvMethod& method, uint16_t index) {
    return method.declaringClass->cpEntry(index);
}

bool IsThrowableConstructor(const CvFrame& frame) {
    const CvMethod& method = *frame.common.method;
    const char* name = cvSymbolText(MethodText(method, method.nameIndex));
    return name && std::strcmp(name, kConstructorName) == 0 &&
           IsThrowableClass(method.declaringClass.get());
}

// The outermost frame that the trace leaves out, per the request that asked for it.
CvFrame* FirstTracedFrame(CvThread& thread) {
    CvFrame* frame = thread.currentFrame;
    const CvClass* requested = thread.pendingExceptionClass.get();
    if (!requested || !IsNamed(*requested, kBackTraceCallClassName))
        return frame;
    for (uint32_t i = 0; i < kFramesSkippedForRequest && frame; i++)
        frame = frame->common.caller;
    while (frame && IsThrowableConstructor(*frame))
        frame = frame->common.caller;
    return frame;
}

// The texts of a frame's line, read again after each allocation: run-time symbols move.
struct FrameLine {
    CvSymbolId className;
    CvSymbolId methodName;
    CvSymbolId descriptor;
    bool native;
    uint16_t pc;

    explicit FrameLine(const CvFrame& frame) {
        const CvMethod& method = *frame.common.method;
        className = method.declaringClass->nameSymbol();
        methodName = MethodText(method, method.nameIndex);
        descriptor = MethodText(method, method.descriptorIndex);
        native = cvFrameKind(frame) == CvFrameKind::Native;
        pc = frame.currentPc;
    }
    uint32_t length() const {
        uint32_t suffix = native ? kNativeSuffix.size() : kPcPrefix.size() + kPcDigits;
        return cvSymbolCharCount(className) + 1 + cvSymbolCharCount(methodName) +
               cvSymbolCharCount(descriptor) + suffix;
    }
    void write(char16_t* out) const {
        auto put = [&out](std::string_view text) {
            for (char c : text)
                *out++ = static_cast<char16_t>(static_cast<unsigned char>(c));
        };
        auto putSymbol = [&out](CvSymbolId id) {
            const char* cursor = cvSymbolText(id);
            uint32_t count = cvSymbolCharCount(id);
            for (uint32_t i = 0; i < count; i++)
                *out++ = cvUtf8NextChar(cursor);
        };
        putSymbol(className);
        put(".");
        putSymbol(methodName);
        putSymbol(descriptor);
        if (native) {
            put(kNativeSuffix);
            return;
        }
        char digits[kPcDigits + 1];
        std::snprintf(digits, sizeof digits, "%05u", unsigned{pc});
        put(kPcPrefix);
        put(digits);
    }
};

CvObject* Backtrace(uint32_t thrown) {
    return cvObjectAt(cvObjectWord(*cvObjectAt(thrown), kThrowableBacktraceSlot));
}

}  // namespace

CvJavaError cvFillBacktrace(CvThread& thread) {
    uint32_t thrown = thread.pendingException.offset;
    if (!thrown || Backtrace(thrown))
        return CvJavaError::Done;
    CvFrame* first = FirstTracedFrame(thread);
    int32_t count = 0;
    for (CvFrame* frame = first; frame; frame = frame->common.caller)
        count++;
    CvClass* stringClass = cvHeapClasses().stringClass;
    if (!stringClass)
        return CvJavaError::OutOfMemoryError;

    CvObject* lines = cvAllocArray(CvTypeWord::of(cvRefOf(stringClass)), count, true, 1, &thrown);
    if (!lines)
        return CvJavaError::OutOfMemoryError;
    cvObjectWord(*cvObjectAt(thrown), kThrowableBacktraceSlot) = cvReferenceOf(lines);

    int32_t index = 0;
    for (CvFrame* frame = first; frame; frame = frame->common.caller, index++) {
        FrameLine line{*frame};
        uint32_t roots[2] = {thrown, 0};
        CvObject* string = cvAllocObject(stringClass, true, 1, roots);
        if (!string)
            return CvJavaError::OutOfMemoryError;
        roots[1] = cvReferenceOf(string);
        cvObjectWord(*Backtrace(roots[0]), static_cast<uint32_t>(index)) = roots[1];
        uint32_t length = line.length();
        CvObject* chars = cvAllocArray(CvTypeWord::of(CvType::Char), static_cast<int32_t>(length),
                                       true, 2, roots);
        thrown = roots[0];
        if (!chars) {
            cvObjectWord(*Backtrace(thrown), static_cast<uint32_t>(index)) = 0;
            return CvJavaError::OutOfMemoryError;
        }
        string = cvObjectAt(roots[1]);
        line.write(reinterpret_cast<char16_t*>(chars->data()));
        cvObjectWord(*string, static_cast<uint32_t>(CvStringField::Value)) = cvReferenceOf(chars);
        cvObjectWord(*string, static_cast<uint32_t>(CvStringField::Length)) = length;
    }
    thread.pendingException.offset = thrown;
    return CvJavaError::Done;
}
