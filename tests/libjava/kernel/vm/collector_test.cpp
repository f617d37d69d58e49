// The mark-compact collector over object graphs built by hand: what survives, where it goes,
// finalisation, growth and shrinking, weak tables and the unloading of class loaders.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "tests/libjava/kernel/vm/heap_fixture.h"

namespace {

using Collector = HeapTest;

// Both bits belong to a collection in progress, so each surviving block must have them clear once
// the collector returns.
constexpr uint32_t kMarks = static_cast<uint32_t>(CvHeaderBit::Marked) |
                            static_cast<uint32_t>(CvHeaderBit::KeptForFinalization);
// The finalisation state is a field within the header and not a set of independent flags. The
// tests compare the whole field with one state, and clear it before writing another.
constexpr uint32_t kStateMask = 0xF0;
constexpr uint32_t kAwaiting = static_cast<uint32_t>(CvHeaderBit::AwaitingFinalization);
constexpr uint32_t kHandedOut = static_cast<uint32_t>(CvHeaderBit::HandedOutForFinalization);

// Instances and arrays: the symbol blocks of the classes' names stay beside them.
uint32_t BlockCount() {
    uint32_t count = 0;
    cvForEachHeapBlock([&count](CvObject& block) {
        count += block.kind() == CvBlockKind::Instance || block.kind() == CvBlockKind::Array;
    });
    return count;
}

TEST_F(Collector, KeepsWhatTheRootsReachAndMovesItDown) {
    // A first collection removes whatever the set-up left behind, so that the free space measured
    // next is that of an empty heap and can be compared exactly at the end.
    cvCollectGarbage(0, nullptr);
    uint32_t emptyBytes = cvHeapFreeBytes();
    uint32_t head = 0;
    for (int32_t value = 1; value <= 100; value++) {
        // Garbage goes in before each node, so every node has a gap somewhere below it and has to
        // move.
        ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 40, false, 0, nullptr), nullptr);
        ASSERT_NE(Push(&head, value), nullptr);
    }
    uint32_t oldHead = head;
    cvCollectGarbage(1, &head);

    EXPECT_LT(head, oldHead);
    std::vector<int32_t> values = Values(head);
    ASSERT_EQ(values.size(), 100u);
    // Push adds at the front, so the list reads 100, 99 and so on down to 1.
    for (int32_t i = 0; i < 100; i++)
        EXPECT_EQ(values[i], 100 - i);
    EXPECT_EQ(BlockCount(), 100u);
    // Sizes are in words of four bytes, free space is in bytes. An exact match shows that all the
    // garbage was won back and nothing was lost between the survivors.
    EXPECT_EQ(cvHeapFreeBytes(), emptyBytes - 100 * cvInstanceWords(node_) * 4);
    cvForEachHeapBlock([](CvObject& block) { EXPECT_EQ(block.header & kMarks, 0u); });

    cvCollectGarbage(0, nullptr);
    EXPECT_EQ(BlockCount(), 0u);
    EXPECT_EQ(cvHeapFreeBytes(), emptyBytes);
}

// The heap is laid out as node 1, a gap of garbage, node 2. Node 1 has nothing below it and keeps
// its address, but its reference must still be changed, because node 2 moves.
TEST_F(Collector, LeavesSurvivorsBelowTheFirstGapInPlaceAndRewritesTheirReferences) {
    cvCollectGarbage(0, nullptr);
    uint32_t root = 0;
    CvObject* stays = Push(&root, 1, false);
    ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 40, false, 0, nullptr), nullptr);
    uint32_t moved = 0;
    Push(&moved, 2, false);
    // The link is written by hand, as Push would have made the later node point to the earlier
    // one.
    cvObjectWord(*stays, kNext) = moved;

    cvCollectGarbage(1, &root);
    EXPECT_EQ(cvObjectAt(root), stays);
    EXPECT_EQ(cvObjectWord(*stays, kNext), root + cvInstanceWords(node_) * 4)
        << "the second node slid down to just behind the first";
    EXPECT_EQ(Values(root), (std::vector<int32_t>{1, 2}));
    cvForEachHeapBlock([](CvObject& block) { EXPECT_EQ(block.header & kMarks, 0u); });

    // With the link cut, node 2 is garbage. If node 1 had kept its mark because it never moved,
    // later collections would treat it wrongly, so its mark is checked above and the heap is
    // collected once more here.
    cvObjectWord(*stays, kNext) = 0;
    cvCollectGarbage(1, &root);
    EXPECT_EQ(BlockCount(), 1u) << "an unmoved survivor that lost its mark can still go";
}

TEST_F(Collector, MarksEverythingEvenWhenItsWorkStackCannotGrow) {
    CvClassLoader* loader = ChainedLoader();
    CvClass* applet = DefineNode("Applet", loader);
    uint32_t roots[2] = {};
    for (int32_t value = 0; value < 200; value++) {
        ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 10, false, 0, nullptr), nullptr);
        Push(&roots[0], value);
    }
    // An array without elements is the only thing that leads to the applet's class and, through
    // it, to the loader, so the class has to be reached by way of the array's type.
    roots[1] = cvReferenceOf(cvAllocArray(Type(applet), 0, false, 0, nullptr));

    // Both ways of getting host memory fail during the collection, so marking has to finish with
    // the room it already has. The allocator is global and must be put back before the checks,
    // which use vectors and may report failures.
    CvPlatformAllocator saved = cvPlatformAllocator;
    cvPlatformAllocator.allocate = [](size_t) -> void* { return nullptr; };
    cvPlatformAllocator.reallocate = [](void*, size_t) -> void* { return nullptr; };
    cvCollectGarbage(2, roots);
    cvPlatformAllocator = saved;

    EXPECT_EQ(Values(roots[0]).size(), 200u);
    // The 200 nodes and the one array remain, and the 200 garbage blocks between them are gone.
    EXPECT_EQ(BlockCount(), 201u);
    EXPECT_TRUE(LoaderIsChained(loader));
}

TEST_F(Collector, FollowsArraysMonitorsAndClassStatics) {
    // Static word 0 is an Int and word 1 a Reference, so the collector has to follow the second by
    // its declared type.
    SetStaticTypes(node_, {CvType::Int, CvType::Reference});
    uint32_t roots[2] = {};
    ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 100, false, 0, nullptr), nullptr);
    CvObject* classObject = cvClassObject(Type(node_), false);
    cvObjectWord(*classObject, uint32_t(CvClassObjectField::Peer)) = cvRefOf(node_).offset;
    Push(&roots[0], 7);
    // Once the root is cleared on the next line, the node holding 7 is reachable only through this
    // static word.
    cvClassStaticWord(*classObject, 1) = roots[0];
    roots[0] = 0;

    CvObject* array = cvAllocArray(Type(node_), 3, false, 0, nullptr);
    roots[1] = cvReferenceOf(array);
    CvObject* element = cvAllocObject(node_, false, 1, &roots[1]);
    cvObjectWord(*element, kValue) = 9;
    CvObject* monitor = cvAllocHeapBlock(CvBlockKind::Monitor, kMonitorWords, false, 0, nullptr);
    cvInitQueue(reinterpret_cast<CvMonitor*>(monitor)->entryQueue);
    // A collection updates the root slots it is given, not local pointers, so the array is looked
    // up again through its slot after the allocations.
    array = cvObjectAt(roots[1]);
    // Elements 0 and 1 stay null, so the marking also meets empty references in an array.
    cvObjectWord(*array, 2) = cvReferenceOf(element);
    array->monitor = CvRef<CvMonitor>{cvReferenceOf(monitor)};
    uint32_t monitorBefore = array->monitor.offset;

    cvCollectGarbage(2, roots);

    array = cvObjectAt(roots[1]);
    EXPECT_EQ(cvObjectWord(*array, 0), 0u);
    ASSERT_NE(cvObjectWord(*array, 2), 0u);
    EXPECT_EQ(cvObjectWord(*cvObjectAt(cvObjectWord(*array, 2)), kValue), 9u);
    ASSERT_NE(array->monitor.offset, 0u);
    // The block of 100 words allocated first is garbage and lies below all of this, so the monitor
    // must have moved and the array's reference to it must have been rewritten.
    EXPECT_LT(array->monitor.offset, monitorBefore);
    EXPECT_EQ(cvObjectAt(array->monitor.offset)->kind(), CvBlockKind::Monitor);

    // The Class object may have moved as well; the class's own slot gives its new place.
    classObject = cvClassObjectOfSlot(Type(node_));
    ASSERT_NE(classObject, nullptr);
    EXPECT_EQ(Values(cvClassStaticWord(*classObject, 1)), std::vector<int32_t>{7});
}

// Each node is reachable only through the one pushed after it, so the graph is as deep as it is
// long. A marker that called itself for each node would need 400000 nested calls.
TEST_F(Collector, MarksALongChainWithoutRecursionAndGrowsTheHeapForIt) {
    constexpr int32_t kNodes = 400000;  // some 9.6 MB: four chunks
    uint32_t head = 0;
    for (int32_t value = 0; value < kNodes; value++)
        ASSERT_NE(Push(&head, value), nullptr) << value;
    EXPECT_GT(cvHeap().chunkCount, 3u);
    cvCollectGarbage(1, &head);
    std::vector<int32_t> values = Values(head);
    ASSERT_EQ(values.size(), size_t(kNodes));
    EXPECT_EQ(values.front(), kNodes - 1);
    EXPECT_EQ(values.back(), 0);

    // Dropping the head makes the whole chain garbage, after which the heap shrinks back to its
    // smallest size.
    head = 0;
    cvCollectGarbage(1, &head);
    EXPECT_EQ(cvHeap().chunkCount, 1u) << "trailing chunks are given back";
    EXPECT_EQ(cvHeapTotalBytes(), kMinChunkWords * 4);
}

TEST_F(Collector, RefusesToGrowWhenTheHostOrTheArenaHasNoRoom) {
    uint32_t head = 0;
    gFakeHostHasFreeMemory = false;
    int32_t pushed = 0;
    // With the host reporting no free memory, the loop ends when the first chunk is full, and
    // pushed then holds the number of nodes that did fit.
    while (Push(&head, pushed))
        pushed++;
    EXPECT_EQ(cvHeap().chunkCount, 1u);
    EXPECT_EQ(Values(head).size(), size_t(pushed)) << "a failed allocation loses nothing";
    gFakeHostHasFreeMemory = true;

    // With the arena full, the heap cannot grow either.
    std::vector<void*> fillers;
    // Sizes are halved from 1 GiB down to 64 KiB, and each is allocated until it fails. Afterwards
    // no free piece of 64 KiB is left, although the host has memory again, so the refusal below
    // comes from the arena alone.
    for (size_t bytes = size_t{1} << 30; bytes >= (size_t{64} << 10); bytes /= 2) {
        while (void* filler = cvArenaAlloc(bytes))
            fillers.push_back(filler);
    }
    EXPECT_EQ(Push(&head, pushed), nullptr);
    EXPECT_EQ(cvHeap().chunkCount, 1u);
    for (void* filler : fillers)
        cvArenaFree(filler);
    ASSERT_NE(Push(&head, pushed), nullptr);
    EXPECT_EQ(cvHeap().chunkCount, 2u);
    EXPECT_EQ(Values(head).size(), size_t(pushed) + 1);
}

TEST_F(Collector, QueuesUnreachableNativeResourceObjectsAndKeepsWhatTheyReach) {
    uint32_t root = 0;
    CvObject* peer = cvAllocObject(finalizable_, false, 0, nullptr);
    uint32_t held = 0;
    Push(&held, 5);
    // The peer's first word is the only reference to the node holding 5, and nothing refers to the
    // peer.
    cvObjectWord(*peer, 0) = held;
    ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 50, false, 0, nullptr), nullptr);
    // A bare thread record stands in for the finaliser, marked as suspended so that its waking can
    // be seen. The scheduler's pointer to it is cleared below, because the record lives only as
    // long as this test.
    CvThread finaliser{};
    finaliser.flags.set(CvThreadFlag::Suspended);
    cvScheduler().finaliser = &finaliser;

    cvCollectGarbage(1, &root);
    peer = cvReclaimedList();
    ASSERT_NE(peer, nullptr);
    EXPECT_FALSE(finaliser.has(CvThreadFlag::Suspended)) << "the finaliser thread is resumed";
    cvScheduler().finaliser = nullptr;
    EXPECT_EQ(peer->header & kStateMask, kAwaiting);
    EXPECT_EQ(Values(cvObjectWord(*peer, 0)), std::vector<int32_t>{5});
    // The peer and the node it refers to survive although no root reaches them, since a finaliser
    // may still use what the object holds. The plain garbage block is gone.
    EXPECT_EQ(BlockCount(), 2u);

    // Still awaiting: kept again, not queued twice.
    cvCollectGarbage(0, nullptr);
    ASSERT_NE(cvReclaimedList(), nullptr);
    // In a queued object this field links to the next one, so 0 means that the peer is the only
    // entry.
    EXPECT_EQ(cvReclaimedList()->lengthOrLink, 0);
    EXPECT_EQ(BlockCount(), 2u);

    // The finaliser takes it; unreachable again, it goes with what it held.
    peer = cvReclaimedList();
    // These two steps play the part of the finaliser: the object leaves the queue and its state
    // changes to handed out. From then on it no longer counts as waiting, and the next collection
    // frees it.
    cvUnlinkReclaimed(peer);
    peer->header = (peer->header & ~kStateMask) | kHandedOut;
    EXPECT_EQ(cvReclaimedList(), nullptr);
    cvCollectGarbage(0, nullptr);
    EXPECT_EQ(BlockCount(), 0u);
}

TEST_F(Collector, KeepsTheQueueOfObjectsAwaitingFinalizationWhenTheyMove) {
    // Garbage below and between them, so that every queued object moves down.
    for (int32_t i = 0; i < 3; i++) {
        ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 30, false, 0, nullptr), nullptr);
        ASSERT_NE(cvAllocObject(finalizable_, false, 0, nullptr), nullptr);
    }
    cvCollectGarbage(0, nullptr);
    std::vector<CvObject*> kept;
    cvForEachHeapBlock([&kept](CvObject& block) {
        if (block.kind() == CvBlockKind::Instance)
            kept.push_back(&block);
    });
    ASSERT_EQ(kept.size(), 3u);
    std::vector<CvObject*> queued;
    // The size check ends the walk even if a stale link makes the queue run in a circle.
    for (CvObject* object = cvReclaimedList(); object && queued.size() < kept.size();
         object = cvObjectAt(static_cast<uint32_t>(object->lengthOrLink)))
        queued.push_back(object);
    // The heap walk yields blocks by rising address, while the order of the queue is not what is
    // tested, so the queue is sorted before the comparison.
    std::sort(queued.begin(), queued.end());
    EXPECT_EQ(queued, kept) << "the queue links the objects at their new places";
}

TEST_F(Collector, KeepsButDoesNotQueueAgainAnObjectHandedOutForFinalization) {
    CvObject* handedOut = cvAllocObject(finalizable_, false, 0, nullptr);
    handedOut->header |= kHandedOut;
    CvObject* fresh = cvAllocObject(finalizable_, false, 0, nullptr);
    // Alone, the handed-out object would be freed. The fresh one refers to it, and being queued
    // keeps alive all that it reaches.
    cvObjectWord(*fresh, 0) = cvReferenceOf(handedOut);

    cvCollectGarbage(0, nullptr);
    CvObject* queued = cvReclaimedList();
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->lengthOrLink, 0) << "only the fresh object is queued";
    CvObject* kept = cvObjectAt(cvObjectWord(*queued, 0));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->header & kStateMask, kHandedOut);
}

// Two such objects are followed through four collections: one is dropped at once, the other stays
// rooted for three of them. Surviving must not make the collector forget that the second still
// needs finalising.
TEST_F(Collector, QueuesANativeResourceObjectThatSurvivedEarlierCollectionsOnceItIsDropped) {
    uint32_t root = cvReferenceOf(cvAllocObject(finalizable_, false, 0, nullptr));
    ASSERT_NE(cvAllocObject(finalizable_, false, 1, &root), nullptr);
    uint32_t kept = root;

    cvCollectGarbage(1, &root);
    CvObject* dropped = cvReclaimedList();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->lengthOrLink, 0) << "only the unreachable one is queued";
    EXPECT_EQ(root, kept) << "nothing lay below it, so it stays where it was";
    cvUnlinkReclaimed(dropped);
    dropped->header = (dropped->header & ~kStateMask) | kHandedOut;

    // Reachable through two more collections, then unreachable: it is found and queued.
    cvCollectGarbage(1, &root);
    cvCollectGarbage(1, &root);
    EXPECT_EQ(cvReclaimedList(), nullptr);
    cvCollectGarbage(0, nullptr);
    ASSERT_NE(cvReclaimedList(), nullptr);
    EXPECT_EQ(cvReclaimedList()->header & kStateMask, kAwaiting);
    EXPECT_EQ(BlockCount(), 1u) << "the one handed out before has gone";
}

TEST_F(Collector, KeepsTheMonitorOfAnArrayOfNumbersWhenBothMove) {
    // This garbage lies below both the array and its monitor, so both have to move.
    ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 100, false, 0, nullptr), nullptr);
    // An array of bytes holds no references to trace, so its monitor is easily missed if marking
    // skips such arrays altogether.
    CvObject* bytes = cvAllocArray(CvTypeWord::of(CvType::Byte), 10, false, 0, nullptr);
    CvObject* monitor = cvAllocHeapBlock(CvBlockKind::Monitor, kMonitorWords, false, 0, nullptr);
    cvInitQueue(reinterpret_cast<CvMonitor*>(monitor)->entryQueue);
    bytes->monitor = CvRef<CvMonitor>{cvReferenceOf(monitor)};
    // The last of the ten bytes is set, to show that the copy reaches the end of the data and does
    // not stop at a whole word.
    reinterpret_cast<uint8_t*>(bytes->data())[9] = 42;
    uint32_t root = cvReferenceOf(bytes);

    cvCollectGarbage(1, &root);
    bytes = cvObjectAt(root);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(bytes->data())[9], 42);
    ASSERT_NE(bytes->monitor.offset, 0u);
    EXPECT_EQ(bytes->monitor.offset, root + cvArrayWords(bytes->classOrElement, 10) * 4)
        << "the monitor moved down behind its array";
    EXPECT_EQ(cvObjectAt(bytes->monitor.offset)->kind(), CvBlockKind::Monitor);
    // The monitor is alive too, but BlockCount takes in only instances and arrays.
    EXPECT_EQ(BlockCount(), 1u);
}

TEST_F(Collector, RunsOnlyNativeFinalizersAtExitAndNotForObjectsHandedOut) {
    const uint16_t nativeFinalizer = Bits(CvMethodAccess::Native);
    auto define = [&](const char* name, uint16_t finalizerAccess, bool bound) {
        CvClass* cls = Define({.name = name,
                               .superclass = object_,
                               .access = Bits(CvClassAccess::Finalizable),
                               .methods = {{"finalize", "()V", finalizerAccess}}});
        // A code value of 1 stands for a bound native function and 0 for none; the hook below
        // checks that it is given a method with the value 1.
        cls->methods->code = bound ? 1 : 0;
        return cls;
    };
    CvClass* native = define("NativePeer", nativeFinalizer, true);
    CvClass* unbound = define("UnboundPeer", nativeFinalizer, false);
    CvClass* java = define("JavaPeer", 0, true);
    CvClass* locked =
        define("LockedPeer", CvMethodAccess::Native | CvMethodAccess::Synchronized, true);
    CvObject* due = cvAllocObject(native, false, 0, nullptr);
    CvObject* handedOut = cvAllocObject(native, false, 0, nullptr);
    handedOut->header |= kHandedOut;
    for (CvClass* cls : {unbound, java, locked, node_})
        ASSERT_NE(cvAllocObject(cls, false, 0, nullptr), nullptr);

    // The hook is a lambda without captures, so it can reach this list only because the list is
    // static. For the same reason the list is emptied before use.
    static std::vector<CvObject*> finalized;
    finalized.clear();
    cvGcSetRootHooks({.runNativeFinalizer = [](CvObject& object, CvMethod& method) {
        EXPECT_EQ(method.code, 1u);
        finalized.push_back(&object);
        return true;
    }});
    cvRunNativeFinalizersAtExit();
    // Five objects are passed over: the one already handed out, the one whose native is unbound,
    // the one with a Java finaliser, the one whose native finaliser is synchronized, and the plain
    // node.
    EXPECT_EQ(finalized, std::vector<CvObject*>{due});
}

TEST_F(Collector, DropsInternedStringsAndSymbolsThatNothingUses) {
    CvSymbolId kept = cvMakeSymbol("kept text");
    CvSymbolId dropped = cvMakeSymbol("dropped text");
    ASSERT_GE(kept, kFirstRunTimeSymbol);
    // Giving back the reference that making the symbol took leaves the interned strings as the
    // only users of the two texts.
    cvReleaseSymbol(kept, 1);
    cvReleaseSymbol(dropped, 1);
    ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 50, false, 0, nullptr), nullptr);
    uint32_t root = cvReferenceOf(cvInternSymbolString(kept));
    ASSERT_NE(cvInternSymbolString(dropped), nullptr);

    cvCollectGarbage(1, &root);
    // The string lies above a garbage block, so the cache must give its new address and not the
    // one it was interned at.
    EXPECT_EQ(cvStringCacheFind(kept), cvObjectAt(root));
    EXPECT_STREQ(cvSymbolText(kept), "kept text");
    EXPECT_EQ(cvStringCacheFind(dropped), nullptr);
    // The symbol goes in the same collection as its string: with the string dropped, nothing uses
    // the text any more.
    EXPECT_EQ(cvLookupSymbol("dropped text"), kNoSymbol);

    char16_t chars[16];
    ASSERT_EQ(cvCopyStringChars(*cvObjectAt(root), chars, 16), 9u);
    EXPECT_EQ(std::u16string_view(chars, 9), u"kept text");
}

TEST_F(Collector, UnloadsALoaderThatNothingReachesButNotWhileAnArrayOfItsClassLives) {
    CvClassLoader* loader = ChainedLoader();
    CvClass* applet = DefineNode("Applet", loader);
    CvObject* classObject = cvClassObject(Type(applet), false);
    ASSERT_NE(classObject, nullptr);
    cvObjectWord(*classObject, uint32_t(CvClassObjectField::Peer)) = cvRefOf(applet).offset;
    // The array is empty, so only its element type ties it to the applet's class and thereby to
    // the loader.
    uint32_t root = cvReferenceOf(cvAllocArray(Type(applet), 0, false, 0, nullptr));

    cvCollectGarbage(1, &root);
    EXPECT_TRUE(LoaderIsChained(loader));
    EXPECT_EQ(cvClassObjectOfSlot(Type(applet))->classOrElement, Type(classClass_));
    EXPECT_FALSE(applet->has(CvClassAccess::Visited)) << "marks are cleared after a collection";

    // A handle of the loader keeps it too.
    CvObject* handle = cvAllocObject(loaderClass_, false, 1, &root);
    cvObjectWord(*handle, kLoaderObjectPeerSlot) = cvRefOf(loader).offset;
    // The root now names the handle and no longer the array, so the handle alone has to keep the
    // loader from here on.
    root = cvReferenceOf(handle);
    cvCollectGarbage(1, &root);
    EXPECT_TRUE(LoaderIsChained(loader));

    root = 0;
    cvCollectGarbage(0, nullptr);
    EXPECT_FALSE(LoaderIsChained(loader));
    EXPECT_EQ(BlockCount(), 0u) << "its Class table and Class object went with it";
}

TEST_F(Collector, KeepsAClassThatAnotherLoadersPoolResolved) {
    CvClassLoader* loader = ChainedLoader();
    CvClass* library = DefineNode("Library", loader);
    CvClass* user = Define({.name = "User", .superclass = object_});
    // The pool entry for the class's own name is borrowed to hold a class of the other loader, as
    // a resolved reference between loaders would.
    user->cpEntries.get()[user->thisClassIndex] = cvRefOf(library).offset;
    // A Class entry whose resolution failed names nothing and is passed over.
    user->cpEntries.get()[user->superclassIndex] = kCpEntryNotFound;
    // The library's loader keeps its own classes through their Class objects.
    CvObject* userObject = cvClassObject(Type(user), false);
    ASSERT_NE(userObject, nullptr);
    cvObjectWord(*userObject, uint32_t(CvClassObjectField::Peer)) = cvRefOf(user).offset;

    cvCollectGarbage(0, nullptr);
    // The second run starts from what the first left behind, so a mark that was not cleared or an
    // entry that was damaged would show here.
    cvCollectGarbage(0, nullptr);
    EXPECT_TRUE(LoaderIsChained(loader));
}

TEST_F(Collector, DoesNotCollectInsideACollectionOrAWindowCall) {
    uint32_t head = 0;
    Push(&head, 1);
    static uint32_t* nested;
    nested = &head;
    // The hook runs in the middle of a collection. Its nested call must return without doing
    // anything, and the visit that follows is then the only thing that keeps the node, as the
    // outer collection gets no roots.
    cvGcSetRootHooks({.visitJniGlobals = [] {
        cvCollectGarbage(1, nested);
        cvGcVisitSlot(nested);
    }});
    cvCollectGarbage(0, nullptr);
    EXPECT_EQ(Values(head), std::vector<int32_t>{1});
    // The hook reaches this test's local variable through a static pointer, so it must not stay
    // installed.
    cvGcSetRootHooks({});

    // The heap is filled until another node fits only after a collection. The push inside the
    // window call therefore fails, and the same push succeeds once the call has been left.
    FillWithGarbage(cvInstanceWords(node_) - 1);
    uint32_t blocks = BlockCount();
    cvHeapEnterWindowCall();
    EXPECT_EQ(Push(&head, 2), nullptr);
    EXPECT_EQ(BlockCount(), blocks) << "nothing was collected";
    cvHeapLeaveWindowCall();
    EXPECT_NE(Push(&head, 2), nullptr);
    EXPECT_EQ(Values(head), (std::vector<int32_t>{2, 1}));
}

TEST_F(Collector, CollectsAtEveryAllocationWhenAskedAtSetUp) {
    setenv(kCollectEveryAllocationVariable, "1", 1);
    // The variable is read when the heap is set up, so the heap is restarted while it is set. It
    // is removed straight afterwards to keep later heaps from collecting each time.
    RestartHeap();
    unsetenv(kCollectEveryAllocationVariable);
    EXPECT_TRUE(cvHeap().collectEveryAllocation);

    uint32_t head = 0;
    for (int32_t value = 0; value < 300; value++) {
        // The list's head is passed as a root, because this allocation already collects and would
        // otherwise free or move the list unnoticed.
        ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 20, true, 1, &head), nullptr);
        Push(&head, value);
    }
    EXPECT_EQ(Values(head).size(), 300u);
    EXPECT_EQ(BlockCount(), 300u) << "the last push collected the last garbage block";
}

}  // namespace
