/*
 * Describes each opcode byte with one row of a constant table: its name, length, stack effect,
 * slow form and general form. The rows are written by hand in opcode order, checked at compile
 * time and copied into a full table in which the remaining bytes are invalid. The lookups below
 * only read that table, so they need no set-up and share no changing state. A row's length is
 * enough for most instructions; cvInstructionLength works out wide and the two switches from the
 * code bytes themselves.
 */
#include "libjava/kernel/vm/opcodes.h"

#include <array>

namespace {

using enum CvOp;

// An ordinary instruction is its own slow form and its own general form, and -1 says that the
// opcode names no register. The signature strings differ between null and empty: wide and
// breakpoint leave them null, while nop has empty ones because it takes and leaves nothing.
constexpr CvOpcodeRow Row(CvOp op, const char* name, int8_t length, uint8_t pops, uint8_t pushes,
                          const char* in = nullptr, const char* out = nullptr) {
    return {op, name, length, pops, pushes, op, op, -1, {in, out}};
}

// iload_0 and its siblings: one byte, read as the general form with the register named.
constexpr CvOpcodeRow Short(CvOp op, const char* name, uint8_t pops, uint8_t pushes, CvOp general,
                            int8_t local, const char* in, const char* out) {
    // The length is fixed at 1 because the register is part of the opcode. For iload_2 the general
    // form is Iload and the register is 2, so a reader can treat it as an iload with operand 2.
    return {op, name, 1, pops, pushes, op, general, local, {in, out}};
}

// A quick form points back to the instruction it replaces, which is the link that cvQuickFormOf
// searches for. It is its own general form and carries no signature. Its pops and pushes count
// real words, so getfield2_quick pushes 2 where the getfield row says 1.
constexpr CvOpcodeRow Quick(CvOp op, const char* name, int8_t length, uint8_t pops, uint8_t pushes,
                            CvOp slow) {
    return {op, name, length, pops, pushes, slow, op, -1, {}};
}

// The length of -1 makes cvInstructionLength refuse the byte, and the empty name keeps the field
// from being null. Since the row is its own slow form, it is never taken for a quick form of
// something else.
constexpr CvOpcodeRow Invalid(CvOp op) {
    return {op, "", -1, 0, 0, op, op, -1, {}};
}

// The standard rows follow the instruction set of the Java Virtual Machine Specification, second
// edition, chapter 6. Where the constant pool decides the stack effect, pops and pushes hold the
// values that the interpreter's table has always carried: getstatic 0/1, putstatic 1/0,
// getfield 1/1, putfield 2/0, the invokes 1/0 (invokestatic 0/0), multianewarray 1/1.
// clang-format off
constexpr CvOpcodeRow kStandardRows[] = {
    Row(Nop,             "nop",             1, 0, 0, "", ""),
    Row(AconstNull,      "aconst_null",     1, 0, 1, "", "n"),
    Row(IconstM1,        "iconst_m1",       1, 0, 1, "", "I"),
    Row(Iconst0,         "iconst_0",        1, 0, 1, "", "I"),
    Row(Iconst1,         "iconst_1",        1, 0, 1, "", "I"),
    Row(Iconst2,         "iconst_2",        1, 0, 1, "", "I"),
    Row(Iconst3,         "iconst_3",        1, 0, 1, "", "I"),
    Row(Iconst4,         "iconst_4",        1, 0, 1, "", "I"),
    Row(Iconst5,         "iconst_5",        1, 0, 1, "", "I"),
    Row(Lconst0,         "lconst_0",        1, 0, 2, "", "L"),
    Row(Lconst1,         "lconst_1",        1, 0, 2, "", "L"),
    Row(Fconst0,         "fconst_0",        1, 0, 1, "", "F"),
    Row(Fconst1,         "fconst_1",        1, 0, 1, "", "F"),
    Row(Fconst2,         "fconst_2",        1, 0, 1, "", "F"),
    Row(Dconst0,         "dconst_0",        1, 0, 2, "", "D"),
    Row(Dconst1,         "dconst_1",        1, 0, 2, "", "D"),
    Row(Bipush,          "bipush",          2, 0, 1, "", "I"),
    Row(Sipush,          "sipush",          3, 0, 1, "", "I"),
    Row(Ldc,             "ldc",             2, 0, 1, "", "a"),
    Row(LdcW,            "ldc_w",           3, 0, 1, "", "a"),
    Row(Ldc2W,           "ldc2_w",          3, 0, 2, "", "?"),
    Row(Iload,           "iload",           2, 0, 1, "", "I"),
    Row(Lload,           "lload",           2, 0, 2, "", "L"),
    Row(Fload,           "fload",           2, 0, 1, "", "F"),
    Row(Dload,           "dload",           2, 0, 2, "", "D"),
    Row(Aload,           "aload",           2, 0, 1, "", "?"),
    Short(Iload0,        "iload_0",            0, 1, Iload, 0, "", "I"),
    Short(Iload1,        "iload_1",            0, 1, Iload, 1, "", "I"),
    Short(Iload2,        "iload_2",            0, 1, Iload, 2, "", "I"),
    Short(Iload3,        "iload_3",            0, 1, Iload, 3, "", "I"),
    Short(Lload0,        "lload_0",            0, 2, Lload, 0, "", "L"),
    Short(Lload1,        "lload_1",            0, 2, Lload, 1, "", "L"),
    Short(Lload2,        "lload_2",            0, 2, Lload, 2, "", "L"),
    Short(Lload3,        "lload_3",            0, 2, Lload, 3, "", "L"),
    Short(Fload0,        "fload_0",            0, 1, Fload, 0, "", "F"),
    Short(Fload1,        "fload_1",            0, 1, Fload, 1, "", "F"),
    Short(Fload2,        "fload_2",            0, 1, Fload, 2, "", "F"),
    Short(Fload3,        "fload_3",            0, 1, Fload, 3, "", "F"),
    Short(Dload0,        "dload_0",            0, 2, Dload, 0, "", "D"),
    Short(Dload1,        "dload_1",            0, 2, Dload, 1, "", "D"),
    Short(Dload2,        "dload_2",            0, 2, Dload, 2, "", "D"),
    Short(Dload3,        "dload_3",            0, 2, Dload, 3, "", "D"),
    Short(Aload0,        "aload_0",            0, 1, Aload, 0, "", "?"),
    Short(Aload1,        "aload_1",            0, 1, Aload, 1, "", "?"),
    Short(Aload2,        "aload_2",            0, 1, Aload, 2, "", "?"),
    Short(Aload3,        "aload_3",            0, 1, Aload, 3, "", "?"),
    Row(Iaload,          "iaload",          1, 2, 1, "[II", "I"),
    Row(Laload,          "laload",          1, 2, 2, "[LI", "L"),
    Row(Faload,          "faload",          1, 2, 1, "[FI", "F"),
    Row(Daload,          "daload",          1, 2, 2, "[DI", "D"),
    Row(Aaload,          "aaload",          1, 2, 1, "[AI", "?"),
    Row(Baload,          "baload",          1, 2, 1, "[BI", "I"),
    Row(Caload,          "caload",          1, 2, 1, "[CI", "I"),
    Row(Saload,          "saload",          1, 2, 1, "[SI", "I"),
    Row(Istore,          "istore",          2, 1, 0, "I", ""),
    Row(Lstore,          "lstore",          2, 2, 0, "L", ""),
    Row(Fstore,          "fstore",          2, 1, 0, "F", ""),
    Row(Dstore,          "dstore",          2, 2, 0, "D", ""),
    Row(Astore,          "astore",          2, 1, 0, "r", ""),
    Short(Istore0,       "istore_0",           1, 0, Istore, 0, "I", ""),
    Short(Istore1,       "istore_1",           1, 0, Istore, 1, "I", ""),
    Short(Istore2,       "istore_2",           1, 0, Istore, 2, "I", ""),
    Short(Istore3,       "istore_3",           1, 0, Istore, 3, "I", ""),
    Short(Lstore0,       "lstore_0",           2, 0, Lstore, 0, "L", ""),
    Short(Lstore1,       "lstore_1",           2, 0, Lstore, 1, "L", ""),
    Short(Lstore2,       "lstore_2",           2, 0, Lstore, 2, "L", ""),
    Short(Lstore3,       "lstore_3",           2, 0, Lstore, 3, "L", ""),
    Short(Fstore0,       "fstore_0",           1, 0, Fstore, 0, "F", ""),
    Short(Fstore1,       "fstore_1",           1, 0, Fstore, 1, "F", ""),
    Short(Fstore2,       "fstore_2",           1, 0, Fstore, 2, "F", ""),
    Short(Fstore3,       "fstore_3",           1, 0, Fstore, 3, "F", ""),
    Short(Dstore0,       "dstore_0",           2, 0, Dstore, 0, "D", ""),
    Short(Dstore1,       "dstore_1",           2, 0, Dstore, 1, "D", ""),
    Short(Dstore2,       "dstore_2",           2, 0, Dstore, 2, "D", ""),
    Short(Dstore3,       "dstore_3",           2, 0, Dstore, 3, "D", ""),
    Short(Astore0,       "astore_0",           1, 0, Astore, 0, "r", ""),
    Short(Astore1,       "astore_1",           1, 0, Astore, 1, "r", ""),
    Short(Astore2,       "astore_2",           1, 0, Astore, 2, "r", ""),
    Short(Astore3,       "astore_3",           1, 0, Astore, 3, "r", ""),
    Row(Iastore,         "iastore",         1, 3, 0, "[III", ""),
    Row(Lastore,         "lastore",         1, 4, 0, "[LIL", ""),
    Row(Fastore,         "fastore",         1, 3, 0, "[FIF", ""),
    Row(Dastore,         "dastore",         1, 4, 0, "[DID", ""),
    Row(Aastore,         "aastore",         1, 3, 0, "[AIA", ""),
    Row(Bastore,         "bastore",         1, 3, 0, "[BII", ""),
    Row(Castore,         "castore",         1, 3, 0, "[CII", ""),
    Row(Sastore,         "sastore",         1, 3, 0, "[SII", ""),
    Row(Pop,             "pop",             1, 1, 0, "1", ""),
    Row(Pop2,            "pop2",            1, 2, 0, "2+1", ""),
    Row(Dup,             "dup",             1, 1, 2, "1", "11"),
    Row(DupX1,           "dup_x1",          1, 2, 3, "21", "121"),
    Row(DupX2,           "dup_x2",          1, 3, 4, "3+21", "1321"),
    Row(Dup2,            "dup2",            1, 2, 4, "2+1", "2121"),
    Row(Dup2X1,          "dup2_x1",         1, 3, 5, "32+1", "21321"),
    Row(Dup2X2,          "dup2_x2",         1, 4, 6, "4+32+1", "214321"),
    Row(Swap,            "swap",            1, 2, 2, "21", "12"),
    Row(Iadd,            "iadd",            1, 2, 1, "II", "I"),
    Row(Ladd,            "ladd",            1, 4, 2, "LL", "L"),
    Row(Fadd,            "fadd",            1, 2, 1, "FF", "F"),
    Row(Dadd,            "dadd",            1, 4, 2, "DD", "D"),
    Row(Isub,            "isub",            1, 2, 1, "II", "I"),
    Row(Lsub,            "lsub",            1, 4, 2, "LL", "L"),
    Row(Fsub,            "fsub",            1, 2, 1, "FF", "F"),
    Row(Dsub,            "dsub",            1, 4, 2, "DD", "D"),
    Row(Imul,            "imul",            1, 2, 1, "II", "I"),
    Row(Lmul,            "lmul",            1, 4, 2, "LL", "L"),
    Row(Fmul,            "fmul",            1, 2, 1, "FF", "F"),
    Row(Dmul,            "dmul",            1, 4, 2, "DD", "D"),
    Row(Idiv,            "idiv",            1, 2, 1, "II", "I"),
    Row(Ldiv,            "ldiv",            1, 4, 2, "LL", "L"),
    Row(Fdiv,            "fdiv",            1, 2, 1, "FF", "F"),
    Row(Ddiv,            "ddiv",            1, 4, 2, "DD", "D"),
    Row(Irem,            "irem",            1, 2, 1, "II", "I"),
    Row(Lrem,            "lrem",            1, 4, 2, "LL", "L"),
    Row(Frem,            "frem",            1, 2, 1, "FF", "F"),
    Row(Drem,            "drem",            1, 4, 2, "DD", "D"),
    Row(Ineg,            "ineg",            1, 1, 1, "I", "I"),
    Row(Lneg,            "lneg",            1, 2, 2, "L", "L"),
    Row(Fneg,            "fneg",            1, 1, 1, "F", "F"),
    Row(Dneg,            "dneg",            1, 2, 2, "D", "D"),
    Row(Ishl,            "ishl",            1, 2, 1, "II", "I"),
    Row(Lshl,            "lshl",            1, 3, 2, "LI", "L"),
    Row(Ishr,            "ishr",            1, 2, 1, "II", "I"),
    Row(Lshr,            "lshr",            1, 3, 2, "LI", "L"),
    Row(Iushr,           "iushr",           1, 2, 1, "II", "I"),
    Row(Lushr,           "lushr",           1, 3, 2, "LI", "L"),
    Row(Iand,            "iand",            1, 2, 1, "II", "I"),
    Row(Land,            "land",            1, 4, 2, "LL", "L"),
    Row(Ior,             "ior",             1, 2, 1, "II", "I"),
    Row(Lor,             "lor",             1, 4, 2, "LL", "L"),
    Row(Ixor,            "ixor",            1, 2, 1, "II", "I"),
    Row(Lxor,            "lxor",            1, 4, 2, "LL", "L"),
    Row(Iinc,            "iinc",            3, 0, 0, "", ""),
    Row(I2l,             "i2l",             1, 1, 2, "I", "L"),
    Row(I2f,             "i2f",             1, 1, 1, "I", "F"),
    Row(I2d,             "i2d",             1, 1, 2, "I", "D"),
    Row(L2i,             "l2i",             1, 2, 1, "L", "I"),
    Row(L2f,             "l2f",             1, 2, 1, "L", "F"),
    Row(L2d,             "l2d",             1, 2, 2, "L", "D"),
    Row(F2i,             "f2i",             1, 1, 1, "F", "I"),
    Row(F2l,             "f2l",             1, 1, 2, "F", "L"),
    Row(F2d,             "f2d",             1, 1, 2, "F", "D"),
    Row(D2i,             "d2i",             1, 2, 1, "D", "I"),
    Row(D2l,             "d2l",             1, 2, 2, "D", "L"),
    Row(D2f,             "d2f",             1, 2, 1, "D", "F"),
    Row(I2b,             "i2b",             1, 1, 1, "I", "I"),
    Row(I2c,             "i2c",             1, 1, 1, "I", "I"),
    Row(I2s,             "i2s",             1, 1, 1, "I", "I"),
    Row(Lcmp,            "lcmp",            1, 4, 1, "LL", "I"),
    Row(Fcmpl,           "fcmpl",           1, 2, 1, "FF", "I"),
    Row(Fcmpg,           "fcmpg",           1, 2, 1, "FF", "I"),
    Row(Dcmpl,           "dcmpl",           1, 4, 1, "DD", "I"),
    Row(Dcmpg,           "dcmpg",           1, 4, 1, "DD", "I"),
    Row(Ifeq,            "ifeq",            3, 1, 0, "I", ""),
    Row(Ifne,            "ifne",            3, 1, 0, "I", ""),
    Row(Iflt,            "iflt",            3, 1, 0, "I", ""),
    Row(Ifge,            "ifge",            3, 1, 0, "I", ""),
    Row(Ifgt,            "ifgt",            3, 1, 0, "I", ""),
    Row(Ifle,            "ifle",            3, 1, 0, "I", ""),
    Row(IfIcmpeq,        "if_icmpeq",       3, 2, 0, "II", ""),
    Row(IfIcmpne,        "if_icmpne",       3, 2, 0, "II", ""),
    Row(IfIcmplt,        "if_icmplt",       3, 2, 0, "II", ""),
    Row(IfIcmpge,        "if_icmpge",       3, 2, 0, "II", ""),
    Row(IfIcmpgt,        "if_icmpgt",       3, 2, 0, "II", ""),
    Row(IfIcmple,        "if_icmple",       3, 2, 0, "II", ""),
    Row(IfAcmpeq,        "if_acmpeq",       3, 2, 0, "AA", ""),
    Row(IfAcmpne,        "if_acmpne",       3, 2, 0, "AA", ""),
    Row(Goto,            "goto",            3, 0, 0, "", ""),
    Row(Jsr,             "jsr",             3, 0, 1, "", "R"),
    Row(Ret,             "ret",             2, 0, 0, "", ""),
    Row(Tableswitch,     "tableswitch",     0, 1, 0, "I", ""),
    Row(Lookupswitch,    "lookupswitch",    0, 1, 0, "I", ""),
    Row(Ireturn,         "ireturn",         1, 1, 0, "I", ""),
    Row(Lreturn,         "lreturn",         1, 2, 0, "L", ""),
    Row(Freturn,         "freturn",         1, 1, 0, "F", ""),
    Row(Dreturn,         "dreturn",         1, 2, 0, "D", ""),
    Row(Areturn,         "areturn",         1, 1, 0, "A", ""),
    Row(Return,          "return",          1, 0, 0, "", ""),
    Row(Getstatic,       "getstatic",       3, 0, 1, "", "?"),
    Row(Putstatic,       "putstatic",       3, 1, 0, "?", ""),
    Row(Getfield,        "getfield",        3, 1, 1, "O", "?"),
    Row(Putfield,        "putfield",        3, 2, 0, "O?", ""),
    Row(Invokevirtual,   "invokevirtual",   3, 1, 0, "O?", "?"),
    Row(Invokespecial,   "invokespecial",   3, 1, 0, "O?", "?"),
    Row(Invokestatic,    "invokestatic",    3, 0, 0, "?", "?"),
    Row(Invokeinterface, "invokeinterface", 5, 1, 0, "A?", "?"),
    // Unused in the instruction set; the interpreter's table has always given it 1/0.
    {Unused186, "xxxunusedxxx", -1, 1, 0, Unused186, Unused186, -1, {}},
    Row(New,             "new",             3, 0, 1, "", "?"),
    Row(Newarray,        "newarray",        2, 1, 1, "I", "?"),
    Row(Anewarray,       "anewarray",       3, 1, 1, "I", "?"),
    Row(Arraylength,     "arraylength",     1, 1, 1, "[*", "I"),
    Row(Athrow,          "athrow",          1, 1, 0, "A", ""),
    Row(Checkcast,       "checkcast",       3, 1, 1, "A", "?"),
    Row(Instanceof,      "instanceof",      3, 1, 1, "A", "I"),
    Row(Monitorenter,    "monitorenter",    1, 1, 0, "A", ""),
    Row(Monitorexit,     "monitorexit",     1, 1, 0, "A", ""),
    Row(Wide,            "wide",            2, 0, 0),
    Row(Multianewarray,  "multianewarray",  4, 1, 1, "?", "?"),
    Row(Ifnull,          "ifnull",          3, 1, 0, "A", ""),
    Row(Ifnonnull,       "ifnonnull",       3, 1, 0, "A", ""),
    Row(GotoW,           "goto_w",          5, 0, 0, "", ""),
    Row(JsrW,            "jsr_w",           5, 0, 1, "", "R"),
    Row(Breakpoint,      "breakpoint",      1, 0, 0),
    Quick(LdcQuick,        "ldc_quick",          2, 0, 1, Ldc),
    Quick(LdcWQuick,       "ldc_w_quick",        3, 0, 1, LdcW),
    Invalid(Invalid205),
    Quick(GetfieldQuick,   "getfield_quick",     3, 1, 1, Getfield),
    Quick(GetfieldQuick2,  "getfield2_quick",    3, 1, 2, Getfield),
    Quick(PutfieldQuick,   "putfield_quick",     3, 2, 0, Putfield),
    Quick(PutfieldQuick2,  "putfield2_quick",    3, 3, 0, Putfield),
    Quick(GetstaticQuick,  "getstatic_quick",    3, 0, 1, Getstatic),
    Quick(GetstaticQuick2, "getstatic2_quick",   3, 0, 2, Getstatic),
    Quick(PutstaticQuick,  "putstatic_quick",    3, 1, 0, Putstatic),
    Quick(PutstaticQuick2, "putstatic2_quick",   3, 2, 0, Putstatic),
    Quick(NewQuick,        "new_quick",          3, 0, 1, New),
    Quick(JsrQuick,        "jsr_quick",          3, 0, 1, Jsr),
    Quick(JsrWQuick,       "jsr_w_quick",        5, 0, 1, JsrW),
};
// clang-format on

constexpr std::array<CvOpcodeRow, kOpcodeCount> BuildTable() {
    std::array<CvOpcodeRow, kOpcodeCount> table{};
    // Every entry is made invalid first. An entry left as the braces made it would carry opcode 0,
    // which is nop, with a null name and length 0.
    for (int op = 0; op < kOpcodeCount; ++op)
        table[op] = Invalid(static_cast<CvOp>(op));
    // The row's own opcode decides where it lands, so the bytes after the last standard row keep
    // their invalid entry.
    for (const CvOpcodeRow& row : kStandardRows)
        table[static_cast<uint8_t>(row.op)] = row;
    return table;
}

// Computed by the compiler and never changed, so the references and spans handed out below stay
// valid for the whole run. It is indexed with raw code bytes without a bounds check, so
// kOpcodeCount must cover every value of a byte.
constexpr std::array<CvOpcodeRow, kOpcodeCount> kTable = BuildTable();

// Compares each row's opcode with its position. If the row of iconst_0 were left out, iconst_1,
// opcode 4, would stand at position 3 and the build would stop.
constexpr bool RowsStandInOpcodeOrder() {
    for (size_t i = 0; i < std::size(kStandardRows); ++i)
        if (static_cast<size_t>(kStandardRows[i].op) != i)
            return false;
    return true;
}
static_assert(RowsStandInOpcodeOrder(), "a row is missing or out of place");
// The order check cannot notice rows missing at the end, since those that remain still stand in
// place. This one does: jsr_w_quick is opcode 216, so there must be 217 rows.
static_assert(std::size(kStandardRows) == static_cast<size_t>(CvOp::JsrWQuick) + 1);

// A wide iinc carries a two-byte register and a two-byte constant; a wide load, store or ret a
// two-byte register.
constexpr int kWideIincLength = 6;
// Both lengths count the wide byte and the widened opcode: 1 + 1 + 2 makes 4 here, and 1 + 1 + 2 +
// 2 makes 6 for iinc.
constexpr int kWideLocalLength = 4;

// Length of a wide instruction by the opcode that it widens.
int WideLength(CvOp widened) {
    // Only the general forms can be widened. A short form such as iload_0 has no register operand
    // to widen, so it ends in the default like any other opcode.
    switch (widened) {
    case Iinc: return kWideIincLength;
    case Iload:
    case Lload:
    case Fload:
    case Dload:
    case Aload:
    case Istore:
    case Lstore:
    case Fstore:
    case Dstore:
    case Astore:
    case Ret: return kWideLocalLength;
    // The -1 travels through cvInstructionLength to its last check, which turns it into the
    // failure answer.
    default: return -1;
    }
}

}  // namespace

// Works for any opcode that fits the table, including the invalid ones, which get a row with
// length -1 rather than an error.
const CvOpcodeRow& cvOpcodeRow(CvOp op) {
    return kTable[static_cast<uint8_t>(op)];
}

// The span views the table itself and copies nothing; its index is the opcode.
std::span<const CvOpcodeRow, kOpcodeCount> cvOpcodeTable() {
    return kTable;
}

// Searches the whole table for rows that name `slow` as their slow form and keeps the one with the
// larger or smaller stack effect, as `twoWords` asks. An instruction without a quick form comes
// back unchanged, so a caller can tell by comparing the result with its argument.
CvOp cvQuickFormOf(CvOp slow, bool twoWords) {
    // Field instructions have two quick forms; the one for a long or double moves more words.
    const CvOpcodeRow* chosen = nullptr;
    for (const CvOpcodeRow& row : kTable) {
        // An ordinary row names itself as its slow form, so without the second test every
        // instruction would be found as its own quick form.
        if (row.quickOf != slow || row.op == slow)
            continue;
        // Pops and pushes are added because loads and stores differ on opposite sides. For
        // getfield the two forms give 1 + 1 = 2 and 1 + 2 = 3; for putfield they give 2 + 0 = 2
        // and 3 + 0 = 3.
        const int words = row.pops + row.pushes;
        const int chosenWords = chosen ? chosen->pops + chosen->pushes : 0;
        // The first match is taken whatever its size, so an instruction with a single quick form,
        // such as ldc or new, gets it for either value of `twoWords`. After that only a strictly
        // better row replaces it.
        if (!chosen || (twoWords ? words > chosenWords : words < chosenWords))
            chosen = &row;
    }
    return chosen ? chosen->op : slow;
}

// Gives the bytes of the instruction at `offset`, its opcode included, so that adding the result
// leads to the next instruction. The answer is -1 when the offset lies outside the code, the
// opcode has no valid length, a switch has impossible bounds, or the instruction runs past the
// end.
int cvInstructionLength(std::span<const uint8_t> code, uint32_t offset) {
    if (offset >= code.size())
        return -1;
    const auto op = static_cast<CvOp>(code[offset]);
    // Not zero, because the offset was checked above; the opcode byte itself is counted.
    const uint64_t available = code.size() - offset;
    // Final for most opcodes. The switches have 0 in their rows and wide has 2, and the branches
    // below replace those values.
    int64_t length = kTable[code[offset]].length;
    if (op == Wide) {
        // The widened opcode is the second byte, so a wide that is the last byte of the code must
        // be refused before that byte is read.
        if (available < 2)
            return -1;
        length = WideLength(static_cast<CvOp>(code[offset + 1]));
    } else if (op == Tableswitch || op == Lookupswitch) {
        // The operands begin at the next multiple of four, counted from the start of the code. For
        // a switch at offset 5 the byte after it is 6, the padding is 2 and the operands start at
        // 8.
        const uint32_t operands = offset + 1 + cvSwitchPadding(offset);
        // A tableswitch starts with the default, the lowest and the highest value; a lookupswitch
        // starts with the default and the number of pairs.
        const uint32_t fixedWords = op == Tableswitch ? 3 : 2;
        // The fixed words must all be present before any is read. The sum is made in 64 bits so
        // that adding their size cannot wrap around.
        if (uint64_t{operands} + 4 * fixedWords > code.size())
            return -1;
        // Skips the default target, so this is the lowest value of a tableswitch or the pair count
        // of a lookupswitch.
        const int64_t first = cvCodeS32(code, operands + 4);
        if (op == Tableswitch) {
            const int64_t last = cvCodeS32(code, operands + 8);
            // Equal bounds are allowed and mean one entry. Reversed bounds would make the length
            // below too small or even negative.
            if (last < first)
                return -1;
            // The 17 is the opcode, three fixed words and the first entry; each further value adds
            // 4. At offset 5 with bounds 1 and 3 that gives 2 + 17 + 8 = 27. The 64-bit arithmetic
            // holds even for bounds at both ends of the int range.
            length = int64_t{cvSwitchPadding(offset)} + 17 + 4 * (last - first);
        } else {
            // The count is read as a signed word, so it can be negative. Zero is valid and leaves
            // only the default.
            if (first < 0)
                return -1;
            // The 9 is the opcode and two fixed words, and each pair takes 8 bytes for its match
            // and its target. At offset 0 with three pairs that gives 3 + 9 + 24 = 36.
            length = int64_t{cvSwitchPadding(offset)} + 9 + 8 * first;
        }
    }
    // All paths meet here. The first test stops invalid opcodes and a wide before an opcode that
    // cannot be widened; the second stops truncated code, such as a sipush, which needs 3 bytes,
    // with only 2 left. The sign is tested before the cast to unsigned.
    if (length <= 0 || static_cast<uint64_t>(length) > available)
        return -1;
    // The length is now at most the number of bytes left, so the narrowing keeps its value for any
    // code shorter than 2 GiB.
    return static_cast<int>(length);
}
