#pragma once
// The exact mark-compact collector of the Java heap.
//
// A collection marks every block reachable from the roots, queues unreachable objects that hold
// native resources for their finaliser (keeping what they reach), gives each survivor its new
// address, grows the heap when compaction leaves too little room, rewrites every reference, slides
// the survivors down in address order and gives trailing chunks back when there is plenty.
// Marking works from an explicit stack, never by recursion, so a long chain of objects or classes
// costs no machine stack.
//
// The roots: the caller's root slots, the ROM loader, every thread of the scheduler with its
// frames, the JNI references that the hooks below reach, and, weakly, the String cache and the
// run-time symbols. Class statics are
// reached through Class objects, which the loaders' Class tables hold.

#include <cstdint>

#include "libjava/kernel/vm/heap/heap.h"

struct CvThread;
struct CvJniLocalFrame;

/// What the collector asks of the JNI reference tables and of the native invoker, which set-up
/// installs. The visiting hooks hand every reference slot they know to cvGcVisitSlot; the
/// collector calls each once to mark and once to rewrite, and a slot must be visited the same way
/// both times. A slot that a hook visits must not also lie inside a heap block or in another
/// hook's reach, or its reference is rewritten twice.
struct CvGcRootHooks {
    /// The JNI local references of a JNI-bound native's frame.
    void (*visitJniLocals)(CvJniLocalFrame& frame) = nullptr;
    /// The JNI global references.
    void (*visitJniGlobals)() = nullptr;
    /// Runs a native finaliser on the finaliser thread at exit; false when there is no finaliser
    /// thread.
    bool (*runNativeFinalizer)(CvObject& object, CvMethod& finalizer) = nullptr;
};

/// Installs the hooks; set-up does this before anything is allocated.
void cvGcSetRootHooks(const CvGcRootHooks& hooks);
/// The hooks now installed.
const CvGcRootHooks& cvGcRootHooks();

/// A collection. `requestWords` is the size of the allocation that found no room (0 for none)
/// and steers growth and shrinking; `rootSlots` hold references that are marked and rewritten
/// with the objects' new addresses. Inside a collection it does nothing.
void cvGcCollect(uint32_t requestWords, int32_t rootCount, uint32_t* rootSlots);

/// What the collector is doing with the slots handed to cvGcVisitSlot.
enum class CvGcPhase : uint8_t {
    Idle,
    Marking,
    Updating,
};
CvGcPhase cvGcPhase();

/// Marks the object in `*slot` (marking), or rewrites `*slot` with its new address (updating).
/// Null is left alone; outside a collection nothing happens.
void cvGcVisitSlot(uint32_t* slot);
/// The same for a reference held as a CvRef.
inline void cvGcVisitRef(CvRef<CvObject>& ref) {
    cvGcVisitSlot(&ref.offset);
}

/// Sets the reachable mark on a block without tracing it (monitors, symbol blocks).
void cvGcSetMark(CvObject* block);
/// Marks or rewrites, as cvGcVisitSlot does, every root of the threads in the list that starts at
/// `first`: each thread's objects, tagged result and staged arguments, and each frame's locked
/// object, its method (marking) and its live slots (bytecode frames through their reference maps,
/// native frames by their tags, with their slot stacks, JNI locals and request results).
void cvGcVisitThreadRoots(CvThread* first);

/// Asks for the class structures of `cls` to be kept: marking only; they are traversed before
/// marking ends.
void cvGcPushClass(CvClass* cls);
/// Asks for the object to be traced with the current mark: marking only.
void cvGcPushObject(CvObject* object);

/// The list of objects awaiting finalisation, newest first, through word 5.
void cvClearReclaimedList();
CvObject* cvReclaimedList();
/// Takes `object` off the list and clears its link.
void cvUnlinkReclaimed(CvObject* object);

/// At VM stop: runs the native finaliser of every object of a native-resource class that was not
/// handed out for finalisation. Java finalisers do not run at exit.
void cvRunNativeFinalizersAtExit();
