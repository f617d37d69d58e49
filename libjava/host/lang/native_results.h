#pragma once
// What every native of the class library does at its end: store its Java result, or raise an
// exception by class alone. The natives attach no message: exception dispatch makes the object
// with its no-argument constructor.

#include <bit>
#include <cstdint>

#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"

/// Classes of the library that natives raise and the virtual machine does not; the rows of
/// kLibraryExceptionNames.
enum class CvLibraryException : uint8_t {
    BindException,
    CloneNotSupportedException,
    ConnectException,
    DataFormatException,
    ExceptionInInitializerError,
    IllegalArgumentException,
    IllegalAccessException,
    IllegalThreadStateException,
    IndexOutOfBoundsException,
    InstantiationException,
    InternalError,
    InterruptedIOException,
    InvalidClassException,
    IOException,
    NoSuchFieldException,
    NoRouteToHostException,
    RuntimeException,
    SocketException,
    StringIndexOutOfBoundsException,
    SyncFailedException,
    UnknownHostException,
    UnsupportedOperationException,
    BackTraceCall,
    Count,
};

/// Raises `exception`, or VirtualMachineError while the library lacks its class; answers
/// ExceptionPending.
CvNativeRequestCode cvNativeThrow(CvNativeEnv& env, CvLibraryException exception);
CvNativeRequestCode cvNativeThrow(CvNativeEnv& env, CvVmException exception);

/// Stores the native's result and answers Returned.
CvNativeRequestCode cvNativeReturnInt(CvNativeEnv& env, int32_t value);
CvNativeRequestCode cvNativeReturnBoolean(CvNativeEnv& env, bool value);
CvNativeRequestCode cvNativeReturnLong(CvNativeEnv& env, int64_t value);
CvNativeRequestCode cvNativeReturnFloat(CvNativeEnv& env, float value);
CvNativeRequestCode cvNativeReturnDouble(CvNativeEnv& env, double value);
CvNativeRequestCode cvNativeReturnRef(CvNativeEnv& env, CvRef<CvObject> object);
CvNativeRequestCode cvNativeReturnObject(CvNativeEnv& env, CvObject* object);

/// The float or double argument that starts at word i.
inline float cvNativeFloatArg(CvNativeEnv& env, uint32_t i) {
    return std::bit_cast<float>(cvNativeArg(env, i));
}
inline double cvNativeDoubleArg(CvNativeEnv& env, uint32_t i) {
    return std::bit_cast<double>(cvNativeLongArg(env, i));
}
/// The object of a reference argument; null for null.
inline CvObject* cvNativeObjectArg(CvNativeEnv& env, uint32_t i) {
    return CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, i))}.get();
}
