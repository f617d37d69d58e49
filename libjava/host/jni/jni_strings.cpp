// Strings: whole, as regions and in place. A String holds its chars in its own char array, or,
// as the library's constants do, only in the modified UTF-8 text of its symbol.

#include <cstring>

#include "libjava/host/jni/jni_env.h"
#include "libjava/host/jni/jni_groups.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/natives/array_range.h"

namespace {

// The String a reference holds; null for anything else.
CvObject* StringOf(JNIEnv* env, jstring string) {
    CvObject* object = cvJniObject(env, string);
    const CvClass* stringClass = cvHeapClasses().stringClass;
    // The kind is tested as well as the class word, because that word can also describe an array's
    // element. Until the String class is known, nothing counts as a String.
    if (!object || object->kind() != CvBlockKind::Instance || !stringClass ||
        object->classOrElement.word != cvRefOf(stringClass).offset)
        return nullptr;
    return object;
}

// A copy buffer of `bytes`; null, with nothing raised, when it cannot be had.
void* CopyBuffer(uint64_t bytes) {
    // The size is 64 bits wide, so doubling a length cannot wrap: 0x40000000 chars need 0x80000000
    // bytes and are refused. Zero bytes become one, so that an empty string still gets a pointer
    // of its own and null keeps meaning failure.
    return bytes < INT32_MAX ? cvMalloc(static_cast<int32_t>(bytes == 0 ? 1 : bytes)) : nullptr;
}

void SetCopy(jboolean* isCopy, jboolean value) {
    if (isCopy)
        *isCopy = value;
}

jstring NewString(JNIEnv* env, const jchar* chars, jsize length) {
    // Null chars are accepted for an empty string only.
    if (!chars && length > 0) {
        cvJniRaise(env, CvVmException::NullPointerException);
        return nullptr;
    }
    CvNativeEnv& native = cvJniNativeEnv(env);
    CvClass* stringClass = cvHeapClasses().stringClass;
    // The local reference keeps the array reachable while the String is allocated. If the array
    // fails, the String is not tried, and both failures end in the same out of memory error.
    const jobject array = cvJniNewLocal(
        env, cvNativeNewArray(native, CvTypeWord::of(CvType::Char), length, 0, nullptr));
    const jobject string =
        array ? cvJniNewLocal(env, cvNativeNewObject(native, stringClass, 0, nullptr)) : nullptr;
    if (!string) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    // Plain pointers are taken only now, when both allocations are done.
    CvObject& text = *cvJniObject(env, string);
    CvObject& value = *cvJniObject(env, array);
    // With length 0 the source may be null, which memcpy does not permit.
    if (length > 0)
        std::memcpy(cvCharArrayData(value), chars, static_cast<size_t>(length) * sizeof(jchar));
    const auto* units = reinterpret_cast<const char16_t*>(cvCharArrayData(value));
    cvObjectWord(text, static_cast<uint32_t>(CvStringField::Value)) = cvRefOf(&value).offset;
    cvObjectWord(text, static_cast<uint32_t>(CvStringField::Length)) =
        static_cast<uint32_t>(length);
    // The hash is computed here from the copied chars and marked valid below. The two fields
    // belong together: code that changes one must keep the other true.
    cvObjectWord(text, static_cast<uint32_t>(CvStringField::HashCode)) =
        cvHashChars(units, static_cast<size_t>(length));
    cvObjectWord(text, static_cast<uint32_t>(CvStringField::HashCodeValid)) = 1;
    return static_cast<jstring>(string);
}

// Null or an object that is not a String gives 0, with nothing raised.
jsize GetStringLength(JNIEnv* env, jstring string) {
    CvObject* text = StringOf(env, string);
    return text ? cvStringLength(*text) : 0;
}

// Copies the text into a new buffer that the caller owns, or returns null when there is no memory.
// No terminator is added, so the reader needs GetStringLength: three chars take exactly six bytes.
jchar* CopyChars(CvObject& text) {
    const int32_t length = cvStringLength(text);
    auto* chars =
        static_cast<jchar*>(CopyBuffer(uint64_t{sizeof(jchar)} * static_cast<uint32_t>(length)));
    if (chars)
        (void)cvCopyStringChars(text, reinterpret_cast<char16_t*>(chars),
                                static_cast<uint32_t>(length));
    return chars;
}

const jchar* GetStringChars(JNIEnv* env, jstring string, jboolean* isCopy) {
    CvObject* text = StringOf(env, string);
    if (!text)
        return nullptr;
    // Set before the copy is tried, so it says nothing about success; only the returned pointer
    // does.
    SetCopy(isCopy, JNI_TRUE);
    return CopyChars(*text);
}

void ReleaseStringChars(JNIEnv* env, jstring string, const jchar* chars) {
    // GetStringChars gives a buffer for a String only, so the release asks for the same and needs
    // the string that the chars came from.
    if (StringOf(env, string))
        cvFree(const_cast<jchar*>(chars));
}

jstring NewStringUTF(JNIEnv* env, const char* bytes) {
    // Null bytes give a null reference without an exception, unlike a failed allocation.
    if (!bytes)
        return nullptr;
    CvRef<CvObject> string = cvNativeNewStringUTF(cvJniNativeEnv(env), bytes);
    if (!string) {
        cvJniRaiseOutOfMemory(env);
        return nullptr;
    }
    return static_cast<jstring>(cvJniNewLocal(env, string));
}

// The size in bytes without a terminator. Symbol text can be measured with strlen because modified
// UTF-8 writes U+0000 as two nonzero bytes. Chars are measured as they would be encoded: U+0061
// U+00E9 takes 1 + 2 = 3.
uint64_t UtfLength(CvObject& text) {
    const CvStringFields fields = cvStringFieldsOf(text);
    if (!fields.chars)
        return std::strlen(cvSymbolText(fields.symbol));
    return cvUtf16Utf8Size(reinterpret_cast<const char16_t*>(cvCharArrayData(*fields.chars)),
                           static_cast<uint32_t>(fields.length));
}

jsize GetStringUTFLength(JNIEnv* env, jstring string) {
    CvObject* text = StringOf(env, string);
    return text ? static_cast<jsize>(UtfLength(*text)) : 0;
}

const char* GetStringUTFChars(JNIEnv* env, jstring string, jboolean* isCopy) {
    CvObject* text = StringOf(env, string);
    if (!text)
        return nullptr;
    const uint64_t length = UtfLength(*text);
    // One byte more than the text, for the terminator: a text of 3 bytes gets 4, and the zero goes
    // to index 3. The conversion must write exactly what UtfLength counted.
    auto* bytes = static_cast<char*>(CopyBuffer(length + 1));
    if (!bytes)
        return nullptr;
    const CvStringFields fields = cvStringFieldsOf(*text);
    if (fields.chars)
        cvUtf16ToUtf8(reinterpret_cast<const char16_t*>(cvCharArrayData(*fields.chars)), bytes,
                      static_cast<uint32_t>(fields.length));
    else
        std::memcpy(bytes, cvSymbolText(fields.symbol), length);
    bytes[length] = '\0';
    SetCopy(isCopy, JNI_TRUE);
    return bytes;
}

void ReleaseStringUTFChars(JNIEnv*, jstring, const char* bytes) {
    // The UTF-8 form is a copy for either kind of String, so the string itself need not be looked
    // at.
    cvFree(const_cast<char*>(bytes));
}

// A region must start inside the string, so one at its end is refused, even an empty one.
bool RegionFits(JNIEnv* env, CvObject& text, jsize start, jsize length) {
    const int32_t size = cvStringLength(text);
    // For a size of 5, start 3 with length 2 fits, length 3 does not, and start 5 is refused even
    // with length 0. An empty string therefore has no valid region.
    if (start >= size || !cvRangeFits(start, length, size)) {
        cvJniRaise(env, "java/lang/StringIndexOutOfBoundsException");
        return false;
    }
    return true;
}

void GetStringRegion(JNIEnv* env, jstring string, jsize start, jsize length, jchar* buffer) {
    CvObject* text = StringOf(env, string);
    if (!text || !RegionFits(env, *text, start, length))
        return;
    // The reader serves both forms of String, so no char array has to exist. The range is checked
    // first, and a refused one leaves the buffer untouched.
    CvStringReader reader(*text, start);
    for (jsize i = 0; i < length; i++)
        buffer[i] = reader.next();
}

void GetStringUTFRegion(JNIEnv* env, jstring string, jsize start, jsize length, char* buffer) {
    CvObject* text = StringOf(env, string);
    if (!text || !RegionFits(env, *text, start, length))
        return;
    CvStringReader reader(*text, start);
    for (jsize i = 0; i < length; i++) {
        const char16_t c = reader.next();
        // Each char is encoded on its own, so the halves of a surrogate pair are not joined. The
        // buffer advances by the encoded size, and the caller must have room for up to three bytes
        // per char.
        cvUtf16ToUtf8(&c, buffer, 1);
        buffer += cvUtf16Utf8Size(&c, 1);
    }
}

const jchar* GetStringCritical(JNIEnv* env, jstring string, jboolean* isCopy) {
    CvObject* text = StringOf(env, string);
    if (!text)
        return nullptr;
    const CvStringFields fields = cvStringFieldsOf(*text);
    if (fields.chars) {
        SetCopy(isCopy, JNI_FALSE);
        // This points into the String's own array, so a write through it would change the String.
        return reinterpret_cast<const jchar*>(cvCharArrayData(*fields.chars));
    }
    SetCopy(isCopy, JNI_TRUE);
    return CopyChars(*text);
}

// Only a copy is freed: a String with a char array was handed out in place.
void ReleaseStringCritical(JNIEnv* env, jstring string, const jchar* chars) {
    CvObject* text = StringOf(env, string);
    // Nothing records how the chars were handed out; the String's form decides again, so the
    // caller must pass the same string as to GetStringCritical.
    if (text && !cvStringFieldsOf(*text).chars)
        cvFree(const_cast<jchar*>(chars));
}

}  // namespace

void cvJniFillStringFunctions(JNINativeInterface& table) {
    table.NewString = NewString;
    table.GetStringLength = GetStringLength;
    table.GetStringChars = GetStringChars;
    table.ReleaseStringChars = ReleaseStringChars;
    table.NewStringUTF = NewStringUTF;
    table.GetStringUTFLength = GetStringUTFLength;
    table.GetStringUTFChars = GetStringUTFChars;
    table.ReleaseStringUTFChars = ReleaseStringUTFChars;
    table.GetStringRegion = GetStringRegion;
    table.GetStringUTFRegion = GetStringUTFRegion;
    table.GetStringCritical = GetStringCritical;
    table.ReleaseStringCritical = ReleaseStringCritical;
}
