#pragma once
// The one opcode table: every opcode of the Java virtual machine's instruction set, the virtual
// machine's own quick forms, and what the interpreter's length walk and the verifier need of
// each. Lengths, stack effects in words, quick forms and the verifier's stack rows are columns
// of the same row, so that no other file keeps a list of opcodes.

#include <cstdint>
#include <span>

/// Opcodes as they stand in bytecode. 0x00 to 0xC9 are the standard instruction set; 0xCB to
/// 0xD8 are the forms into which this virtual machine rewrites instructions once they have been
/// resolved. Every other value is invalid.
// clang-format off
enum class CvOp : uint8_t {
    Nop, AconstNull, IconstM1, Iconst0, Iconst1, Iconst2, Iconst3, Iconst4, Iconst5,
    Lconst0, Lconst1, Fconst0, Fconst1, Fconst2, Dconst0, Dconst1,
    Bipush, Sipush, Ldc, LdcW, Ldc2W,
    Iload, Lload, Fload, Dload, Aload,
    Iload0, Iload1, Iload2, Iload3, Lload0, Lload1, Lload2, Lload3,
    Fload0, Fload1, Fload2, Fload3, Dload0, Dload1, Dload2, Dload3,
    Aload0, Aload1, Aload2, Aload3,
    Iaload, Laload, Faload, Daload, Aaload, Baload, Caload, Saload,
    Istore, Lstore, Fstore, Dstore, Astore,
    Istore0, Istore1, Istore2, Istore3, Lstore0, Lstore1, Lstore2, Lstore3,
    Fstore0, Fstore1, Fstore2, Fstore3, Dstore0, Dstore1, Dstore2, Dstore3,
    Astore0, Astore1, Astore2, Astore3,
    Iastore, Lastore, Fastore, Dastore, Aastore, Bastore, Castore, Sastore,
    Pop, Pop2, Dup, DupX1, DupX2, Dup2, Dup2X1, Dup2X2, Swap,
    Iadd, Ladd, Fadd, Dadd, Isub, Lsub, Fsub, Dsub, Imul, Lmul, Fmul, Dmul,
    Idiv, Ldiv, Fdiv, Ddiv, Irem, Lrem, Frem, Drem, Ineg, Lneg, Fneg, Dneg,
    Ishl, Lshl, Ishr, Lshr, Iushr, Lushr, Iand, Land, Ior, Lor, Ixor, Lxor,
    Iinc,
    I2l, I2f, I2d, L2i, L2f, L2d, F2i, F2l, F2d, D2i, D2l, D2f, I2b, I2c, I2s,
    Lcmp, Fcmpl, Fcmpg, Dcmpl, Dcmpg,
    Ifeq, Ifne, Iflt, Ifge, Ifgt, Ifle,
    IfIcmpeq, IfIcmpne, IfIcmplt, IfIcmpge, IfIcmpgt, IfIcmple, IfAcmpeq, IfAcmpne,
    Goto, Jsr, Ret, Tableswitch, Lookupswitch,
    Ireturn, Lreturn, Freturn, Dreturn, Areturn, Return,
    Getstatic, Putstatic, Getfield, Putfield,
    Invokevirtual, Invokespecial, Invokestatic, Invokeinterface,
    Unused186,
    New, Newarray, Anewarray, Arraylength, Athrow, Checkcast, Instanceof,
    Monitorenter, Monitorexit, Wide, Multianewarray, Ifnull, Ifnonnull, GotoW, JsrW,
    Breakpoint,
    LdcQuick, LdcWQuick, Invalid205,
    GetfieldQuick, GetfieldQuick2, PutfieldQuick, PutfieldQuick2,
    GetstaticQuick, GetstaticQuick2, PutstaticQuick, PutstaticQuick2,
    NewQuick, JsrQuick, JsrWQuick,
};
// clang-format on

/// The first opcode that only this virtual machine writes: the verifier refuses it in class files.
inline constexpr CvOp kFirstVmOpcode = CvOp::Breakpoint;
/// Number of opcode values, valid or not.
inline constexpr int kOpcodeCount = 256;

/// Where an opcode's row keeps its stack rule for the verifier. Letters, bottom of the stack
/// first: I int, F float, L long, D double (two words each), A a reference of any class, n the
/// null reference, O a reference to an object of the member's class (field and method
/// receivers), @ the uninitialised object of a constructor call, R a return address, r a
/// reference or a return address (astore), [x an array of x (x one of I F L D A B C S, B also
/// boolean; * any array), a the constant of ldc (int, float or String by its tag), ? a type
/// taken from the operand (field or method descriptor, the class constant, the long or double
/// of ldc2_w, the element of aaload's array). Digits 1 to 4 name the words that the dup and swap
/// family moves, counted from the top; a + between two digits lets them be the two halves of
/// one long or double, every other boundary must not split one.
struct CvStackRule {
    const char* in = nullptr;
    const char* out = nullptr;
};

/// One row of the table.
struct CvOpcodeRow {
    CvOp op;
    const char* mnemonic;
    /// Bytes of the instruction; 0 where the operands decide (tableswitch, lookupswitch), 2 for
    /// wide (its own length is decided by what follows), -1 for an invalid opcode.
    int8_t length;
    /// Operand-stack words taken and given, where the opcode alone decides them. For the
    /// instructions whose effect depends on the constant pool the row holds the words that the
    /// interpreter's table has always held (see the rows).
    uint8_t pops;
    uint8_t pushes;
    /// For a quick form, the instruction that it is a form of; else the opcode itself.
    CvOp quickOf;
    /// The form that the verifier works with: the short loads and stores (iload_0 ...) name
    /// their general opcode and their register; every other row names itself and -1.
    CvOp general;
    int8_t implicitLocal;
    /// The verifier's rule; null for opcodes that it handles without one or refuses.
    CvStackRule stack;
};

/// The row of `op`.
const CvOpcodeRow& cvOpcodeRow(CvOp op);
inline const CvOpcodeRow& cvOpcodeRow(uint8_t op) {
    return cvOpcodeRow(static_cast<CvOp>(op));
}

/// All 256 rows, indexed by opcode.
std::span<const CvOpcodeRow, kOpcodeCount> cvOpcodeTable();

/// The quick form into which `slow` is rewritten once resolved; `twoWords` picks the form for a
/// long or double field. `slow` itself when it has no quick form.
CvOp cvQuickFormOf(CvOp slow, bool twoWords = false);

/// The length in bytes of the instruction that starts at code[offset], or -1 when it is invalid
/// or runs past the end of `code`. The padding of tableswitch and lookupswitch counts from the
/// start of `code`, which must therefore lie at a 4-byte boundary of the method's bytecode.
/// A switch whose length would not fit in 32 bits is invalid.
int cvInstructionLength(std::span<const uint8_t> code, uint32_t offset);

/// The padding bytes after a tableswitch or lookupswitch opcode at `offset`.
inline constexpr uint32_t cvSwitchPadding(uint32_t offset) {
    return 3 - (offset & 3);
}

/// Big-endian reads of bytecode operands; the caller has checked the bounds.
inline int16_t cvCodeS16(std::span<const uint8_t> code, uint32_t at) {
    return static_cast<int16_t>((code[at] << 8) | code[at + 1]);
}
inline uint16_t cvCodeU16(std::span<const uint8_t> code, uint32_t at) {
    return static_cast<uint16_t>((code[at] << 8) | code[at + 1]);
}
inline int32_t cvCodeS32(std::span<const uint8_t> code, uint32_t at) {
    return static_cast<int32_t>((uint32_t{code[at]} << 24) | (uint32_t{code[at + 1]} << 16) |
                                (uint32_t{code[at + 2]} << 8) | code[at + 3]);
}
