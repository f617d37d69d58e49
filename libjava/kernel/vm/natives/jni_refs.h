#pragma once
// JNI references: the global reference table and the local frames of JNI native calls.
//
// A reference (jobject and the other reference types) is a handle: one entry of a reference
// block, which holds the object. Natives never hold object addresses, so the collector can move
// objects while a native runs and rewrites the entries. In a 32-bit slot a handle is the entry's
// arena offset, which is how the native invoker keeps a JNI native's reference arguments (tag
// JniLocalReference); the native itself is handed the entry's address, which the JNI functions
// check against the blocks before they follow it (libjava/host/jni). Blocks lie in the arena and
// form singly linked chains, newest first.

#include <cstdint>

#include "libjava/kernel/vm/exec/native_env.h"

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/memory/arena.h"

/// Bits of a reference entry's flags; both clear when the entry is free.
enum class CvJniRefFlag : uint32_t {
    Local = 1,
    Global = 2,
};

/// One reference: what it is and the object it holds (null when free).
struct CvJniRefEntry {
    uint32_t flags;
    CvRef<CvObject> object;
};
static_assert(sizeof(CvJniRefEntry) == 8);

/// A block of reference entries, followed in the arena by `capacity` entries.
struct CvJniRefTable {
    CvRef<CvJniRefTable> next;  ///< null at the end of the chain
    uint16_t inUse;             ///< entries that hold an object
    /// Every entry below this index holds an object; a free entry is searched from here.
    uint16_t freeHint;
    uint16_t capacity;
    uint16_t unused;

    CvJniRefEntry* entries() { return reinterpret_cast<CvJniRefEntry*>(this + 1); }
};
static_assert(sizeof(CvJniRefTable) == 12);

/// A handle: the entry's arena offset; 0 is the null reference.
using CvJniRef = CvRef<CvJniRefEntry>;

/// One local frame of a JNI native call. The call's base frame has no previous frame.
struct CvJniLocalFrame {
    CvJniLocalFrame* previous;
    CvRef<CvJniRefTable> firstBlock;  ///< may be null
};

/// Entries of the global table's first block, and of every block added later.
inline constexpr uint16_t kJniGlobalFirstBlockEntries = 256;
inline constexpr uint16_t kJniBlockEntries = 32;
/// A frame asked for more entries than this gets no first block.
inline constexpr uint32_t kJniMaxBlockEntries = 65535;

struct CvNativeEnv;
struct JNINativeInterface;

/// What the host's JNI hands the native invoker, before set-up: the function table that every
/// JNI environment starts with, and the native function that runs a JNI-bound method by calling
/// its JNI function. Until it is installed a JNI-bound method raises UnsatisfiedLinkError.
struct CvJniHost {
    const JNINativeInterface* functions = nullptr;
    CvNativeRequestCode (*callBridge)(CvNativeEnv& env, CvRef<CvObject> receiver) = nullptr;
};
void cvSetJniHost(const CvJniHost& host);
const CvJniHost& cvJniHost();

/// Makes the global table's first block and enters into it an OutOfMemoryError made without a
/// constructor, cvJniOomRef. Called by set-up once the heap and the library's exception classes
/// exist; OutOfMemoryError, with nothing left made, when either cannot be had.
[[nodiscard]] CvJavaError cvInitJni();
/// Frees every block of the global table; called by tear-down.
void cvFreeJniRefTables();
/// The head of the global table's chain.
CvRef<CvJniRefTable>& cvJniGlobalRefs();
/// The global handle of the OutOfMemoryError that JNI functions raise when memory runs out; null
/// before set-up made it.
CvJniRef& cvJniOomRef();

/// Makes a new instance of `cls`, with no constructor run, the native's pending exception; when
/// it cannot be made, or `cls` is OutOfMemoryError, the object of cvJniOomRef. May collect.
void cvJniThrowClass(CvNativeEnv& env, CvClass* cls);

/// Enters `object` into the chain at `head` and answers its handle: the null handle for a null
/// object, and also when a needed block cannot be had.
[[nodiscard]] CvJniRef cvJniNewRef(CvRef<CvJniRefTable>& head, CvRef<CvObject> object, bool global);
/// The object a handle holds; null for the null handle.
CvRef<CvObject> cvJniRefObject(CvJniRef ref);
/// The entry of `head`'s chain that lies at `address`, or null when no block of the chain holds
/// an entry there: the check that turns an address a native hands back into a reference.
CvJniRefEntry* cvJniFindEntry(CvRef<CvJniRefTable> head, const void* address);
/// Frees an entry of a block of `head`'s chain of the given kind; any other entry is ignored.
void cvJniDeleteEntry(CvRef<CvJniRefTable> head, CvJniRefEntry* entry, CvJniRefFlag kind);
/// Frees a global handle; a local, free or null one is ignored.
void cvJniDeleteGlobalRef(CvJniRef ref);
/// Frees a local handle of `frame`; a global, free, null or foreign one is ignored.
void cvJniDeleteLocalRef(CvJniLocalFrame& frame, CvJniRef ref);

/// Links a new block of `capacity` entries (at most 65535) at the head of a chain; false when it
/// cannot be had.
[[nodiscard]] bool cvJniAddBlock(CvRef<CvJniRefTable>& head, uint32_t capacity);
/// The entries of every block of a chain.
uint32_t cvJniChainCapacity(CvRef<CvJniRefTable> head);

/// A frame with no previous frame whose first block has max(capacity, 32) entries, none above
/// 65535. Null when the record cannot be had; a frame without a block when only the block
/// cannot.
[[nodiscard]] CvJniLocalFrame* cvJniNewLocalFrame(uint32_t capacity);
/// Frees the frame's blocks and record; answers the previous frame.
CvJniLocalFrame* cvFreeJniLocalFrame(CvJniLocalFrame* frame);
/// Frees `frame` and every frame before it.
void cvFreeJniLocalFrames(CvJniLocalFrame* frame);

/// The collector's hooks: each hands every object of the global table, or of a chain of local
/// frames from `frame` back through every previous one, to cvGcVisitSlot, which marks while the
/// collector marks and rewrites while it updates.
void cvJniMarkGlobalRefs();
void cvJniUpdateGlobalRefs();
void cvJniMarkLocalRefs(CvJniLocalFrame* frame);
void cvJniUpdateLocalRefs(CvJniLocalFrame* frame);
