// The dispatch loop. Every handler ends by fetching the next opcode and jumping through a table of
// 256 label addresses (threaded dispatch), with the bytecode pointer, the operand stack pointer,
// the locals and the budget in locals of this one function so that they stay in registers. What
// is rare or long runs out of line (interpreter_calls.h), after the frame's state is stored.
//
// The operand stack grows towards lower addresses: sp names the topmost operand. A long or double
// is one little-endian 64-bit value at the lower of its two slots, so its low word is topmost.

#include "libjava/kernel/vm/interpreter/interpreter.h"

#include <cmath>
#include <cstring>

#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/interpreter/interpreter_calls.h"
#include "libjava/kernel/vm/interpreter/numeric_conversions.h"
#include "libjava/kernel/vm/interpreter/operand_words.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/threads/thread.h"

using namespace cv_interpreter;

namespace {

// The library's java/lang/Object, String's superclass, into whose arrays every reference fits; null
// when there is no String (a bare test heap) or its superclass is not the root.
const CvClass* LibraryObjectClass() {
    // Starts from String's class rather than looking Object up by name. Without a String class the
    // answer is null, and aastore then works with a null root.
    const CvClass* string = cvHeapClasses().stringClass;
    const CvClass* object = string ? cvSuperclassOf(*string) : nullptr;
    // A root class is an ordinary class whose superclassIndex is 0; a superclass that is an
    // interface, or has a superclass of its own, is turned down.
    if (!object || object->isInterface() || object->superclassIndex != 0)
        return nullptr;
    return object;
}

}  // namespace

// Runs thread.currentFrame, which must not be null, and the frames that calls and returns put in
// its place, until something needs the run loop; the status says what. Each taken branch costs a
// unit of budget, and what is left goes to thread.budget. An exit for resolving or initialising
// leaves resumePc on the same instruction, so that the next run executes it again from the start.
// Such handlers must therefore not pop or store anything before they leave.
CvRunStatus cvInterpret(CvThread& thread, int32_t budget) {
    // clang-format off
    static const void* const kDispatch[kOpcodeCount] = {
        // 0x00
        &&op_Nop, &&op_AconstNull, &&op_IconstM1, &&op_Iconst0, &&op_Iconst1, &&op_Iconst2,
        &&op_Iconst3, &&op_Iconst4, &&op_Iconst5, &&op_Lconst0, &&op_Lconst1, &&op_Fconst0,
        &&op_Fconst1, &&op_Fconst2, &&op_Dconst0, &&op_Dconst1,
        // 0x10
        &&op_Bipush, &&op_Sipush, &&op_Ldc, &&op_LdcW, &&op_Ldc2W,
        &&op_Iload, &&op_Lload, &&op_Iload, &&op_Lload, &&op_Iload,
        &&op_Iload0, &&op_Iload1, &&op_Iload2, &&op_Iload3,
        &&op_Lload0, &&op_Lload1, &&op_Lload2, &&op_Lload3,
        &&op_Iload0, &&op_Iload1, &&op_Iload2, &&op_Iload3,
        &&op_Lload0, &&op_Lload1, &&op_Lload2, &&op_Lload3,
        &&op_Iload0, &&op_Iload1, &&op_Iload2, &&op_Iload3,
        // 0x2E
        &&op_Iaload, &&op_Laload, &&op_Iaload, &&op_Laload, &&op_Iaload, &&op_Baload,
        &&op_Caload, &&op_Saload,
        // 0x36
        &&op_Istore, &&op_Lstore, &&op_Istore, &&op_Lstore, &&op_Istore,
        &&op_Istore0, &&op_Istore1, &&op_Istore2, &&op_Istore3,
        &&op_Lstore0, &&op_Lstore1, &&op_Lstore2, &&op_Lstore3,
        &&op_Istore0, &&op_Istore1, &&op_Istore2, &&op_Istore3,
        &&op_Lstore0, &&op_Lstore1, &&op_Lstore2, &&op_Lstore3,
        &&op_Istore0, &&op_Istore1, &&op_Istore2, &&op_Istore3,
        // 0x4F
        &&op_Iastore, &&op_Lastore, &&op_Iastore, &&op_Lastore, &&op_Aastore, &&op_Bastore,
        &&op_Castore, &&op_Castore,
        // 0x57
        &&op_Pop, &&op_Pop2, &&op_Dup, &&op_DupX1, &&op_DupX2, &&op_Dup2, &&op_Dup2X1,
        &&op_Dup2X2, &&op_Swap,
        // 0x60
        &&op_Iadd, &&op_Ladd, &&op_Fadd, &&op_Dadd, &&op_Isub, &&op_Lsub, &&op_Fsub, &&op_Dsub,
        &&op_Imul, &&op_Lmul, &&op_Fmul, &&op_Dmul, &&op_Idiv, &&op_Ldiv, &&op_Fdiv, &&op_Ddiv,
        &&op_Irem, &&op_Lrem, &&op_Frem, &&op_Drem, &&op_Ineg, &&op_Lneg, &&op_Fneg, &&op_Dneg,
        &&op_Ishl, &&op_Lshl, &&op_Ishr, &&op_Lshr, &&op_Iushr, &&op_Lushr,
        &&op_Iand, &&op_Land, &&op_Ior, &&op_Lor, &&op_Ixor, &&op_Lxor,
        // 0x84
        &&op_Iinc,
        &&op_I2l, &&op_I2f, &&op_I2d, &&op_L2i, &&op_L2f, &&op_L2d, &&op_F2i, &&op_F2l,
        &&op_F2d, &&op_D2i, &&op_D2l, &&op_D2f, &&op_I2b, &&op_I2c, &&op_I2s,
        // 0x94
        &&op_Lcmp, &&op_Fcmp, &&op_Fcmp, &&op_Dcmp, &&op_Dcmp,
        // 0x99
        &&op_Ifeq, &&op_Ifne, &&op_Iflt, &&op_Ifge, &&op_Ifgt, &&op_Ifle,
        &&op_IfIcmpeq, &&op_IfIcmpne, &&op_IfIcmplt, &&op_IfIcmpge, &&op_IfIcmpgt,
        &&op_IfIcmple, &&op_IfAcmpeq, &&op_IfAcmpne,
        // 0xA7
        &&op_Goto, &&op_Jsr, &&op_Ret, &&op_Tableswitch, &&op_Lookupswitch,
        // 0xAC
        &&op_Ireturn, &&op_Lreturn, &&op_Ireturn, &&op_Lreturn, &&op_Ireturn, &&op_Return,
        // 0xB2
        &&op_FieldSlow, &&op_FieldSlow, &&op_FieldSlow, &&op_FieldSlow,
        &&op_Invokevirtual, &&op_Invokespecial, &&op_Invokestatic, &&op_Invokeinterface,
        &&op_Invalid,
        // 0xBB
        &&op_New, &&op_Newarray, &&op_Anewarray, &&op_Arraylength, &&op_Athrow,
        &&op_Checkcast, &&op_Instanceof, &&op_Monitorenter, &&op_Monitorexit, &&op_Wide,
        &&op_Multianewarray, &&op_Ifnull, &&op_Ifnonnull, &&op_GotoW, &&op_JsrW,
        // 0xCA
        &&op_Invalid,
        &&op_LdcQuick, &&op_LdcWQuick, &&op_Invalid,
        &&op_GetfieldQuick, &&op_GetfieldQuick2, &&op_PutfieldQuick, &&op_PutfieldQuick2,
        &&op_GetstaticQuick, &&op_GetstaticQuick2, &&op_PutstaticQuick, &&op_PutstaticQuick2,
        &&op_NewQuick, &&op_JsrQuick, &&op_JsrWQuick,
        // 0xD9 to 0xFF
        &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid,
        &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid,
        &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid,
        &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid,
        &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid,
        &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid, &&op_Invalid,
        &&op_Invalid, &&op_Invalid, &&op_Invalid,
    };
    // clang-format on

    uint8_t* const arena = cvArenaBase();
    // Read once per call of this function and handed to the aastore shortcut.
    const CvClass* const rootObject = LibraryObjectClass();
    // The locals down to `locals` mirror the current frame and are reloaded together at `enter`.
    // Code that changes thread.currentFrame has to go through there, or the handlers would go on
    // with the old frame's code and stack.
    CvFrame* frame;
    CvMethod* method;
    CvClass* cls;
    const CvCpTag* cpTags;
    const uint32_t* cpEntries;
    uint8_t* code;
    uint8_t* pc;
    uint32_t* sp;
    uint32_t* locals;
    // Set just before a jump to `leave`, which is the one place that reads these two.
    CvRunStatus exitStatus;
    uint8_t* exitResume;
    CvStepOutcome outcome;

#include "libjava/kernel/vm/interpreter/dispatch_macros.h"

enter:
    // Reached at the start and again after a call or return that changed the current frame.
    frame = thread.currentFrame;
    method = frame->common.method;
    cls = method->declaringClass.get();
    cpTags = cls->cpTags.get();
    cpEntries = cls->cpEntries.get();
    code = const_cast<uint8_t*>(method->bytecode().get());
    locals = frame->common.locals;
    sp = frame->stackPointer;
    // A callee has finished and its result waits in thread.result. It is pushed here, on the
    // caller's own stack, before the caller goes on at resumePc.
    if (frame->common.state == CvFrameState::Returned) {
        switch (thread.resultTag) {
        case CvSlotTag::Int:
        case CvSlotTag::Float:
        case CvSlotTag::Reference: CV_PUSH(thread.result[0]); break;
        case CvSlotTag::Long:
        case CvSlotTag::Double:
            // A long or double takes two slots, and its 8 bytes were stored by the return handler
            // in the same low-word-first order.
            sp -= 2;
            std::memcpy(sp, thread.result, 8);
            break;
        default: break;
        }
        // Cleared so that the same result is not pushed a second time; a void return has None here
        // already and pushes nothing.
        thread.resultTag = CvSlotTag::None;
    }
    frame->common.state = CvFrameState::Running;
    pc = code + frame->resumePc;
    goto* kDispatch[*pc];

leave:
    // currentPc stays on the instruction that left, while resumePc says where to go on. They are
    // the same place except after a wait for a monitor. At the end of a slice both are the branch
    // target, since CV_BRANCH moves pc first.
    frame->currentPc = static_cast<uint16_t>(pc - code);
    frame->resumePc = static_cast<uint16_t>(exitResume - code);
    frame->stackPointer = sp;
    thread.freeStackTop = sp;
    // A call that starts with budget 0 goes to -1 at its first taken branch; the thread is given 0
    // instead of the negative number.
    thread.budget = budget > 0 ? budget : 0;
    return exitStatus;

after_step:
    // The step began with CV_SAVE, so the frame is stored already. Going through `leave` instead
    // would write pc and sp into `frame`, though the step may have made another frame current.
    if (outcome.reenter)
        goto enter;
    thread.budget = budget > 0 ? budget : 0;
    return outcome.status;

    // Constants
op_Nop:
    CV_NEXT(1);
op_AconstNull:
    CV_PUSH(0);
    CV_NEXT(1);
op_IconstM1:
op_Iconst0:
op_Iconst1:
op_Iconst2:
op_Iconst3:
op_Iconst4:
op_Iconst5:
    // The value is the distance from iconst_0: opcode 0x08 less 0x03 is 5, and iconst_m1, one
    // below it, gives -1.
    CV_PUSH(static_cast<int32_t>(*pc) - static_cast<int32_t>(CvOp::Iconst0));
    CV_NEXT(1);
op_Lconst0:
op_Lconst1:
    sp -= 2;
    Store64(sp, *pc - static_cast<int32_t>(CvOp::Lconst0));
    CV_NEXT(1);
op_Fconst0:
op_Fconst1:
op_Fconst2:
    CV_PUSH(FloatWord(static_cast<float>(*pc - static_cast<int32_t>(CvOp::Fconst0))));
    CV_NEXT(1);
op_Dconst0:
op_Dconst1:
    sp -= 2;
    StoreDouble(sp, static_cast<double>(*pc - static_cast<int32_t>(CvOp::Dconst0)));
    CV_NEXT(1);
op_Bipush:
    // The cast to a signed byte matters: operand 0xFF is pushed as 0xFFFFFFFF, which is -1 and not
    // 255.
    CV_PUSH(static_cast<int8_t>(pc[1]));
    CV_NEXT(2);
op_Sipush:
    CV_PUSH(CV_S16(1));
    CV_NEXT(3);
op_Ldc:
op_LdcW : {
    // ldc has a one-byte index and ldc_w a two-byte one, so the index and the instruction length
    // both depend on the opcode.
    const uint16_t index = *pc == static_cast<uint8_t>(CvOp::Ldc) ? pc[1] : CV_U16(1);
    const uint32_t length = *pc == static_cast<uint8_t>(CvOp::Ldc) ? 2 : 3;
    // Ints and floats are plain words and are pushed as they stand. CV_NEXT jumps away, so no case
    // falls into the next.
    switch (cpTags[index]) {
    case CvCpTag::Integer:
    case CvCpTag::Float: CV_PUSH(cpEntries[index]); CV_NEXT(length);
    case CvCpTag::String: goto ldc_string;
    default: CV_RAISE(CvVmException::VirtualMachineError);
    }
}
op_LdcQuick:
op_LdcWQuick:
ldc_string : {
    // A string constant can arrive here from op_Ldc with its opcode unchanged, so both the plain
    // and the quick short form have to be tested.
    const bool narrow =
        *pc == static_cast<uint8_t>(CvOp::Ldc) || *pc == static_cast<uint8_t>(CvOp::LdcQuick);
    const uint16_t index = narrow ? pc[1] : CV_U16(1);
    // Making the string may allocate, and a collection must find this frame's operands through the
    // stored stack pointer.
    CV_SAVE();
    // Two steps through the pool: the string's entry holds the index of another entry, and that
    // one holds the symbol.
    CvObject* string = cvInternSymbolString(cpEntries[cpEntries[index]]);
    if (!string)
        CV_RAISE(CvVmException::OutOfMemoryError);
    CV_PUSH(cvRefOf(string).offset);
    CV_NEXT(narrow ? 2 : 3);
}
// The constant fills the entries index and index + 1, low word first, which is already its order
// on the operand stack.
op_Ldc2W : {
    const uint16_t index = CV_U16(1);
    sp -= 2;
    std::memcpy(sp, cpEntries + index, 8);
    CV_NEXT(3);
}

    // Locals
op_Iload:
    // Ints, floats and references are each one word, so iload, fload and aload share this handler;
    // the index byte is unsigned, 0 to 255.
    CV_PUSH(CV_LOCAL(pc[1]));
    CV_NEXT(2);
op_Lload:
    sp -= 2;
    // Locals run towards lower addresses like the stack. For index 3 the copy starts at locals -
    // 4, the address of local 4, and takes in local 3 above it.
    std::memcpy(sp, CV_WIDE_LOCAL(pc[1]), 8);
    CV_NEXT(2);
op_Iload0:
op_Iload1:
op_Iload2:
op_Iload3:
    // The int, float and reference forms lie in groups a multiple of four opcodes apart, so the
    // low two bits of the distance are the local's number. aload_2 is 0x2C; less 0x1A that is 18,
    // and 18 & 3 is 2.
    CV_PUSH(CV_LOCAL((*pc - static_cast<uint8_t>(CvOp::Iload0)) & 3));
    CV_NEXT(1);
op_Lload0:
op_Lload1:
op_Lload2:
op_Lload3:
    sp -= 2;
    // The same for long and double: dload_1 is 0x27, less 0x1E that is 9, and 9 & 3 is 1.
    std::memcpy(sp, CV_WIDE_LOCAL((*pc - static_cast<uint8_t>(CvOp::Lload0)) & 3), 8);
    CV_NEXT(1);
op_Istore:
    CV_LOCAL(pc[1]) = CV_POP();
    CV_NEXT(2);
op_Lstore:
    std::memcpy(CV_WIDE_LOCAL(pc[1]), sp, 8);
    sp += 2;
    CV_NEXT(2);
op_Istore0:
op_Istore1:
op_Istore2:
op_Istore3:
    // As for the loads: astore_1 is 0x4C, less 0x3B that is 17, and 17 & 3 is 1.
    CV_LOCAL((*pc - static_cast<uint8_t>(CvOp::Istore0)) & 3) = CV_POP();
    CV_NEXT(1);
op_Lstore0:
op_Lstore1:
op_Lstore2:
op_Lstore3:
    std::memcpy(CV_WIDE_LOCAL((*pc - static_cast<uint8_t>(CvOp::Lstore0)) & 3), sp, 8);
    sp += 2;
    CV_NEXT(1);
op_Iinc:
    // The signed byte is widened before the unsigned addition, so 0xFF adds 0xFFFFFFFF, which
    // takes one away, and overflow wraps as Java requires.
    CV_LOCAL(pc[1]) += static_cast<uint32_t>(static_cast<int8_t>(pc[2]));
    CV_NEXT(3);
op_Wide : {
    // The widened opcode sits at pc[1] and its 16-bit index at pc[2]. The whole is 4 bytes long,
    // or 6 for iinc, whose constant is also 16 bits and starts at pc[4].
    const uint16_t index = CV_U16(2);
    switch (static_cast<CvOp>(pc[1])) {
    case CvOp::Iload:
    case CvOp::Fload:
    case CvOp::Aload: CV_PUSH(CV_LOCAL(index)); CV_NEXT(4);
    case CvOp::Lload:
    case CvOp::Dload:
        sp -= 2;
        std::memcpy(sp, CV_WIDE_LOCAL(index), 8);
        CV_NEXT(4);
    case CvOp::Istore:
    case CvOp::Fstore:
    case CvOp::Astore: CV_LOCAL(index) = CV_POP(); CV_NEXT(4);
    case CvOp::Lstore:
    case CvOp::Dstore:
        std::memcpy(CV_WIDE_LOCAL(index), sp, 8);
        sp += 2;
        CV_NEXT(4);
    case CvOp::Iinc: CV_LOCAL(index) += static_cast<uint32_t>(CV_S16(4)); CV_NEXT(6);
    case CvOp::Ret: {
        // The local holds an offset from the start of the method's code, as the jsr handlers push
        // it, and not a pointer.
        const uint32_t address = CV_LOCAL(index);
        if (!cvPopSubroutineRecord(thread, *frame, address))
            CV_EXIT(CV_RUN_EXCEPTION);
        pc = code + address;
        goto* kDispatch[*pc];
    }
    default: CV_RAISE(CvVmException::VirtualMachineError);
    }
}

    // Arrays
op_Iaload:
    // Float and reference elements are one word as well, so faload and aaload come here too.
    CV_ARRAY_LOAD(uint32_t);
op_Laload : {
    // The index and the array take two slots and so does the element, so the value overwrites both
    // operands and sp stays where it is.
    CV_ARRAY_OPERANDS(0);
    std::memcpy(sp, ElementAt<uint64_t>(array, index), 8);
    CV_NEXT(1);
}
op_Baload:
    // Boolean arrays use this instruction as well. Bytes come out with their sign, 0x80 as -128,
    // whereas caload leaves its element unsigned.
    CV_ARRAY_LOAD(int8_t);
op_Caload:
    CV_ARRAY_LOAD(uint16_t);
op_Saload:
    CV_ARRAY_LOAD(int16_t);
op_Iastore:
    CV_ARRAY_STORE(uint32_t);
op_Lastore : {
    // The 8-byte value lies on top in sp[0] and sp[1], which puts the index at sp[2] and the array
    // at sp[3]; all four words are popped.
    CV_ARRAY_OPERANDS(2);
    std::memcpy(ElementAt<uint64_t>(array, index), sp, 8);
    sp += 4;
    CV_NEXT(1);
}
op_Aastore : {
    CV_ARRAY_OPERANDS(1);
    // Null fits every reference array and skips the check. For other values StoresWithoutWalk is
    // tried first and the full instance check runs if it says no. Both come before the store, so a
    // failing one leaves the array unchanged.
    if (CvObject* value = ObjectAt(arena, sp[0])) {
        if (!StoresWithoutWalk(*value, array->classOrElement, rootObject) &&
            !cvCheckInstanceOf(value, array->classOrElement))
            CV_RAISE(CvVmException::ArrayStoreException);
    }
    *ElementAt<uint32_t>(array, index) = sp[0];
    sp += 3;
    CV_NEXT(1);
}
op_Bastore:
    CV_ARRAY_STORE(uint8_t);
op_Castore:
    CV_ARRAY_STORE(uint16_t);
op_Arraylength : {
    CvObject* array = ObjectAt(arena, sp[0]);
    CV_NULL_CHECK(array);
    // For an array this field is its length, which replaces the reference in the same slot.
    sp[0] = static_cast<uint32_t>(array->lengthOrLink);
    CV_NEXT(1);
}

    // The operand stack
op_Pop:
    sp += 1;
    CV_NEXT(1);
op_Pop2:
    sp += 2;
    CV_NEXT(1);
op_Dup:
    sp -= 1;
    sp[0] = sp[1];
    CV_NEXT(1);
// With 7 on top of 5, the slots from the top become 7, 5, 7. The new top slot is filled first
// because it is the source of the last copy, once the old 7 has been overwritten.
op_DupX1:
    sp -= 1;
    sp[0] = sp[1];
    sp[1] = sp[2];
    sp[2] = sp[0];
    CV_NEXT(1);
op_DupX2:
    sp -= 1;
    sp[0] = sp[1];
    sp[1] = sp[2];
    sp[2] = sp[3];
    sp[3] = sp[0];
    CV_NEXT(1);
op_Dup2 : {
    // Most often an array and an index pushed one by one: read as one 64-bit word, their two
    // stores could not be forwarded to the load, which would wait for them to reach the cache.
    uint32_t low = sp[0];
    uint32_t high = sp[1];
    KeepApart(low);
    sp -= 2;
    sp[0] = low;
    sp[1] = high;
    CV_NEXT(1);
}
// From 1, 2, 3, counted from the top, this makes 1, 2, 3, 1, 2. The order of the copies matters:
// each slot is read before it is overwritten, and the last two come from the fresh copies.
op_Dup2X1:
    sp -= 2;
    sp[0] = sp[2];
    sp[1] = sp[3];
    sp[2] = sp[4];
    sp[3] = sp[0];
    sp[4] = sp[1];
    CV_NEXT(1);
// From 1, 2, 3, 4, counted from the top, this makes 1, 2, 3, 4, 1, 2, in the same order of copying
// as dup2_x1.
op_Dup2X2:
    sp -= 2;
    sp[0] = sp[2];
    sp[1] = sp[3];
    sp[2] = sp[4];
    sp[3] = sp[5];
    sp[4] = sp[0];
    sp[5] = sp[1];
    CV_NEXT(1);
op_Swap : {
    const uint32_t top = sp[0];
    sp[0] = sp[1];
    sp[1] = top;
    CV_NEXT(1);
}

    // Arithmetic. Java's int and long arithmetic wraps: it is done on unsigned words.
op_Iadd:
    CV_INT_BINARY(a + b);
op_Isub:
    CV_INT_BINARY(a - b);
op_Imul:
    CV_INT_BINARY(a * b);
op_Iand:
    CV_INT_BINARY(a & b);
op_Ior:
    CV_INT_BINARY(a | b);
op_Ixor:
    CV_INT_BINARY(a ^ b);
op_Ishl:
    // Java takes the low five bits of the count, so a shift by 33 shifts by 1. Without the mask a
    // count of 32 or more would be undefined in C++.
    CV_INT_BINARY(a << (b & 31));
op_Ishr:
    // The cast makes this shift copy the sign, unlike iushr below: -8 shifted by 1 is -4 here and
    // 0x7FFFFFFC there.
    CV_INT_BINARY(static_cast<int32_t>(a) >> (b & 31));
op_Iushr:
    CV_INT_BINARY(a >> (b & 31));
op_Idiv:
op_Irem : {
    const int32_t b = static_cast<int32_t>(sp[0]);
    const int32_t a = static_cast<int32_t>(sp[1]);
    // Tested before sp moves, so the exception leaves with both operands still on the stack.
    if (b == 0)
        CV_RAISE(CvVmException::ArithmeticException);
    const bool divide = *pc == static_cast<uint8_t>(CvOp::Idiv);
    sp += 1;
    // By -1 the divider would trap on the most negative int; Java wants it back, remainder 0.
    if (b == -1)
        sp[0] = divide ? 0u - static_cast<uint32_t>(a) : 0u;
    else
        sp[0] = static_cast<uint32_t>(divide ? a / b : a % b);
    CV_NEXT(1);
}
op_Ineg:
    // Unsigned negation wraps, so the most negative int stays as it is, which is Java's result.
    sp[0] = 0u - sp[0];
    CV_NEXT(1);
op_Ladd:
    CV_LONG_BINARY(a + b);
op_Lsub:
    CV_LONG_BINARY(a - b);
op_Lmul:
    CV_LONG_BINARY(a * b);
op_Land:
    CV_LONG_BINARY(a & b);
op_Lor:
    CV_LONG_BINARY(a | b);
op_Lxor:
    CV_LONG_BINARY(a ^ b);
op_Ldiv:
op_Lrem : {
    // The divisor is on top and the dividend two words below it. The quotient or remainder
    // replaces the dividend's two slots.
    const int64_t b = Load64(sp);
    const int64_t a = Load64(sp + 2);
    if (b == 0)
        CV_RAISE(CvVmException::ArithmeticException);
    const bool divide = *pc == static_cast<uint8_t>(CvOp::Ldiv);
    sp += 2;
    // As for ints: the most negative long by -1 traps in the divider.
    if (b == -1)
        Store64(sp, divide ? static_cast<int64_t>(0ull - static_cast<uint64_t>(a)) : 0);
    else
        Store64(sp, divide ? a / b : a % b);
    CV_NEXT(1);
}
op_Lneg:
    Store64(sp, static_cast<int64_t>(0ull - static_cast<uint64_t>(Load64(sp))));
    CV_NEXT(1);
op_Lshl:
    CV_LONG_SHIFT(static_cast<int64_t>(static_cast<uint64_t>(value) << shift));
op_Lshr:
    CV_LONG_SHIFT(value >> shift);
op_Lushr:
    CV_LONG_SHIFT(static_cast<int64_t>(static_cast<uint64_t>(value) >> shift));
op_Fadd:
    CV_FLOAT_BINARY(a + b);
op_Fsub:
    CV_FLOAT_BINARY(a - b);
op_Fmul:
    CV_FLOAT_BINARY(a * b);
op_Fdiv:
    CV_FLOAT_BINARY(a / b);
op_Frem:
    // The remainder of two floats is exact in double, so narrowing it loses nothing.
    CV_FLOAT_BINARY(static_cast<float>(std::fmod(static_cast<double>(a), static_cast<double>(b))));
op_Fneg:
    // A negation and not a subtraction from zero: 0.0 has to become -0.0, while 0.0 - 0.0 is 0.0.
    sp[0] = FloatWord(-AsFloat(sp[0]));
    CV_NEXT(1);
op_Dadd:
    CV_DOUBLE_BINARY(a + b);
op_Dsub:
    CV_DOUBLE_BINARY(a - b);
op_Dmul:
    CV_DOUBLE_BINARY(a * b);
op_Ddiv:
    CV_DOUBLE_BINARY(a / b);
op_Drem:
    // fmod cuts the quotient towards zero and keeps the dividend's sign, as Java's % does: -7.5 %
    // 2 is -1.5.
    CV_DOUBLE_BINARY(std::fmod(a, b));
op_Dneg:
    StoreDouble(sp, -LoadDouble(sp));
    CV_NEXT(1);

    // Conversions
op_I2l:
    // The cast to a signed int comes first so that the upper word is filled with the sign: -1
    // becomes the long -1.
    CV_WIDENING(static_cast<int32_t>, Store64, value);
op_I2f:
    sp[0] = cvIntToFloat(static_cast<int32_t>(sp[0]));
    CV_NEXT(1);
op_I2d:
    CV_WIDENING(static_cast<int32_t>, StoreDouble, value);
op_L2i:
    // Keeps the low word and drops the rest: 0x100000005 becomes 5.
    CV_NARROWING(Load64, static_cast<uint32_t>(value));
op_L2f:
    CV_NARROWING(Load64, FloatWord(static_cast<float>(value)));
op_L2d:
    StoreDouble(sp, static_cast<double>(Load64(sp)));
    CV_NEXT(1);
op_F2i:
    sp[0] = static_cast<uint32_t>(cvFloatToInt(sp[0]));
    CV_NEXT(1);
op_F2l:
    // A float converts to double exactly, so the double conversion serves here too.
    CV_WIDENING(AsFloat, Store64, cvJavaDoubleToLong(value));
op_F2d:
    CV_WIDENING(AsFloat, StoreDouble, cvJavaFloatToDouble(value));
op_D2i:
    CV_NARROWING(LoadDouble, static_cast<uint32_t>(cvJavaDoubleToInt(value)));
op_D2l:
    Store64(sp, cvJavaDoubleToLong(LoadDouble(sp)));
    CV_NEXT(1);
op_D2f:
    CV_NARROWING(LoadDouble, FloatWord(cvJavaDoubleToFloat(value)));
op_I2b:
    sp[0] = static_cast<uint32_t>(int32_t{static_cast<int8_t>(sp[0])});
    CV_NEXT(1);
op_I2c:
    // char is the unsigned 16-bit type: 0xFFFF stays 65535 here, while i2s turns it into -1.
    sp[0] = static_cast<uint16_t>(sp[0]);
    CV_NEXT(1);
op_I2s:
    sp[0] = static_cast<uint32_t>(int32_t{static_cast<int16_t>(sp[0])});
    CV_NEXT(1);

    // Comparisons and branches
op_Lcmp : {
    const int64_t b = Load64(sp);
    const int64_t a = Load64(sp + 2);
    // Two longs, four words, give way to one int, so sp rises by three.
    sp += 3;
    sp[0] = static_cast<uint32_t>(a < b ? -1 : (a > b ? 1 : 0));
    CV_NEXT(1);
}
op_Fcmp : {
    // The value pushed first is the left operand. The two forms differ when an operand is NaN:
    // fcmpg answers 1 and fcmpl -1, so the last argument tells them apart.
    const int32_t result =
        cvJavaCompare(AsFloat(sp[1]), AsFloat(sp[0]), *pc == static_cast<uint8_t>(CvOp::Fcmpg));
    sp += 1;
    sp[0] = static_cast<uint32_t>(result);
    CV_NEXT(1);
}
op_Dcmp : {
    const int32_t result =
        cvJavaCompare(LoadDouble(sp + 2), LoadDouble(sp), *pc == static_cast<uint8_t>(CvOp::Dcmpg));
    sp += 3;
    sp[0] = static_cast<uint32_t>(result);
    CV_NEXT(1);
}
op_Ifeq:
    CV_IF(value == 0);
op_Ifne:
    CV_IF(value != 0);
op_Iflt:
    CV_IF(value < 0);
op_Ifge:
    CV_IF(value >= 0);
op_Ifgt:
    CV_IF(value > 0);
op_Ifle:
    CV_IF(value <= 0);
op_Ifnull:
    // The null reference is the zero word that aconst_null pushes, so the int test serves.
    CV_IF(value == 0);
op_Ifnonnull:
    CV_IF(value != 0);
op_IfIcmpeq:
    CV_IF_CMP(a == b);
op_IfIcmpne:
    CV_IF_CMP(a != b);
op_IfIcmplt:
    CV_IF_CMP(a < b);
op_IfIcmpge:
    CV_IF_CMP(a >= b);
op_IfIcmpgt:
    CV_IF_CMP(a > b);
op_IfIcmple:
    CV_IF_CMP(a <= b);
op_IfAcmpeq:
    // References are words too, so identity is plain equality of the two.
    CV_IF_CMP(a == b);
op_IfAcmpne:
    CV_IF_CMP(a != b);
op_Goto:
    // Offsets count from the branch's own opcode. The jump pays one unit of budget, which is what
    // ends a slice in a loop that makes no calls.
    CV_BRANCH(CV_S16(1));
op_GotoW:
    CV_BRANCH(CV_S32(1));
op_Tableswitch:
    // The key is popped inside the macro argument. That works because CV_BRANCH evaluates its
    // offset once, and before the budget test, so a slice that ends here stores sp without the
    // key.
    CV_BRANCH(cvTableswitchOffset(pc, code, static_cast<int32_t>(CV_POP())));
op_Lookupswitch:
    CV_BRANCH(cvLookupswitchOffset(pc, code, static_cast<int32_t>(CV_POP())));

    // Subroutines
op_Jsr:
    // The return address is the offset of the next instruction: a jsr at offset 10 pushes 13.
    // jsr_w is two bytes longer and adds 5.
    CV_PUSH(static_cast<uint32_t>(pc - code) + 3);
    CV_BRANCH(CV_S16(1));
op_JsrW:
    CV_PUSH(static_cast<uint32_t>(pc - code) + 5);
    CV_BRANCH(CV_S32(1));
op_JsrQuick:
op_JsrWQuick : {
    const bool narrow = *pc == static_cast<uint8_t>(CvOp::JsrQuick);
    const uint16_t here = static_cast<uint16_t>(pc - code);
    const uint16_t back = static_cast<uint16_t>(here + (narrow ? 3 : 5));
    // The record is made before the address is pushed, so a failure leaves the operand stack as it
    // was. It takes both the offset of this jsr and the one to return to.
    if (!cvPushSubroutineRecord(thread, *frame, here, back))
        CV_EXIT(CV_RUN_EXCEPTION);
    CV_PUSH(back);
    CV_BRANCH(narrow ? CV_S16(1) : CV_S32(1));
}
op_Ret : {
    // Nothing jumps until the record for this address has been popped; a failure there leaves with
    // pc still on the ret.
    const uint32_t address = CV_LOCAL(pc[1]);
    if (!cvPopSubroutineRecord(thread, *frame, address))
        CV_EXIT(CV_RUN_EXCEPTION);
    pc = code + address;
    goto* kDispatch[*pc];
}

    // Fields
op_FieldSlow:
    // An entry without the resolved tag goes to the run loop first, and the instruction then runs
    // again.
    if (cpTags[CV_U16(1)] != CvCpTag::ResolvedField)
        CV_EXIT(CV_RUN_RESOLVE_FIELD);
    if (!cvQuickenFieldAccess(thread, *cls, pc))
        CV_EXIT(CV_RUN_EXCEPTION);
    // No step forward: the quickened opcode now stands at this same pc and does the access itself.
    // If the opcode were left unchanged, this jump would come straight back here.
    goto* kDispatch[*pc];
op_GetfieldQuick : {
    CV_INSTANCE_FIELD(0);
    // The slot counts words from the start of the object's data, and the value takes the place of
    // the reference.
    sp[0] = object->data()[field->slot];
    CV_NEXT(3);
}
op_GetfieldQuick2 : {
    CV_INSTANCE_FIELD(0);
    // One word of reference makes way for two of value. The reference slot can be overwritten
    // because `object` has been read from it already.
    sp -= 1;
    std::memcpy(sp, object->data() + field->slot, 8);
    CV_NEXT(3);
}
op_PutfieldQuick : {
    // The value lies above the object, one word of it here, so the object is at sp[1]; in the
    // two-word form it is at sp[2].
    CV_INSTANCE_FIELD(1);
    object->data()[field->slot] = sp[0];
    sp += 2;
    CV_NEXT(3);
}
op_PutfieldQuick2 : {
    CV_INSTANCE_FIELD(2);
    std::memcpy(object->data() + field->slot, sp, 8);
    sp += 3;
    CV_NEXT(3);
}
op_GetstaticQuick:
op_GetstaticQuick2:
op_PutstaticQuick:
op_PutstaticQuick2 : {
    CV_QUICK_FIELD();
    CvClass& owner = *field->declaringClass.get();
    // The fast path takes the statics of an initialised class. Otherwise the slower helper
    // decides, and its null means either that the class must be initialised first or that an
    // exception stands. Nothing has been popped, so the instruction can be run again.
    CvObject* statics = InitialisedStatics(arena, owner);
    if (!statics) {
        bool needsInit;
        statics = cvInterpreterStatics(thread, owner, needsInit);
        if (!statics)
            CV_EXIT(needsInit ? CV_RUN_INIT_CLASS : CV_RUN_EXCEPTION);
    }
    uint32_t* slot = &cvClassStaticWord(*statics, field->slot);
    // Four opcodes share this handler, and the default is the two-word store.
    switch (static_cast<CvOp>(*pc)) {
    case CvOp::GetstaticQuick: CV_PUSH(*slot); break;
    case CvOp::GetstaticQuick2:
        sp -= 2;
        std::memcpy(sp, slot, 8);
        break;
    case CvOp::PutstaticQuick: *slot = CV_POP(); break;
    default:
        std::memcpy(slot, sp, 8);
        sp += 2;
        break;
    }
    CV_NEXT(3);
}

    // Objects
op_New : {
    CV_CLASS_ENTRY();
    CvClass* target = CvRef<CvClass>{cpEntries[index]}.get();
    // Tested before the opcode is rewritten: NewQuick skips both this test and the resolving
    // above, so an instruction that fails here must stay a plain new.
    if (!cvCheckInstantiable(thread, *cls, *target))
        CV_EXIT(CV_RUN_EXCEPTION);
    // The library's classes are trusted to stay as they are; others may be checked only once.
    if (cls->loader.get() != cvRomLoader())
        *pc = static_cast<uint8_t>(CvOp::NewQuick);
    goto allocate_object;
}
op_NewQuick:
allocate_object : {
    // The index is read from the code again because NewQuick enters here without having passed
    // op_New.
    CvClass* target = CvRef<CvClass>{cpEntries[CV_U16(1)]}.get();
    bool needsInit;
    // The class is initialised before its first object exists. The exit leaves pc on this
    // instruction, which allocates when it is run again.
    if (!cvInterpreterStatics(thread, *target, needsInit))
        CV_EXIT(needsInit ? CV_RUN_INIT_CLASS : CV_RUN_EXCEPTION);
    // The allocation may collect, and the collector reads this frame's operands from what is
    // stored here.
    CV_SAVE();
    CvObject* object = cvAllocObject(target, true, 0, nullptr);
    if (!object)
        CV_RAISE(CvVmException::OutOfMemoryError);
    CV_PUSH(cvRefOf(object).offset);
    CV_NEXT(3);
}
op_Newarray : {
    const int32_t length = static_cast<int32_t>(sp[0]);
    // Negative lengths are refused before any allocation; zero is a valid length.
    if (length < 0)
        CV_RAISE(CvVmException::NegativeArraySizeException);
    // The operand byte comes from the class file, so it is checked before it is cast to an element
    // type.
    if (!IsNewarrayType(pc[1]))
        CV_RAISE(CvVmException::VirtualMachineError);
    CV_SAVE();
    CvObject* array =
        cvAllocArray(CvTypeWord::of(static_cast<CvType>(pc[1])), length, true, 0, nullptr);
    if (!array)
        CV_RAISE(CvVmException::OutOfMemoryError);
    sp[0] = cvRefOf(array).offset;
    CV_NEXT(2);
}
op_Anewarray : {
    CV_CLASS_ENTRY();
    const int32_t length = static_cast<int32_t>(sp[0]);
    if (length < 0)
        CV_RAISE(CvVmException::NegativeArraySizeException);
    CV_SAVE();
    // The pool entry names the element type and not the array's own, and it goes to the allocator
    // as a type word.
    CvObject* array = cvAllocArray(CvTypeWord{cpEntries[index]}, length, true, 0, nullptr);
    if (!array)
        CV_RAISE(CvVmException::OutOfMemoryError);
    sp[0] = cvRefOf(array).offset;
    CV_NEXT(3);
}
op_Multianewarray : {
    CV_CLASS_ENTRY();
    CvArrayClass* arrayClass = CvTypeWord{cpEntries[index]}.asArrayClass().get();
    const uint8_t dimensions = pc[3];
    // The entry must be an array class, and the instruction may give lengths for some of its
    // dimensions but not for more than it has.
    if (!arrayClass || dimensions == 0 || dimensions > arrayClass->dimensions)
        CV_RAISE(CvVmException::VirtualMachineError);
    CV_SAVE();
    CvObject* array = cvInterpreterMultiArray(thread, *arrayClass, dimensions, sp);
    if (!array)
        CV_EXIT(CV_RUN_EXCEPTION);
    // The lengths are popped and one reference is pushed, so with three dimensions sp rises by two
    // and with one it stays.
    sp += dimensions - 1;
    sp[0] = cvRefOf(array).offset;
    CV_NEXT(4);
}
op_Checkcast:
op_Instanceof : {
    CV_CLASS_ENTRY();
    CvObject* object = ObjectAt(arena, sp[0]);
    // Null skips the type test: instanceof turns it into 0, while checkcast lets it through and
    // leaves it on the stack.
    const bool passes = object && cvCheckInstanceOf(object, CvTypeWord{cpEntries[index]});
    if (*pc == static_cast<uint8_t>(CvOp::Instanceof)) {
        sp[0] = passes ? 1 : 0;
    } else if (object && !passes) {
        CV_RAISE(CvVmException::ClassCastException);
    }
    CV_NEXT(3);
}
op_Athrow : {
    CvObject* object = ObjectAt(arena, sp[0]);
    CV_NULL_CHECK(object);
    // The exception is handed over in the thread and not on the stack; the run loop takes over
    // from the status.
    thread.pendingException = cvRefOf(object);
    thread.pendingExceptionClass = object->classOrElement.asClass();
    CV_EXIT(CV_RUN_EXCEPTION);
}
op_Monitorenter : {
    const uint32_t reference = sp[0];
    CV_NULL_CHECK(reference);
    CV_SAVE();
    const CvRunStatus entry = cvInterpreterMonitorEnter(thread, CvRef<CvObject>{reference});
    if (entry == CV_RUN_EXCEPTION)
        CV_EXIT(entry);
    // Popped before the wait is looked at, because the thread goes on after this instruction and
    // would otherwise find the reference still on its stack. An exception has left above with the
    // reference in place.
    sp += 1;
    if (entry == CV_RUN_MONITOR_WAIT) {
        // The thread owns the monitor when it runs again, and goes on after the monitorenter.
        exitStatus = entry;
        exitResume = pc + 1;
        goto leave;
    }
    CV_NEXT(1);
}
op_Monitorexit : {
    CvObject* object = ObjectAt(arena, sp[0]);
    CV_NULL_CHECK(object);
    if (!cvInterpreterMonitorExit(thread, *object))
        CV_EXIT(CV_RUN_EXCEPTION);
    sp += 1;
    CV_NEXT(1);
}

    // Calls
op_Invokevirtual : {
    CV_METHOD_ENTRY(CvCpTag::ResolvedMethod);
    if (resolved->has(CvMethodAccess::Static))
        CV_RAISE(CvVmException::IncompatibleClassChangeError);
    // argumentWords counts the receiver too, which was pushed first and lies deepest. For a method
    // taking an int and a long it is 1 + 1 + 2 = 4, so the receiver is at sp[3].
    CvObject* receiver = ObjectAt(arena, sp[resolved->argumentWords - 1]);
    CV_NULL_CHECK(receiver);
    CvMethod* target = cvVirtualTarget(thread, *resolved, *receiver);
    if (!target)
        CV_EXIT(CV_RUN_EXCEPTION);
    // The arguments are not popped here: the call is given their number and finds them at the
    // stored stack pointer.
    CV_CALL(target, resolved->argumentWords);
}
op_Invokespecial : {
    CV_METHOD_ENTRY(CvCpTag::ResolvedMethod);
    // The target depends on the calling class and the resolved method, not on the receiver's class
    // as in invokevirtual.
    CvMethod* target = cvSpecialTarget(thread, *cls, *resolved);
    if (!target)
        CV_EXIT(CV_RUN_EXCEPTION);
    if (!sp[resolved->argumentWords - 1])
        CV_RAISE(CvVmException::NullPointerException);
    CV_CALL(target, resolved->argumentWords);
}
op_Invokestatic : {
    CV_METHOD_ENTRY(CvCpTag::ResolvedMethod);
    if (!resolved->has(CvMethodAccess::Static))
        CV_RAISE(CvVmException::IncompatibleClassChangeError);
    // A class still to be initialised goes to the run loop, which runs its initialiser first.
    if (cvClassNeedsInit(*resolved->declaringClass.get(), thread.javaThread))
        CV_EXIT(CV_RUN_INVOKESTATIC);
    CV_CALL(resolved, resolved->argumentWords);
}
op_Invokeinterface : {
    CV_METHOD_ENTRY(CvCpTag::ResolvedInterfaceMethod);
    CvObject* receiver = ObjectAt(arena, sp[resolved->argumentWords - 1]);
    // Tested ahead of the null check, so a method of the wrong kind raises this error even when
    // the receiver is null.
    if (resolved->has(CvMethodAccess::Static) || !resolved->declaringClass->isInterface())
        CV_RAISE(CvVmException::IncompatibleClassChangeError);
    CV_NULL_CHECK(receiver);
    CvMethod* target = cvInterfaceTarget(thread, *resolved, *receiver);
    if (!target)
        CV_EXIT(CV_RUN_EXCEPTION);
    CV_CALL(target, resolved->argumentWords);
}

    // Returns
op_Ireturn : {
    // Indexed by the distance from ireturn: freturn is 2 and areturn 4. The gaps at 1 and 3 belong
    // to lreturn and dreturn, which have their own handler.
    static constexpr CvSlotTag kTags[] = {CvSlotTag::Int, CvSlotTag::None, CvSlotTag::Float,
                                          CvSlotTag::None, CvSlotTag::Reference};
    thread.resultTag = kTags[*pc - static_cast<uint8_t>(CvOp::Ireturn)];
    thread.result[0] = sp[0];
    sp += 1;
    goto finish_return;
}
op_Lreturn:
    thread.resultTag =
        *pc == static_cast<uint8_t>(CvOp::Lreturn) ? CvSlotTag::Long : CvSlotTag::Double;
    // Copied low word first, the order in which `enter` puts it on the caller's stack.
    std::memcpy(thread.result, sp, 8);
    sp += 2;
    goto finish_return;
op_Return:
    thread.resultTag = CvSlotTag::None;
finish_return:
    // The outermost frame has no caller to go on with. Its result stays in the thread for whoever
    // started the run.
    if (!frame->common.caller)
        CV_EXIT(CV_RUN_LAST_RETURN);
    CV_SAVE();
    outcome = cvInterpreterReturn(thread, budget);
    // This goes out through `leave`, which writes to `frame` once more, so it counts on a failed
    // return leaving that frame in place.
    if (outcome.status == CV_RUN_EXCEPTION)
        CV_EXIT(CV_RUN_EXCEPTION);
    goto after_step;

op_Invalid:
    // Unassigned opcodes have table entries as well, so a dispatch on a byte needs no range check
    // and a bad one ends here.
    CV_RAISE(CvVmException::VirtualMachineError);

#include "libjava/kernel/vm/interpreter/dispatch_macros_end.h"
}
