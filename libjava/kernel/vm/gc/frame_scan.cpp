#include "libjava/kernel/vm/gc/frame_scan.h"

#include <algorithm>

#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "libjava/kernel/vm/verify/verify_class_record.h"

namespace {

/// Open subroutines whose map entries a frame scan keeps without asking the C heap.
constexpr uint32_t kChainEntriesOnStack = 16;

/// Frees a chain that did not fit on the stack.
struct ChainBuffer {
    CvRefMapEntry* block;
    ~ChainBuffer() { cvFree(block); }
};

// Where the scan stands in a frame, and how many of the topmost operand words it leaves out.
struct ScanPoint {
    bool scans;
    uint32_t pc;
    bool localsOnly;
    uint32_t leftOut;
};

ScanPoint ScanPointOf(const CvFrame& frame) {
    switch (frame.common.state) {
    case CvFrameState::Leaving: return {false, 0, false, 0};
    case CvFrameState::EnteringHandler: return {true, frame.resumePc, true, 0};
    case CvFrameState::Calling:
    case CvFrameState::Returned: {
        bool argumentsLeft = frame.currentPc != frame.resumePc;
        return {true, frame.currentPc, false,
                argumentsLeft ? frame.common.pendingArgumentWords : 0u};
    }
    default: return {true, frame.resumePc, false, 0};
    }
}

uint32_t* LocalSlot(CvFrame& frame, uint32_t index) {
    return frame.common.locals - index;
}

// The deepest operand is just below the frame's stack base.
uint32_t* StackSlot(CvFrame& frame, uint32_t index) {
    return frame.stackBase - 1 - index;
}

// Where cvHandlerReferenceLocals gathers the slots that a scan visits.
std::vector<uint32_t*>* gGatheredSlots = nullptr;

void GatherSlot(uint32_t* slot) {
    gGatheredSlots->push_back(slot);
}

uint32_t StackWordsScanned(const CvRefMapEntry& entry, const ScanPoint& point) {
    if (point.localsOnly || entry.stack < point.leftOut)
        return 0;
    return entry.stack - point.leftOut;
}

}  // namespace

void cvScanFrameRefs(CvFrame& frame, void (*visit)(uint32_t* slot)) {
    const CvMethod& method = *frame.common.method;
    CvMethodRefMap map = cvRefMapOf(method);
    if (map.value != 0) {
        cvScanFrameRefsJsr(frame, visit);
        return;
    }
    ScanPoint point = ScanPointOf(frame);
    CvRefMapEntry entry;
    if (!point.scans || !cvFindRefMapEntry(map, cvRefMapShapeOf(method), point.pc, entry))
        return;
    for (uint32_t i = 0; i < entry.locals && i < frame.common.localCount; i++) {
        if (cvRefMapBit(entry.localBits, i))
            visit(LocalSlot(frame, i));
    }
    uint32_t stackWords = StackWordsScanned(entry, point);
    for (uint32_t i = 0; i < stackWords; i++) {
        if (cvRefMapBit(entry.stackBits, i))
            visit(StackSlot(frame, i));
    }
}

void cvScanFrameRefsJsr(CvFrame& frame, void (*visit)(uint32_t* slot)) {
    const CvMethod& method = *frame.common.method;
    CvMethodRefMap map = cvRefMapOf(method);
    CvRefMapShape shape = cvRefMapShapeOf(method);
    ScanPoint point = ScanPointOf(frame);
    CvRefMapEntry last;
    if (!point.scans || !cvFindRefMapEntry(map, shape, point.pc, last))
        return;

    // The records that are open at this point; never more than the record area holds.
    uint32_t records = frame.subroutineCount;
    if (records > map.value)
        records = map.value;
    if (frame.common.state == CvFrameState::EnteringHandler) {
        int depth = cvSubroutineDepthAt(map, shape, point.pc);
        if (depth >= 0 && static_cast<uint32_t>(depth) < records)
            records = static_cast<uint32_t>(depth);
    }

    // The chain's entries, oldest first, are found once per frame, not once per slot: each
    // look-up walks the map's groups. A chain too long for the stack goes to the C heap, and
    // without room there each slot looks its entries up again.
    CvRefMapEntry onStack[kChainEntriesOnStack];
    // At most 65,535 records (the map's value): the size fits in cvMalloc's argument.
    const auto chainBytes = static_cast<int32_t>(records * sizeof(CvRefMapEntry));
    CvRefMapEntry* chain = records <= kChainEntriesOnStack
                               ? onStack
                               : static_cast<CvRefMapEntry*>(cvMalloc(chainBytes));
    ChainBuffer owned{chain == onStack ? nullptr : chain};
    uint32_t chained = 0;
    for (uint32_t r = 0; chain && r < records; r++) {
        if (cvFindRefMapEntry(map, shape, frame.subroutines[r].jsrPc, chain[chained]))
            chained++;
    }

    // Each slot takes the bit of the newest entry that knows its type.
    auto merged = [&](uint32_t slot, bool isLocal, bool& described) {
        bool reference = false;
        described = false;
        auto take = [&](const CvRefMapEntry& entry) {
            uint32_t count = isLocal ? entry.locals : entry.stack;
            if (slot >= count)
                return;
            const uint8_t* unknown = isLocal ? entry.localUnknown : entry.stackUnknown;
            if (cvRefMapBit(unknown, slot))
                return;
            reference = cvRefMapBit(isLocal ? entry.localBits : entry.stackBits, slot);
            described = true;
        };
        for (uint32_t r = 0; chain && r < chained; r++)
            take(chain[r]);
        for (uint32_t r = 0; !chain && r < records; r++) {
            CvRefMapEntry entry;
            if (cvFindRefMapEntry(map, shape, frame.subroutines[r].jsrPc, entry))
                take(entry);
        }
        take(last);
        return reference;
    };

    for (uint32_t i = 0; i < last.locals && i < frame.common.localCount; i++) {
        bool described = false;
        if (merged(i, true, described) && described)
            visit(LocalSlot(frame, i));
    }
    uint32_t stackWords = StackWordsScanned(last, point);
    for (uint32_t i = 0; i < stackWords; i++) {
        bool described = false;
        if (merged(i, false, described))
            visit(StackSlot(frame, i));
    }
}

std::vector<uint32_t> cvHandlerReferenceLocals(CvFrame& frame, uint32_t handlerPc) {
    const CvFrameState state = frame.common.state;
    const uint16_t resumePc = frame.resumePc;
    frame.common.state = CvFrameState::EnteringHandler;
    frame.resumePc = static_cast<uint16_t>(handlerPc);
    std::vector<uint32_t*> slots;
    gGatheredSlots = &slots;
    cvScanFrameRefs(frame, GatherSlot);
    gGatheredSlots = nullptr;
    frame.common.state = state;
    frame.resumePc = resumePc;
    std::vector<uint32_t> locals;
    locals.reserve(slots.size());
    for (uint32_t* slot : slots)
        locals.push_back(static_cast<uint32_t>(frame.common.locals - slot));
    std::sort(locals.begin(), locals.end());
    return locals;
}
