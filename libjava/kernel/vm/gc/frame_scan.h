#pragma once
// The collector's walk of a bytecode frame: the locals and operand-stack words that hold
// references at the frame's position, read exactly from its method's reference map.

#include <cstdint>
#include <vector>

#include "libjava/kernel/vm/exec/frames.h"

/// Hands each reference slot of `frame` to `visit` (cvGcVisitSlot marks or rewrites). The
/// position is chosen by the frame's state: a frame entering a handler shows only its locals at
/// the handler, one being left shows nothing, and one whose call is in progress leaves out the
/// argument words that now belong to the callee. A method with returning subroutines is handed to
/// cvScanFrameRefsJsr.
void cvScanFrameRefs(CvFrame& frame, void (*visit)(uint32_t* slot));

/// The same for a method whose map carries unknown bits: the entries at the jsr of each open
/// subroutine, oldest first, and last the entry at the frame's position are merged, a slot whose
/// unknown bit is set keeping what the older entries said. Only as many records are read as the
/// method's map allows (and, at a handler, as its map recorded there).
void cvScanFrameRefsJsr(CvFrame& frame, void (*visit)(uint32_t* slot));

/// The locals that `frame` holds references in when it enters the handler at `handlerPc`, as the
/// collector would find them there, the open subroutines' records included; in ascending order.
std::vector<uint32_t> cvHandlerReferenceLocals(CvFrame& frame, uint32_t handlerPc);
