#pragma once
// What the virtual machine is created from. The plug-in's options builder fills more of it from
// its configuration file; a console host fills it from its command line (cvDefaultVmOptions).

#include <cstdint>

/// The options that set-up and boot read. The texts belong to the host and outlive the VM.
struct CvVmOptions {
    uint32_t heapBytes;
    /// Words of each thread's stack as the Java side counts them (threads/thread.h doubles them).
    uint32_t stackWords;
    /// The class of the system class loader, in slash form.
    const char* loaderClassName;
    /// The class whose main method runs, in slash or dot form.
    const char* mainClassName;
    int32_t argumentCount;
    const char* const* arguments;
    /// The descriptor of the system class loader's constructor.
    const char* loaderConstructor;
    /// The folders that the system class loader reads, separated by the path separator.
    const char* bootClassPath;
    const char* classPath;
    /// The last argument of the loader's constructor.
    int64_t loaderValue;
    /// The budget of taken branches of each run-loop call.
    int32_t runBudget;
    /// A slice ends after this many thread switches or this many milliseconds; 0 keeps the
    /// built-in limit.
    int32_t switchLimit;
    int32_t timeLimitMillis;
    /// A wake-up nearer than this counts as runnable; 0 keeps the built-in threshold.
    int32_t shortWaitMillis;
    /// The system properties, each key "=" value, that System.init2 receives; without them it
    /// receives the arguments.
    int32_t propertyCount;
    const char* const* properties;
};

/// The heap and stack that a virtual machine gets when its host names none.
inline constexpr uint32_t kDefaultHeapBytes = 0x100000;
inline constexpr uint32_t kDefaultStackWords = 0x8000;
/// Sizes below these are taken as not given.
inline constexpr uint32_t kMinHeapBytes = 1024;
inline constexpr uint32_t kMinStackWords = 256;
/// The system class loader's class when the host names none.
inline constexpr const char* kDefaultLoaderClass = "java/io/CorvelClassLoader";
inline constexpr const char* kDefaultLoaderConstructor =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/ClassLoader;J)V";

/// Options with nothing given: cvCreateVm puts the defaults in their place.
CvVmOptions cvEmptyVmOptions();
