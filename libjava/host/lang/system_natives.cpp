// The natives of java/lang/System, java/lang/Runtime and the library's debug sink java/lang/DOS.

#include <cstring>
#include <iterator>
#include <string>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/exec/exit_status.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/host_calls.h"
#include "libjava/kernel/vm/natives/array_range.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/support/vm_clock.h"
#include "libjava/kernel/vm/support/vm_messages.h"

namespace {

constexpr const char* kSystemClass = "java/lang/System";

/// The system properties that the host answers, by getProperty0's index.
enum class HostProperty : int32_t {
    UserDirectory,
    FileSeparator,
    LineSeparator,
    FileEncoding,
    PathSeparator,
    UserTimeZone,
    UserLanguage,
    UserRegion,
    JavaHome,
    BuildLocale,
    Count,
};

// Indexed by HostProperty, so both lists must keep the same order. The assertion below compares
// their lengths alone: with two keys swapped it would still hold, and a key would be paired with
// another property's value.
constexpr const char* kPropertyKeys[] = {
    "user.dir",      "file.separator", "line.separator", "file.encoding", "path.separator",
    "user.timezone", "user.language",  "user.region",    "java.home",     "buildlocale",
};
static_assert(std::size(kPropertyKeys) == static_cast<size_t>(HostProperty::Count));

/// The elements of the {key, value} pair that getProperty0 answers.
enum class PairElement : uint32_t { Key = 0, Value = 1, Count = 2 };

// A null result leaves the pair without a value. BuildLocale has no field of its own and answers
// the user's language, so indexes 6 and 9 give the same text under two keys.
const char* PropertyValue(const CvSystemInfo& info, HostProperty property) {
    switch (property) {
    case HostProperty::UserDirectory: return info.userDirectory;
    case HostProperty::FileSeparator: return info.fileSeparator;
    case HostProperty::LineSeparator: return info.lineSeparator;
    case HostProperty::FileEncoding: return info.fileEncoding;
    case HostProperty::PathSeparator: return info.pathSeparator;
    case HostProperty::UserTimeZone: return info.userTimeZone;
    case HostProperty::UserLanguage: return info.userLanguage;
    case HostProperty::UserRegion: return info.userRegion;
    case HostProperty::JavaHome: return info.installDirectory;
    case HostProperty::BuildLocale: return info.userLanguage;
    case HostProperty::Count: break;
    }
    return nullptr;
}

// The three standard streams are final statics; their setters store them here all the same.
CvNativeRequestCode SetStandardStream(CvNativeEnv& env, const char* field) {
    // The field is found by name and written through the class object's static words, a route on
    // which the final modifier is not looked at. If the class, the field or the class object is
    // missing, InternalError is thrown before anything is stored.
    CvClass* system = cvLibraryClass(kSystemClass);
    const CvField* stream = system ? cvFindFieldByName(*system, field) : nullptr;
    CvObject* classObject = system ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(system))) : nullptr;
    if (!stream || !classObject)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    cvClassStaticWord(*classObject, stream->slot) = static_cast<uint32_t>(cvNativeArg(env, 0));
    return CvNativeRequestCode::Returned;
}

bool IsPrimitiveArray(const CvObject& array) {
    return array.classOrElement.isPrimitive();
}

// Arguments: source, source position, destination, destination position, length.
CvNativeRequestCode ArrayCopy(CvNativeEnv& env) {
    CvObject* source = cvNativeObjectArg(env, 0);
    const int32_t sourcePos = cvNativeIntArg(env, 1);
    CvObject* destination = cvNativeObjectArg(env, 2);
    const int32_t destinationPos = cvNativeIntArg(env, 3);
    const int32_t length = cvNativeIntArg(env, 4);
    if (!source || !destination)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    // The kind comes first because classOrElement means an element type only in an array; in a
    // plain object it names the object's class.
    if (source->kind() != CvBlockKind::Array || destination->kind() != CvBlockKind::Array)
        return cvNativeThrow(env, CvVmException::ArrayStoreException);
    // Primitive arrays must agree exactly: int[] to float[] is refused although both have
    // four-byte elements. Two reference arrays pass whatever their element types, since the loop
    // below tests the elements one by one.
    const bool primitive = IsPrimitiveArray(*source);
    if (primitive != IsPrimitiveArray(*destination) ||
        (primitive && source->classOrElement != destination->classOrElement))
        return cvNativeThrow(env, CvVmException::ArrayStoreException);
    // Both ranges are checked before the first byte moves, so a bad position or length leaves the
    // destination untouched. The casts to unsigned below count on this too, for a negative
    // position would turn into a huge offset.
    if (!cvRangeFits(sourcePos, length, source->lengthOrLink) ||
        !cvRangeFits(destinationPos, length, destination->lengthOrLink))
        return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
    // Positions and lengths become byte counts by shifting: for four-byte ints the shift is 2, so
    // position 3 lies 12 bytes in. One shift serves both arrays, as they share a primitive type or
    // both hold references.
    const uint32_t shift = cvElementSizeShift(source->classOrElement);
    auto* from =
        reinterpret_cast<uint8_t*>(source->data()) + (size_t{uint32_t(sourcePos)} << shift);
    auto* to = reinterpret_cast<uint8_t*>(destination->data()) +
               (size_t{uint32_t(destinationPos)} << shift);
    // No element check is needed when the elements are primitive or come from this very array. The
    // ranges may overlap here, which memmove allows: moving [1,2,3,4] from 0 to 1 with length 3
    // gives [1,1,2,3].
    if (source == destination || primitive) {
        std::memmove(to, from, size_t{uint32_t(length)} << shift);
        return CvNativeRequestCode::Returned;
    }
    // Each reference must fit the destination; those before a misfit stay copied.
    const auto* elements = reinterpret_cast<const uint32_t*>(from);
    auto* targets = reinterpret_cast<uint32_t*>(to);
    // The two arrays are different objects here, so a plain forward loop cannot overwrite what it
    // has yet to read. A null fits any reference array and is copied without a check.
    for (int32_t i = 0; i < length; i++) {
        CvObject* element = cvObjectAt(elements[i]);
        if (element && !cvCheckInstanceOf(element, destination->classOrElement))
            return cvNativeThrow(env, CvVmException::ArrayStoreException);
        targets[i] = elements[i];
    }
    return CvNativeRequestCode::Returned;
}

// The pair is passed as its stack slot, not as an object pointer, and is read only after the
// string is made: that allocation may collect, and the slot is where the array is still to be
// found.
CvNativeRequestCode StoreString(CvNativeEnv& env, CvRef<CvObject>* pair, PairElement element,
                                const char* text) {
    // A property without a value is no failure: the element keeps what the new array held and the
    // caller goes on.
    if (!text)
        return CvNativeRequestCode::Returned;
    CvRef<CvObject> string = cvNativeNewStringUTF(env, text);
    if (!string)
        return CvNativeRequestCode::ExceptionPending;
    cvObjectWord(*pair->get(), static_cast<uint32_t>(element)) = string.offset;
    return CvNativeRequestCode::Returned;
}

// Word 1 is the name, as word 0 holds the receiver. A null name is told apart from a refused one
// by its exception.
CvNativeRequestCode LoadLibrary(CvNativeEnv& env) {
    if (!cvNativeObjectArg(env, 1))
        return cvNativeThrow(env, CvVmException::NullPointerException);
    // No native library can be loaded into this virtual machine: every name is refused, so that
    // a caller never takes a library for loaded when nothing was.
    return cvNativeThrow(env, CvVmException::UnsatisfiedLinkError);
}

}  // namespace

CV_NATIVE(Java_java_lang_System_arraycopy) {
    return ArrayCopy(env);
}

CV_NATIVE(Java_java_lang_System_currentTimeMillis) {
    uint32_t high = 0, low = 0;
    // The clock answers two 32-bit halves. The high one is widened before the shift, because
    // shifting a 32-bit value by 32 is undefined; high 1 and low 5 make 4294967301.
    cvCurrentTimeMillis(high, low);
    return cvNativeReturnLong(env, static_cast<int64_t>((uint64_t{high} << 32) | low));
}

CV_NATIVE(Java_java_lang_System_getProperty0) {
    const int32_t index = cvNativeIntArg(env, 0);
    // Valid indexes run from 0 to 9, as Count is no property. One outside answers null and does
    // not throw, so a caller can count upwards until it meets null.
    if (index < 0 || index >= static_cast<int32_t>(HostProperty::Count))
        return cvNativeReturnRef(env, {});
    // Zeroed because the result of the call below is dropped: a field that it does not fill then
    // holds no leftover bytes.
    CvSystemInfo info{};
    (void)cvGetSystemInfo(&info);
    CvClass* stringClass = cvHeapClasses().stringClass;
    // Reserved before the array is made, so that the push below has its room and a full stack is
    // reported early.
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(cvRefOf(stringClass)),
                                             static_cast<int32_t>(PairElement::Count), 0, nullptr);
    if (!array)
        return CvNativeRequestCode::ExceptionPending;
    // On the stack the array stays reachable while the two strings are made; held in a local
    // alone, it could be lost to a collection between them.
    CvRef<CvObject>* pair = cvNativePushRef(env, array);
    if (StoreString(env, pair, PairElement::Key, kPropertyKeys[index]) !=
            CvNativeRequestCode::Returned ||
        StoreString(env, pair, PairElement::Value,
                    PropertyValue(info, static_cast<HostProperty>(index))) !=
            CvNativeRequestCode::Returned)
        return CvNativeRequestCode::ExceptionPending;
    return cvNativeReturnRef(env, *pair);
}

CV_NATIVE(Java_java_lang_System_setIn0) {
    return SetStandardStream(env, "in");
}
CV_NATIVE(Java_java_lang_System_setOut0) {
    return SetStandardStream(env, "out");
}
CV_NATIVE(Java_java_lang_System_setErr0) {
    return SetStandardStream(env, "err");
}

CV_NATIVE(Java_java_lang_Runtime_exit0) {
    // The status is stored before StopVm is answered, so it is in place when the machine stops.
    cvSetVmExitStatus(cvNativeIntArg(env, 0));
    (void)cvNativeReturnInt(env, cvNativeIntArg(env, 0));
    return CvNativeRequestCode::StopVm;
}

CV_NATIVE(Java_java_lang_Runtime_freeMemory) {
    return cvNativeReturnLong(env, cvHeapFreeBytes());
}

CV_NATIVE(Java_java_lang_Runtime_totalMemory) {
    return cvNativeReturnLong(env, cvHeapTotalBytes());
}

CV_NATIVE(Java_java_lang_Runtime_gc) {
    cvNativeCollectGarbage(env);
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_Runtime_load0) {
    return LoadLibrary(env);
}

CV_NATIVE(Java_java_lang_Runtime_loadLibrary0) {
    return LoadLibrary(env);
}

// Arguments: bytes, offset, count, number.
CV_NATIVE(Java_java_lang_DOS_msg) {
    CvObject* bytes = cvNativeObjectArg(env, 0);
    const int32_t offset = cvNativeIntArg(env, 1);
    int32_t count = cvNativeIntArg(env, 2);
    // Without bytes the number is printed instead, as unsigned: -1 comes out as 4294967295.
    if (!bytes) {
        cvDosMsgSink(std::to_string(static_cast<uint32_t>(cvNativeIntArg(env, 3))).c_str());
        return CvNativeRequestCode::Returned;
    }
    const int32_t length = bytes->lengthOrLink;
    // An offset equal to the length is accepted and gives an empty text; one beyond it prints
    // nothing.
    if (offset < 0 || offset > length)
        return CvNativeRequestCode::Returned;
    // A negative or too large count means the rest of the array: with length 10 and offset 4, both
    // -1 and 20 become 6. Comparing with length - offset avoids the overflow that offset + count
    // could cause.
    if (count < 0 || count > length - offset)
        count = length - offset;
    const auto* data = reinterpret_cast<const char*>(bytes->data()) + offset;
    // The copy adds the closing zero byte that a Java array does not have.
    cvDosMsgSink(std::string(data, static_cast<size_t>(count)).c_str());
    return CvNativeRequestCode::Returned;
}
