// Strings for natives: a String over a char array, and a copy with one char replaced. Both read a
// String of either form, chars or symbol text, through cvCopyStringChars.

#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

uint32_t& StringWord(CvObject& string, CvStringField field) {
    return cvObjectWord(string, static_cast<uint32_t>(field));
}

char16_t* CharsOf(CvObject& array) {
    return reinterpret_cast<char16_t*>(array.data());
}

}  // namespace

CvNativeRequestCode cvNativeReplaceChar(CvNativeEnv& env, CvRef<CvObject>* stringSlot,
                                        uint16_t oldChar, uint16_t newChar,
                                        CvRef<CvObject>* chars) {
    *chars = {};
    CvObject* string = stringSlot->get();
    if (!string)
        return CvNativeRequestCode::Returned;
    // The copy is made first and dropped when nothing was replaced: a String backed by a symbol
    // has no chars to search until it is decoded.
    int32_t length = cvStringLength(*string);
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(CvType::Char), length, 0, nullptr);
    if (!array.offset)
        return CvNativeRequestCode::ExceptionPending;
    // The allocation may have moved the String: its slot says where it is now.
    char16_t* out = CharsOf(*array.get());
    cvCopyStringChars(*stringSlot->get(), out, static_cast<uint32_t>(length));
    bool replaced = false;
    for (int32_t i = 0; i < length; i++) {
        if (out[i] == oldChar) {
            out[i] = newChar;
            replaced = true;
        }
    }
    if (replaced)
        *chars = array;
    return CvNativeRequestCode::Returned;
}

CvRef<CvObject> cvNativeNewStringFromChars(CvNativeEnv& env, CvRef<CvObject> charArray) {
    if (!charArray.offset) {
        cvRaise(*env.thread, CvVmException::NullPointerException);
        return {};
    }
    uint32_t kept = charArray.offset;
    CvRef<CvObject> string = cvNativeNewObject(env, cvHeapClasses().stringClass, 1, &kept);
    if (!string.offset)
        return {};
    CvObject& chars = *CvRef<CvObject>{kept}.get();
    CvObject& made = *string.get();
    auto length = static_cast<uint32_t>(chars.lengthOrLink);
    StringWord(made, CvStringField::Value) = kept;
    StringWord(made, CvStringField::Length) = length;
    StringWord(made, CvStringField::HashCode) = cvHashChars(CharsOf(chars), length);
    StringWord(made, CvStringField::HashCodeValid) = 1;
    StringWord(made, CvStringField::Peer) = 0;
    return string;
}
