// The collector's roots in threads: records, staged calls, native frames by their tags and
// bytecode frames through their reference maps, subroutines included.

#include <array>

#include "libjava/kernel/vm/gc/frame_scan.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "tests/libjava/kernel/vm/heap_fixture.h"

namespace {

constexpr uint16_t kCodeLength = 40;
constexpr uint16_t kLocals = 3;
constexpr uint16_t kStack = 2;

// A bytecode method of three locals and two stack words whose map is given by its records.
struct MappedMethod {
    CvMethod method{};
    CvMethodRefMap map{};

    MappedMethod(std::vector<CvRefMapRecord> records, uint16_t value,
                 std::vector<CvRefMapDepth> depths = {}) {
        method.codeLength = kCodeLength;
        method.maxLocals = kLocals;
        method.maxStack = kStack;
        CvRefMapShape shape{kCodeLength, kStack, kLocals};
        EXPECT_TRUE(cvCompressRefMaps(shape, records, value, depths, map));
        method.refMap = cvRefOf(map.map);
        method.refMapSize = static_cast<uint16_t>(map.size);
        method.reserved = static_cast<uint16_t>(map.size >> 16);
        method.refMapValue = value;
    }
    ~MappedMethod() { cvFreeRefMap(map); }
};

// Locals 0..2 at the top of `words`, the operand stack below the frame.
struct BytecodeFrame {
    std::array<uint32_t, 8> words{};
    std::array<CvSubroutineRecord, 2> records{};
    CvFrame frame{};

    explicit BytecodeFrame(CvMethod& method) {
        frame.common.kind = CvFrameKind::Bytecode;
        frame.common.method = &method;
        frame.common.localCount = kLocals;
        frame.common.locals = &words[7];
        frame.common.state = CvFrameState::Running;
        frame.stackBase = &words[4];
        frame.stackPointer = frame.stackBase;
        frame.subroutines = records.data();
    }
    uint32_t& local(uint32_t i) { return *(frame.common.locals - i); }
    uint32_t& stack(uint32_t i) { return *(frame.stackBase - 1 - i); }
};

std::vector<uint32_t*> gVisited;

void Record(uint32_t* slot) {
    gVisited.push_back(slot);
}

std::vector<uint32_t*> Scan(CvFrame& frame) {
    gVisited.clear();
    cvScanFrameRefs(frame, Record);
    return gVisited;
}

using ThreadRoots = HeapTest;

TEST_F(ThreadRoots, ScanTheSlotsThatTheMapNamesAtTheFramesPosition) {
    // At pc 5 local 1 and stack word 0 hold references; at pc 9 local 2 and both stack words.
    MappedMethod method{{{5, kLocals, kStack, {0x40, 0x80}}, {9, kLocals, kStack, {0x20, 0xC0}}},
                        0};
    BytecodeFrame at{method.method};
    const struct {
        CvFrameState state;
        uint16_t currentPc, resumePc, pendingWords;
        std::vector<uint32_t*> visited;
    } cases[] = {
        {CvFrameState::Running, 0, 5, 0, {&at.local(1), &at.stack(0)}},
        {CvFrameState::Calling, 9, 9, 1, {&at.local(2), &at.stack(0), &at.stack(1)}},
        // The call's argument word now belongs to the callee.
        {CvFrameState::Calling, 9, 12, 1, {&at.local(2), &at.stack(0)}},
        {CvFrameState::EnteringHandler, 9, 5, 0, {&at.local(1)}},
        {CvFrameState::Leaving, 9, 5, 0, {}},
        {CvFrameState::Running, 0, 7, 0, {}},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        at.frame.common.state = cases[i].state;
        at.frame.currentPc = cases[i].currentPc;
        at.frame.resumePc = cases[i].resumePc;
        at.frame.common.pendingArgumentWords = cases[i].pendingWords;
        EXPECT_EQ(Scan(at.frame), cases[i].visited) << "case " << i;
    }
}

TEST_F(ThreadRoots, TakeASubroutinesUnknownLocalsFromItsJsr) {
    // Bits: locals, unknown locals, stack, unknown stack. At the jsr (pc 3) local 0 holds a
    // reference and local 1 an int; inside the subroutine (pc 20) both are unknown, local 2 is a
    // reference. The jsr at pc 30 saw local 0 as an int.
    MappedMethod method{{{3, kLocals, 0, {0x80, 0x00}},
                         {20, kLocals, 0, {0x20, 0xC0}},
                         {30, kLocals, 0, {0x40, 0x00}}},
                        2,
                        {{3, 0}, {30, 0}}};
    BytecodeFrame at{method.method};
    at.frame.resumePc = 20;
    at.frame.subroutineCount = 1;
    at.records[0] = {6, 3, 0};
    EXPECT_EQ(Scan(at.frame), (std::vector<uint32_t*>{&at.local(0), &at.local(2)}));
    at.records[0] = {33, 30, 0};
    EXPECT_EQ(Scan(at.frame), (std::vector<uint32_t*>{&at.local(1), &at.local(2)}));
    // More records than the map allows are not read.
    at.frame.subroutineCount = 200;
    EXPECT_EQ(Scan(at.frame).size(), 2u);
}

TEST_F(ThreadRoots, KeepAndUpdateWhatThreadsAndTheirFramesHold) {
    MappedMethod method{{{5, kLocals, kStack, {0x40, 0x80}}}, 0};
    BytecodeFrame java{method.method};
    java.frame.resumePc = 5;

    CvMethod nativeMethod{};
    nativeMethod.access.set(CvMethodAccess::Native);
    CvNativeFrame native{};
    std::array<uint32_t, 3> nativeLocals{};
    std::array<CvSlotTag, 3> nativeTags{};
    std::array<uint32_t, 2> slots{};
    std::array<CvSlotTag, 2> slotTags{CvSlotTag::Int, CvSlotTag::Reference};
    native.common.kind = CvFrameKind::Native;
    native.common.method = &nativeMethod;
    native.common.locals = &nativeLocals[2];
    native.common.localTags = &nativeTags[2];
    native.common.localCount = 3;
    native.common.caller = &java.frame;
    native.env.slots = slots.data();
    native.env.slotTags = slotTags.data();
    native.env.slotsInUse = 2;
    nativeTags[2] = CvSlotTag::Reference;  // local 0
    nativeTags[1] = CvSlotTag::Int;        // local 1

    CvThread* thread = cvArenaNew<CvThread>();
    thread->currentFrame = reinterpret_cast<CvFrame*>(&native);
    cvScheduler().allThreads = thread;

    // Each root gets a one-node list of its own value, behind some garbage.
    std::vector<uint32_t*> roots = {&thread->javaThread.offset,
                                    &thread->pendingException.offset,
                                    &java.local(1),
                                    &java.stack(0),
                                    &nativeLocals[2],
                                    &slots[1]};
    for (size_t i = 0; i < roots.size(); i++) {
        ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 30, false, 0, nullptr), nullptr);
        uint32_t head = 0;
        Push(&head, static_cast<int32_t>(i));
        *roots[i] = head;
    }
    // Words that hold no reference by their tag or map are left alone.
    java.local(2) = 4;
    nativeLocals[1] = 8;
    slots[0] = 12;

    cvCollectGarbage(0, nullptr);
    for (size_t i = 0; i < roots.size(); i++)
        EXPECT_EQ(Values(*roots[i]), std::vector<int32_t>{static_cast<int32_t>(i)}) << i;
    EXPECT_EQ(java.local(2), 4u);
    EXPECT_EQ(nativeLocals[1], 8u);
    EXPECT_EQ(slots[0], 12u);
    cvScheduler().allThreads = nullptr;
}

TEST_F(ThreadRoots, KeepAMonitorsQueueWhenTheMonitorMoves) {
    ASSERT_NE(cvAllocHeapBlock(CvBlockKind::Instance, 30, false, 0, nullptr), nullptr);
    uint32_t owner = cvReferenceOf(cvAllocObject(node_, false, 0, nullptr));
    auto* monitor = reinterpret_cast<CvMonitor*>(
        cvAllocHeapBlock(CvBlockKind::Monitor, kMonitorWords, false, 0, nullptr));
    cvInitQueue(monitor->entryQueue);
    std::array<CvThread*, 3> waiting{};
    for (CvThread*& thread : waiting) {
        thread = cvArenaNew<CvThread>();
        cvQueueAppend(monitor->entryQueue, *thread);
    }
    cvObjectAt(owner)->monitor = cvRefOf(monitor);
    uint32_t before = cvObjectAt(owner)->monitor.offset;

    cvCollectGarbage(1, &owner);
    monitor = cvObjectAt(owner)->monitor.get();
    ASSERT_LT(cvRefOf(monitor).offset, before);
    std::vector<CvThread*> queued;
    for (CvThread* thread = cvQueueFirst(monitor->entryQueue); thread;
         thread = cvQueueNext(*thread))
        queued.push_back(thread);
    EXPECT_EQ(queued, std::vector<CvThread*>(waiting.begin(), waiting.end()));
    cvQueueRemove(*waiting[2]);
    cvQueueRemove(*waiting[0]);
    EXPECT_EQ(cvQueueFirst(monitor->entryQueue), waiting[1]);
    EXPECT_EQ(cvQueueNext(*waiting[1]), nullptr);
}

}  // namespace
