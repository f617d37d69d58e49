// The natives of java/lang/String. Each works on both forms of a String (string_text.h): one
// made at run time holds a char array, a constant or an interned text may hold only a symbol.

#include "libjava/host/lang/character_properties.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/array_range.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

// Argument index of the receiver in instance natives. Natives that take no receiver, such as
// hashCode0, find their first ordinary argument at this index.
constexpr uint32_t kReceiver = 0;
constexpr int32_t kNotFound = -1;
// A code point above this needs two chars, so crn can never match it against a single one.
constexpr int32_t kLargestChar = 0xFFFF;
constexpr unsigned kHighByteShift = 8;

// Case changes of the Turkish and Azeri alphabets, where i and I are two letters each.
constexpr char16_t kCapitalIWithDot = 0x0130;
constexpr char16_t kSmallDotlessI = 0x0131;
constexpr char16_t kSharpS = 0x00DF;

// The numbers are the direction argument that the Java side passes to crn.
enum class Search : int32_t { Forward = 0, Backward = 1 };

// Reads the argument slot anew on each call. After an allocation, call it again instead of keeping
// the old reference, because the object may have moved. The slot must not hold null.
CvObject& Receiver(CvNativeEnv& env) {
    return *cvNativeObjectArg(env, kReceiver);
}

// Agreement in either case is enough, because some letters meet in only one of them. In Unicode,
// dotless i (0x0131) and i have different lower-case forms but share the capital I.
bool CharsEqualIgnoringCase(char16_t a, char16_t b) {
    return a == b || cvCharToLowerCase(a) == cvCharToLowerCase(b) ||
           cvCharToUpperCase(a) == cvCharToUpperCase(b);
}

char16_t ChangeCase(char16_t c, bool turkish, bool upper) {
    if (turkish && upper) {
        if (c == u'i')
            return kCapitalIWithDot;
        if (c == kSmallDotlessI)
            return u'I';
        if (c == kSharpS)
            return u'S';
    } else if (turkish) {
        if (c == kCapitalIWithDot)
            return u'i';
        if (c == u'I')
            return kSmallDotlessI;
    }
    return upper ? cvCharToUpperCase(c) : cvCharToLowerCase(c);
}

// The first index at which `pattern` occurs at or after `start`, or kNotFound.
int32_t FindString(CvObject& string, CvObject& pattern, int32_t start) {
    const int32_t length = cvStringFieldsOf(string).length;
    const int32_t patternLength = cvStringFieldsOf(pattern).length;
    if (start < 0)
        start = 0;
    // The start is tested before the pattern's length, so the empty text is not found at the end:
    // "".indexOf("") and "abc".indexOf("", 3) answer -1, as the library has always answered.
    if (start >= length)
        return kNotFound;
    if (patternLength == 0)
        return start;
    // Reading the lead char is valid only because the empty pattern has been answered above.
    CvStringReader first{pattern, 0};
    const char16_t lead = first.next();
    CvStringReader scan{string, start};
    // A pattern longer than the text makes the bound negative, so the loop does not run. The bound
    // also keeps the inner comparison within the text.
    for (int32_t p = start; p <= length - patternLength; p++) {
        if (scan.next() != lead)
            continue;
        // Separate readers check the rest of the pattern, so a failed attempt does not disturb the
        // scan. Searching "aab" for "ab", index 0 matches the lead but then meets a instead of b;
        // the scan goes on to index 1, where both chars match, and 1 is returned.
        CvStringReader text{string, p + 1};
        CvStringReader rest{pattern, 1};
        int32_t matched = 1;
        while (matched < patternLength && text.next() == rest.next())
            matched++;
        if (matched == patternLength)
            return p;
    }
    return kNotFound;
}

}  // namespace

CV_NATIVE(Java_java_lang_String_charAt) {
    const int32_t index = cvNativeIntArg(env, 1);
    CvObject& string = Receiver(env);
    // An index equal to the length is refused too, so the empty String has no valid index.
    if (index < 0 || index >= cvStringFieldsOf(string).length)
        return cvNativeThrow(env, CvLibraryException::StringIndexOutOfBoundsException);
    return cvNativeReturnInt(env, CvStringReader{string, index}.next());
}

// Arguments: destination chars, source bytes, high byte, offset, count.
CV_NATIVE(Java_java_lang_String_setupvalue1) {
    CvObject* chars = cvNativeObjectArg(env, 0);
    CvObject* bytes = cvNativeObjectArg(env, 1);
    const int32_t highByte = cvNativeIntArg(env, 2);
    const int32_t offset = cvNativeIntArg(env, 3);
    const int32_t count = cvNativeIntArg(env, 4);
    // Comes before the null test: a count of zero succeeds even with null arrays.
    if (count == 0)
        return CvNativeRequestCode::Returned;
    if (!bytes || !chars)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    // The offset applies to the source only; the chars are written from index 0 of the
    // destination.
    if (!cvRangeFits(offset, count, cvArrayLength(*bytes)) ||
        !cvRangeFits(0, count, cvArrayLength(*chars)))
        return cvNativeThrow(env, CvLibraryException::IndexOutOfBoundsException);
    // The cast keeps 16 bits, so only the low eight bits of the argument count: 0x04 becomes
    // 0x0400, and the byte 0x10 then gives the char 0x0410.
    const auto high = static_cast<char16_t>(highByte << kHighByteShift);
    char16_t* out = cvCharArrayData(*chars);
    // The bytes are read as unsigned. Sign extension would turn 0xE9 into 0xFFE9 and overwrite the
    // high byte in the OR below.
    const auto* in = reinterpret_cast<const uint8_t*>(cvByteArrayData(*bytes)) + offset;
    for (int32_t i = 0; i < count; i++)
        out[i] = static_cast<char16_t>(high | in[i]);
    return CvNativeRequestCode::Returned;
}

// Arguments: symbol, first char, destination, destination index, count. The Java caller checks
// the ranges too; the native checks them again, since a wrong range would write outside the array.
CV_NATIVE(Java_java_lang_String_getChars0) {
    const CvSymbolId symbol = static_cast<CvSymbolId>(cvNativeIntArg(env, 0));
    const int32_t first = cvNativeIntArg(env, 1);
    CvObject* destination = cvNativeObjectArg(env, 2);
    const int32_t at = cvNativeIntArg(env, 3);
    const int32_t count = cvNativeIntArg(env, 4);
    const char* text = cvSymbolText(symbol);
    if (!destination)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    // A symbol without text is reported in the same way as a range outside the text. The count is
    // in chars, not in encoded bytes.
    if (!text || !cvRangeFits(first, count, static_cast<int32_t>(cvSymbolCharCount(symbol))))
        return cvNativeThrow(env, CvLibraryException::StringIndexOutOfBoundsException);
    if (!cvRangeFits(at, count, cvArrayLength(*destination)))
        return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
    // Chars take a varying number of bytes in the symbol's encoding, so the first one wanted is
    // reached by decoding those before it.
    for (int32_t i = 0; i < first; i++)
        (void)cvUtf8NextChar(text);
    char16_t* out = cvCharArrayData(*destination) + at;
    for (int32_t i = 0; i < count; i++)
        out[i] = cvUtf8NextChar(text);
    return CvNativeRequestCode::Returned;
}

// Arguments: receiver, symbol, length.
CV_NATIVE(Java_java_lang_String_getCharArray0) {
    const CvSymbolId symbol = static_cast<CvSymbolId>(cvNativeIntArg(env, 1));
    const int32_t length = cvNativeIntArg(env, 2);
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(CvType::Char), length, 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    // The allocation may have moved the symbol's text: read it only now.
    const char* text = cvSymbolText(symbol);
    // The length comes from the caller, so the copy is bounded by the symbol's own char count as
    // well and cannot decode past the text. A symbol without text copies nothing.
    const int32_t held = text ? static_cast<int32_t>(cvSymbolCharCount(symbol)) : 0;
    char16_t* out = cvCharArrayData(*array.get());
    for (int32_t i = 0; i < length && i < held; i++)
        out[i] = cvUtf8NextChar(text);
    return cvNativeReturnRef(env, array);
}

// Hashes the symbol directly, without needing a String object or a char array.
CV_NATIVE(Java_java_lang_String_hashCode0) {
    return cvNativeReturnInt(
        env, static_cast<int32_t>(cvSymbolHash(static_cast<CvSymbolId>(cvNativeIntArg(env, 0)))));
}

CV_NATIVE(Java_java_lang_String_intern) {
    // A String that already has a symbol skips the interning, and with it the allocation that may
    // fail.
    CvSymbolId symbol = cvStringFieldsOf(Receiver(env)).symbol;
    if (!symbol) {
        symbol = cvNativeInternString(env, kReceiver);
        if (symbol == kNoSymbol)
            return CvNativeRequestCode::ExceptionPending;
    }
    // Interning may have collected: the receiver is read again from its argument slot.
    CvObject* cached = cvStringCacheInsert(symbol, &Receiver(env));
    // The object returned is the one the cache answers with, which need not be the receiver. Null
    // means that the entry could not be made.
    if (!cached)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    return cvNativeReturnObject(env, cached);
}

CV_NATIVE(Java_java_lang_String_compareTo) {
    CvObject* other = cvNativeObjectArg(env, 1);
    if (!other)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    return cvNativeReturnInt(
        env, cvCompareStrings(cvStringTextOf(Receiver(env)), cvStringTextOf(*other)));
}

// Arguments: receiver, ignore case, offset in the receiver, other String, offset in it, count.
CV_NATIVE(Java_java_lang_String_regionMatches) {
    const bool ignoreCase = cvNativeIntArg(env, 1) != 0;
    const int32_t offset = cvNativeIntArg(env, 2);
    CvObject* other = cvNativeObjectArg(env, 3);
    const int32_t otherOffset = cvNativeIntArg(env, 4);
    const int32_t count = cvNativeIntArg(env, 5);
    if (!other)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    // A null other String has already thrown by now, even for an empty region. A count of zero or
    // less then matches whatever the offsets are.
    if (count <= 0)
        return cvNativeReturnBoolean(env, true);
    CvObject& string = Receiver(env);
    // The count is subtracted from the length instead of being added to the offset: with count
    // positive the subtraction cannot overflow, while a large offset plus count could. A count
    // above the length gives a negative limit, which every offset left exceeds.
    if (offset < 0 || otherOffset < 0 || offset > cvStringFieldsOf(string).length - count ||
        otherOffset > cvStringFieldsOf(*other).length - count)
        return cvNativeReturnBoolean(env, false);
    CvStringReader left{string, offset};
    CvStringReader right{*other, otherOffset};
    for (int32_t i = 0; i < count; i++) {
        const char16_t a = left.next();
        const char16_t b = right.next();
        // Case is folded only when the chars differ and the caller asked for it, so equal chars
        // cost one comparison.
        if (a != b && !(ignoreCase && CharsEqualIgnoringCase(a, b)))
            return cvNativeReturnBoolean(env, false);
    }
    return cvNativeReturnBoolean(env, true);
}

// Arguments: receiver, char, start index, direction.
CV_NATIVE(Java_java_lang_String_crn) {
    const int32_t wanted = cvNativeIntArg(env, 1);
    const int32_t start = cvNativeIntArg(env, 2);
    // Any value other than Backward takes the forward path below.
    const auto direction = static_cast<Search>(cvNativeIntArg(env, 3));
    CvObject& string = Receiver(env);
    const int32_t length = cvStringFieldsOf(string).length;
    if (wanted < 0 || wanted > kLargestChar)
        return cvNativeReturnInt(env, kNotFound);
    if (direction == Search::Backward) {
        // Read forwards up to the start, remembering the last match: a symbol's text is decoded
        // only from its beginning.
        const int32_t last = start < length - 1 ? start : length - 1;
        int32_t found = kNotFound;
        CvStringReader reader{string, 0};
        for (int32_t i = 0; i <= last; i++) {
            if (reader.next() == wanted)
                found = i;
        }
        return cvNativeReturnInt(env, found);
    }
    // A negative start counts as 0, and one at or past the length finds nothing.
    const int32_t first = start > 0 ? start : 0;
    CvStringReader reader{string, first};
    for (int32_t i = first; i < length; i++) {
        if (reader.next() == wanted)
            return cvNativeReturnInt(env, i);
    }
    return cvNativeReturnInt(env, kNotFound);
}

// Arguments: receiver, pattern, start index.
CV_NATIVE(Java_java_lang_String_indexOf) {
    CvObject* pattern = cvNativeObjectArg(env, 1);
    if (!pattern)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    return cvNativeReturnInt(env, FindString(Receiver(env), *pattern, cvNativeIntArg(env, 2)));
}

// Arguments: receiver, old char, new char.
CV_NATIVE(Java_java_lang_String_replace) {
    const auto oldChar = static_cast<char16_t>(cvNativeIntArg(env, 1));
    const auto newChar = static_cast<char16_t>(cvNativeIntArg(env, 2));
    // Both slots must be reserved before the pushes below, which do not check for room themselves
    // here.
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    // The String and the array are held in stack slots and read through these pointers after each
    // call, because the replacement may allocate and move them.
    CvRef<CvObject>* string = cvNativePushRef(env, receiver);
    CvRef<CvObject>* chars = cvNativePushRef(env, {});
    if (cvNativeReplaceChar(env, string, oldChar, newChar, chars) != CvNativeRequestCode::Returned)
        return CvNativeRequestCode::ExceptionPending;
    // Success with the slot still null means that no new array was made, so the receiver itself is
    // the answer.
    if (!*chars)
        return cvNativeReturnRef(env, *string);
    CvRef<CvObject> replaced = cvNativeNewStringFromChars(env, *chars);
    if (!replaced)
        return CvNativeRequestCode::ExceptionPending;
    return cvNativeReturnRef(env, replaced);
}

// Arguments: receiver, Turkish flag, direction (non-zero: upper case).
CV_NATIVE(Java_java_lang_String_caseConv) {
    const bool turkish = cvNativeIntArg(env, 1) != 0;
    const bool upper = cvNativeIntArg(env, 2) != 0;
    const int32_t length = cvStringFieldsOf(Receiver(env)).length;
    // Despite its name, this counts the leading chars that stay the same. Lowering "abCd" stops it
    // at 2.
    int32_t changed = 0;
    {
        CvStringReader reader{Receiver(env), 0};
        while (changed < length) {
            const char16_t c = reader.next();
            if (ChangeCase(c, turkish, upper) != c)
                break;
            changed++;
        }
    }
    // Nothing changes, the empty String included: the receiver is returned and nothing is
    // allocated.
    if (changed == length)
        return cvNativeReturnRef(env, receiver);
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(CvType::Char), length, 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    char16_t* out = cvCharArrayData(*array.get());
    // A new reader is made because the allocation may have moved the receiver, which the first
    // reader was built on.
    CvStringReader reader{Receiver(env), 0};
    for (int32_t i = 0; i < length; i++) {
        const char16_t c = reader.next();
        // The prefix already found unchanged is copied without mapping it again: for "abCd",
        // indexes 0 and 1 are copied and 2 and 3 are converted.
        out[i] = i < changed ? c : ChangeCase(c, turkish, upper);
    }
    CvRef<CvObject> converted = cvNativeNewStringFromChars(env, array);
    if (!converted)
        return CvNativeRequestCode::ExceptionPending;
    return cvNativeReturnRef(env, converted);
}
