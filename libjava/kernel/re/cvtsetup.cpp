/*
 * Builds the virtual machine's process-wide state step by step and takes it down again. cvSetupVm
 * returns at the first step that must succeed and does not, and the stage it answers tells
 * cvTeardownVm which earlier steps to undo. Tear-down frees in the reverse order of set-up, with
 * ShutDownLibrary and FreeClassesAndBelow as the tails that several stages share. cvStopVm belongs
 * before the tear-down of a running machine, because the finalizers it runs concern objects whose
 * heap tear-down frees.
 */
#include "libjava/kernel/re/cvtsetup.h"

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/exec/exit_status.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/gc/collector.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/image/rom_image.h"
#include "libjava/kernel/vm/loaders/builtin_loaders.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/natives/exit_finalizers.h"
#include "libjava/kernel/vm/natives/jni_refs.h"
#include "libjava/kernel/vm/support/vm_library.h"
#include "libjava/kernel/vm/support/vm_messages.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr int32_t kTraceLevel = -1;
constexpr const char* kSourcePath = "libjava\\kernel\\re\\cvtsetup";

CvVmOptions gRunningOptions{};

CvSetupStage Fail(CvSetupStage stage, const char* message, int32_t number, const char* detail) {
    cvTrace(kTraceLevel, message, number, detail);
    return stage;
}

// The image goes to its fixed place before its version can be read; a refused image is gone again.
bool PlaceImage() {
    // Nothing has been placed when the reservation fails, so this exit has nothing to undo.
    if (!cvArenaReserve())
        return false;
    if (cvPlaceRomImage(cvEmbeddedRomImage()) == CvJavaError::Done &&
        cvRomImageVersion() == kRomImageVersion)
        return true;
    cvForgetRomImage();
    cvArenaReset();
    return false;
}

// The class indexes are arena blocks, so they are forgotten before cvArenaReset; otherwise their
// list would survive into the next set-up and lead into an arena that has been reset.
void ShutDownLibrary() {
    cvForgetVmExceptionClasses();
    cvForgetAllClassIndexes();
    cvForgetRomImage();
    cvArenaReset();
    cvLibShutdown();
}

void FreeClassesAndBelow() {
    cvFreeClasses();
    cvFreeStringCache();
    cvFreeSymbols();
    cvFreeHeap();
    ShutDownLibrary();
}

// The collector reaches the JNI references through these hooks: the global table, and the local
// frames of every JNI native frame.
void InstallJniRoots() {
    // Starts from the hooks already installed, so the runNativeFinalizer that cvSetupVm set
    // earlier is kept.
    CvGcRootHooks hooks = cvGcRootHooks();
    hooks.visitJniGlobals = cvJniMarkGlobalRefs;
    hooks.visitJniLocals = [](CvJniLocalFrame& frame) { cvJniMarkLocalRefs(&frame); };
    cvGcSetRootHooks(hooks);
}

}  // namespace

CvVmOptions cvEmptyVmOptions() {
    return CvVmOptions{};
}

// Refers to the one stored copy, so a later cvSetupVm changes what a holder of the reference sees.
const CvVmOptions& cvRunningVmOptions() {
    return gRunningOptions;
}

CvSetupStage cvSetupVm(const CvVmOptions& options) {
    gRunningOptions = options;
    // The status outlives a tear-down, so a second set-up in the same process has to put it back
    // to normal.
    cvSetVmExitStatus(kVmExitNormal);
    CvGcRootHooks hooks = cvGcRootHooks();
    hooks.runNativeFinalizer = cvRunExitFinalizer;
    cvGcSetRootHooks(hooks);
    if (!PlaceImage())
        return Fail(CvSetupStage::Library, "need libimg version", cvRomImageVersion(), kSourcePath);
    if (cvlib_init() != 0) {
        // Tear-down of this stage does nothing: the placed image goes now.
        cvForgetRomImage();
        cvArenaReset();
        return Fail(CvSetupStage::Library, "could not initialize", 0, " lowlevel library ");
    }
    // From here on a failing step only reports its stage; what was built before it stays until
    // cvTeardownVm is called with that value.
    if (cvInitHeap(options.heapBytes) != CvJavaError::Done)
        return Fail(CvSetupStage::Heap, "could not allocate", 0, " heap ");
    if (cvInitSymbols() != CvJavaError::Done)
        return Fail(CvSetupStage::Symbols, "could not allocate", 0, " utf8(1) ");
    if (cvInitStringCache() != CvJavaError::Done)
        return Fail(CvSetupStage::StringCache, "could not allocate", 0, " utf8(2) ");
    if (cvtinit_init_builtin_cldr() != CvLoaderSetupResult::Done)
        return Fail(CvSetupStage::RomLoader, "could not allocate", 0, " X-table of builtin cldr ");
    // This step and the next two share the stage Classes, because a failure in any of them is
    // undone by the same FreeClassesAndBelow.
    if (cvResolveVmServices() != CvJavaError::Done)
        return Fail(CvSetupStage::Classes, "fail-init", 0, " (cvtni) ");
    if (cvInitBuiltinLoaders() != CvLoaderSetupResult::Done)
        return Fail(CvSetupStage::Classes, "fail-init", 0, " (alloc) ");
    if (cvInitJni() != CvJavaError::Done)
        return Fail(CvSetupStage::Classes, "fail-init", 0, " (JNI) ");
    InstallJniRoots();
    // The scheduler's queue headers are the last allocation; without them nothing can run, which
    // boot reports.
    (void)cvInitScheduler(options.stackWords);
    return CvSetupStage::Up;
}

// Threads end first, so that none is still using an object when its native finalizer runs.
void cvStopVm() {
    cvStopThreads();
    cvRunNativeFinalizersAtExit();
}

// The failed stage itself is not freed here. For StringCache (3) the symbols, the heap and the
// library go, the string cache is left alone, and the answer is 0.
int32_t cvTeardownVm(CvSetupStage stage) {
    switch (stage) {
    case CvSetupStage::Up:
        cvShutdownThreads();
        cvFreeJniRefTables();
        FreeClassesAndBelow();
        return 0;
    case CvSetupStage::Library: return static_cast<int32_t>(stage);
    case CvSetupStage::Heap: ShutDownLibrary(); return static_cast<int32_t>(stage);
    case CvSetupStage::Symbols:
        cvFreeHeap();
        ShutDownLibrary();
        return 0;
    case CvSetupStage::StringCache:
        cvFreeSymbols();
        cvFreeHeap();
        ShutDownLibrary();
        return 0;
    case CvSetupStage::RomLoader:
        cvFreeStringCache();
        cvFreeSymbols();
        cvFreeHeap();
        ShutDownLibrary();
        return 0;
    case CvSetupStage::Classes: FreeClassesAndBelow(); return 0;
    }
    // Each enumerator returns inside the switch, so only a number cast to CvSetupStage from
    // outside its range, such as 7, gets here.
    cvTrace(kTraceLevel, "unknown key", static_cast<int32_t>(stage), kSourcePath);
    return kTeardownUnknownStage;
}
