/*
 * Turns Java objects into what the drawing natives work with: pointers to int fields, copied
 * string text, and spans that view an array's elements in place. The id lookup builds on the
 * general field lookup, and the UTF-8 text on the char copy. In the other direction, a draw result
 * becomes a Java exception or a plain return.
 */
#include "libjava/awt/draw/natives/native_records.h"

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/heap/objects.h"

int32_t* cvAwtIntField(CvObject& object, const char* name) {
    return reinterpret_cast<int32_t*>(cvObjectField(object, name, kIntDescriptor));
}

int32_t* cvAwtIdOf(CvObject* object) {
    return object ? cvAwtIntField(*object, kIdField) : nullptr;
}

std::vector<uint16_t> cvAwtStringChars(CvObject* string) {
    std::vector<uint16_t> chars;
    if (!string)
        return chars;
    const int32_t length = cvStringFieldsOf(*string).length;
    // A negative length is clamped first, since the cast would turn it into a huge size; the loop
    // then does not run either.
    chars.reserve(static_cast<size_t>(std::max(length, 0)));
    CvStringReader reader{*string, 0};
    for (int32_t i = 0; i < length; ++i)
        chars.push_back(reader.next());
    return chars;
}

std::string cvAwtStringUtf8(CvObject* string) {
    const std::vector<uint16_t> chars = cvAwtStringChars(string);
    return cvAwtUtf8Of({reinterpret_cast<const char16_t*>(chars.data()), chars.size()});
}

// The span owns nothing, so the array object must outlive it. The element type is not looked at:
// the caller must pass an int array.
std::span<const int32_t> cvAwtIntArray(CvObject& array) {
    return {reinterpret_cast<const int32_t*>(array.data()),
            static_cast<size_t>(cvArrayLength(array))};
}

std::span<const uint8_t> cvAwtByteArray(CvObject& array) {
    return {reinterpret_cast<const uint8_t*>(cvByteArrayData(array)),
            static_cast<size_t>(cvArrayLength(array))};
}

CvNativeRequestCode cvAwtRaise(CvNativeEnv& env, CvAwtDrawResult result) {
    switch (result) {
    case CvAwtDrawResult::OutOfMemory: return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    case CvAwtDrawResult::NoContext: return cvNativeThrow(env, CvVmException::NullPointerException);
    case CvAwtDrawResult::BadArgument:
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    // NotDrawn returns like Done, so Java sees no exception when nothing was painted.
    case CvAwtDrawResult::Done:
    case CvAwtDrawResult::NotDrawn: break;
    }
    return CvNativeRequestCode::Returned;
}
