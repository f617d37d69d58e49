#pragma once
// Calls a native of the class library as the invoker does, on a thread of its own over hand-made
// classes, and reads what it answered: its result, or the class of the exception it raised.

#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/support/vm_clock.h"
#include "tests/libjava/kernel/vm/natives/native_fixture.h"

/// An argument word and its tag.
using NativeArgument = std::pair<uint32_t, CvSlotTag>;

inline NativeArgument IntArg(int32_t value) {
    return {static_cast<uint32_t>(value), CvSlotTag::Int};
}
inline NativeArgument RefArg(const CvObject* object) {
    return {cvReferenceOf(object), CvSlotTag::Reference};
}
/// A long or double takes two words, the high one first.
inline std::vector<NativeArgument> LongArg(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    return {{static_cast<uint32_t>(bits >> 32), CvSlotTag::WideFirst},
            {static_cast<uint32_t>(bits), CvSlotTag::Long}};
}
inline std::vector<NativeArgument> DoubleArg(double value) {
    auto words = LongArg(std::bit_cast<int64_t>(value));
    words[1].second = CvSlotTag::Double;
    return words;
}

/// What a native answered.
struct NativeAnswer {
    CvRunStatus status;
    CvSlotTag tag;
    uint32_t low;
    uint32_t high;
    CvClass* exception;

    int32_t asInt() const { return static_cast<int32_t>(low); }
    int64_t asLong() const { return static_cast<int64_t>((uint64_t{high} << 32) | low); }
    uint64_t doubleBits() const { return (uint64_t{high} << 32) | low; }
    CvObject* asObject() const { return cvObjectAt(low); }
};

class LangNativeTest : public NativeTest {
protected:
    void SetUp() override {
        NativeTest::SetUp();
        throwable_ = cvFindClassByName(*rom_, "java/lang/Throwable");
        for (const char* name : kExceptionNames)
            Define({.name = name, .superclass = throwable_});
        charArrays_ = CvTypeWord::of(CvType::Char);
        cvForgetVmExceptionClasses();
        cvStartClock({[] { return kFakeTicks; }, [] { return CvWordPair{kFakeNowLow, 0}; }});
    }

    /// The fake clock: always this many milliseconds since 1970.
    static constexpr uint32_t kFakeNowLow = 1000000;
    static constexpr uint32_t kFakeTicks = 0;

    /// Calls `function` as a static native of `descriptor` (or an instance native, whose receiver
    /// is the first argument) with the argument words given.
    NativeAnswer Call(CvNativeFunction function, const char* descriptor,
                      std::vector<NativeArgument> arguments, bool isStatic = true) {
        thread_->pendingException = {};
        thread_->pendingExceptionClass = {};
        thread_->resultTag = CvSlotTag::None;
        thread_->result[0] = thread_->result[1] = 0;
        CvMethod* method =
            NativeMethod(descriptor, static_cast<uint8_t>(arguments.size()), isStatic);
        PushNative(method, function, arguments);
        // The invoker answers Continue after each service it did for the native, which the run
        // loop resumes.
        CvFrame* frame = thread_->currentFrame;
        CvRunStatus status = cvInvokeNative(*thread_);
        while (status == CV_RUN_CONTINUE && thread_->currentFrame == frame)
            status = cvInvokeNative(*thread_);
        NativeAnswer answer{status, thread_->resultTag, thread_->result[0], thread_->result[1],
                            thread_->pendingExceptionClass.get()};
        ClearFrames();
        return answer;
    }

    /// The argument list of one double, of two, of an int and so on, joined.
    static std::vector<NativeArgument> Args(
        std::initializer_list<std::vector<NativeArgument>> parts) {
        std::vector<NativeArgument> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    CvClass* Exception(const char* name) { return cvFindClassByName(*rom_, name); }

    /// A String made at run time, with its own char array.
    CvObject* RunTimeString(std::u16string_view text) {
        CvObject* chars = CharArray(text);
        uint32_t root = cvReferenceOf(chars);
        CvObject* string = cvAllocObject(stringClass_, false, 1, &root);
        cvObjectWord(*string, static_cast<uint32_t>(CvStringField::Value)) = root;
        cvObjectWord(*string, static_cast<uint32_t>(CvStringField::Length)) =
            static_cast<uint32_t>(text.size());
        return string;
    }

    /// A String as the library's constants are: only a symbol, no char array.
    CvObject* SymbolString(const char* utf8) {
        CvSymbolId symbol = cvMakeSymbol(utf8);
        CvObject* string = cvAllocObject(stringClass_, false, 0, nullptr);
        cvObjectWord(*string, static_cast<uint32_t>(CvStringField::Peer)) = symbol;
        cvObjectWord(*string, static_cast<uint32_t>(CvStringField::Length)) =
            cvSymbolCharCount(symbol);
        return string;
    }

    CvObject* CharArray(std::u16string_view text) {
        CvObject* array =
            cvAllocArray(charArrays_, static_cast<int32_t>(text.size()), false, 0, nullptr);
        std::copy(text.begin(), text.end(), reinterpret_cast<char16_t*>(array->data()));
        return array;
    }

    CvObject* ByteArray(std::string_view bytes) {
        CvObject* array = cvAllocArray(CvTypeWord::of(CvType::Byte),
                                       static_cast<int32_t>(bytes.size()), false, 0, nullptr);
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(array->data()));
        return array;
    }

    static std::u16string Chars(CvObject* string) {
        std::u16string text(static_cast<size_t>(cvStringLength(*string)), u'\0');
        text.resize(cvCopyStringChars(*string, text.data(), static_cast<uint32_t>(text.size())));
        return text;
    }

    static std::u16string ArrayChars(CvObject* array) {
        const auto* chars = reinterpret_cast<const char16_t*>(array->data());
        return {chars, chars + array->lengthOrLink};
    }

    static constexpr const char* kExceptionNames[] = {
        "java/lang/NullPointerException",
        "java/lang/IndexOutOfBoundsException",
        "java/lang/StringIndexOutOfBoundsException",
        "java/lang/ArrayIndexOutOfBoundsException",
        "java/lang/ArrayStoreException",
        "java/lang/CloneNotSupportedException",
        "java/lang/IllegalArgumentException",
        "java/lang/UnsatisfiedLinkError",
        "java/io/IOException",
    };

    CvClass* throwable_ = nullptr;
    CvTypeWord charArrays_;
};
