#pragma once
// Bringing the virtual machine up and down: set-up builds its global state in a fixed order of
// stages over the placed class library image, boot stacks on a new main thread the Java calls
// that initialise the library and start the main class, and stop and tear-down end the threads
// and undo exactly the stages that were completed. A second set-up after a tear-down starts
// afresh in the same process.

#include <cstdint>

#include "libjava/kernel/re/vm_options.h"

/// How far set-up came: Up, or the stage that failed. Tear-down takes the same value.
enum class CvSetupStage : int32_t {
    Up = 0,
    /// The image is not of this version, or the low-level library did not start.
    Library = 1,
    Heap = 2,
    Symbols = 3,
    StringCache = 4,
    RomLoader = 5,
    /// The library's services, its Class objects or the JNI tables.
    Classes = 6,
};

/// Sets the virtual machine up; Up, or the failing stage (its trace line written).
[[nodiscard]] CvSetupStage cvSetupVm(const CvVmOptions& options);

/// What boot answers.
enum class CvBootResult : int32_t {
    Booted = 0,
    Failed = 1,
};

/// Makes the main thread, pushes its five start-up calls (which run in the reverse order:
/// Thread.init, Brevo.run_brevo, System.init2 with the arguments, System.init3 with the system
/// class loader, ClassLoader.invokeMain with `mainClassName`) and makes it runnable. A failure
/// leaves what was pushed; tear-down frees it.
[[nodiscard]] CvBootResult cvBootVm(const CvVmOptions& options, const char* mainClassName);

/// Stops every thread and runs the native finalisers of the objects that still hold native
/// resources.
void cvStopVm();

/// What tear-down answers for a stage that names none.
inline constexpr int32_t kTeardownUnknownStage = -1;

/// Undoes the stages before `stage` (all of them for Up). Answers the stage for Library and Heap,
/// 0 otherwise, or kTeardownUnknownStage for a value that is not a stage.
int32_t cvTeardownVm(CvSetupStage stage);

/// The options of the running virtual machine, for the natives that hand them to Java.
const CvVmOptions& cvRunningVmOptions();
