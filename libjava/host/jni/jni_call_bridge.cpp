// The native function of every JNI-bound method: it calls the method's JNI function with the
// environment, the receiver's reference (or the class's, for a static method) and the arguments
// spread by the method's descriptor, and stores what the function answers as the Java result.

#include <bit>
#include <cstring>

#include "libjava/host/jni/jni_call.h"
#include "libjava/host/jni/jni_env.h"
#include "libjava/host/jni/jni_host.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/natives/vm_context.h"

namespace {

/// A method has at most this many argument words (the receiver counted), and so the call at most
/// this many stack words.
constexpr size_t kMaxArgumentWords = 256;
/// The argument words of a long or double.
constexpr uint32_t kWideArgumentWords = 2;

CvJniWord Integer(int64_t value) {
    CvJniWord word{};
    word.bits = static_cast<uint64_t>(value);
    return word;
}

CvJniWord Pointer(const void* pointer) {
    CvJniWord word{};
    word.pointer = pointer;
    return word;
}

// A reference argument: the local reference that the invoker made of it.
CvJniWord Reference(uint32_t word) {
    return Pointer(CvJniRef{word}.get());
}

// The integer and floating-point words of the arguments, in declaration order.
void Spread(CvNativeEnv& env, const CvMethod& method, const char* descriptor,
            CvJniArguments& arguments) {
    uint32_t word = method.has(CvMethodAccess::Static) ? 0 : 1;
    const char* type = descriptor + 1;
    for (uint32_t i = 0; i < method.argumentCount && *type && *type != ')'; i++) {
        const char letter = *type;
        type = cvSkipDescriptorType(type);
        const int32_t value = cvNativeArg(env, word);
        switch (letter) {
        case 'B': arguments.addInteger(Integer(static_cast<int8_t>(value))); break;
        case 'Z': arguments.addInteger(Integer(static_cast<uint8_t>(value))); break;
        case 'C': arguments.addInteger(Integer(static_cast<uint16_t>(value))); break;
        case 'S': arguments.addInteger(Integer(static_cast<int16_t>(value))); break;
        case 'I': arguments.addInteger(Integer(value)); break;
        case 'F': arguments.addVector(Integer(static_cast<uint32_t>(value))); break;
        case 'J': arguments.addInteger(Integer(cvNativeLongArg(env, word))); break;
        case 'D': arguments.addVector(Integer(cvNativeLongArg(env, word))); break;
        default: arguments.addInteger(Reference(static_cast<uint32_t>(value))); break;
        }
        word += letter == 'J' || letter == 'D' ? kWideArgumentWords : 1;
    }
}

CvNativeRequestCode StoreResult(CvNativeEnv& env, char type, const CvJniCallWords& words) {
    JNIEnv* jenv = cvJniEnvOf(env);
    if (cvJniExceptionPending(jenv))
        return CvNativeRequestCode::ExceptionPending;
    const uint64_t bits = words.integerResult.bits;
    switch (type) {
    case 'V': return CvNativeRequestCode::Returned;
    case 'Z': return cvNativeReturnInt(env, static_cast<uint8_t>(bits));
    case 'B': return cvNativeReturnInt(env, static_cast<int8_t>(bits));
    case 'C': return cvNativeReturnInt(env, static_cast<uint16_t>(bits));
    case 'S': return cvNativeReturnInt(env, static_cast<int16_t>(bits));
    case 'I': return cvNativeReturnInt(env, static_cast<int32_t>(bits));
    case 'J': return cvNativeReturnLong(env, static_cast<int64_t>(bits));
    case 'F':
        return cvNativeReturnFloat(
            env, std::bit_cast<float>(static_cast<uint32_t>(words.vectorResult.bits)));
    case 'D': return cvNativeReturnDouble(env, std::bit_cast<double>(words.vectorResult.bits));
    default: {
        // The answer is a reference that the native holds; one that finds nothing raises.
        const auto* handle = static_cast<const JniObjectTag*>(words.integerResult.pointer);
        const CvRef<CvObject> object = cvJniObjectRef(jenv, const_cast<JniObjectTag*>(handle));
        if (cvJniExceptionPending(jenv))
            return CvNativeRequestCode::ExceptionPending;
        return cvNativeReturnRef(env, object);
    }
    }
}

}  // namespace

CV_NATIVE(cvJniCallBridge) {
    const CvMethod& method = *cvNativeFrameOf(env).common.method;
    const CvJniFunction function = cvJniFunctionOf(method.jniFunction);
    const CvClass& declaring = *method.declaringClass.get();
    const char* descriptor = cvSymbolText(declaring.cpEntry(method.descriptorIndex));
    const char* close = descriptor ? std::strchr(descriptor, ')') : nullptr;
    if (!function || !kJniCallsSupported || !close)
        return cvNativeThrow(env, CvVmException::UnsatisfiedLinkError);
    JNIEnv* jenv = cvJniEnvOf(env);
    jobject self = nullptr;
    if (method.has(CvMethodAccess::Static)) {
        CvObject* classObject = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(&declaring)));
        self = cvJniNewLocal(jenv, cvRefOf(classObject));
        if (!self)
            return CvNativeRequestCode::ExceptionPending;
    } else {
        self = cvJniHandle(CvJniRef{receiver.offset}.get());
    }
    CvJniWord stack[kMaxArgumentWords];
    CvJniArguments arguments{stack};
    arguments.addInteger(Pointer(jenv));
    arguments.addInteger(Pointer(self));
    Spread(env, method, descriptor, arguments);
    const CvJniCallWords& words = arguments.call(function);
    return StoreResult(env, close[1], words);
}
