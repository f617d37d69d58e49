/*
 * Pins the opcode table and the instruction length reader to known values. The first test walks
 * the whole table, and the next ones compare chosen rows: lengths, stack words, quick forms and
 * short forms. The last tests build bytecode by hand and measure it with cvInstructionLength,
 * which needs the code itself because switches and wide instructions vary in length. In both the
 * table and the reader, -1 stands for no valid length.
 */
#include "libjava/kernel/vm/opcodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using enum CvOp;

uint8_t Byte(CvOp op) {
    return static_cast<uint8_t>(op);
}

TEST(Opcodes, EveryRowStandsAtItsOwnOpcode) {
    int valid = 0;
    for (int op = 0; op < kOpcodeCount; ++op) {
        const CvOpcodeRow& row = cvOpcodeRow(static_cast<uint8_t>(op));
        EXPECT_EQ(static_cast<int>(row.op), op);
        // Adds 1 for each row with a length. Zero counts as valid too, since tableswitch has 0 in
        // the table for a length that depends on its operands.
        valid += row.length >= 0;
    }
    // 0x00-0xC9 less the unused 0xBA, breakpoint, and the twelve quick forms but 0xCD.
    EXPECT_EQ(valid, 0xCA - 1 + 1 + 13);
}

TEST(Opcodes, RowsCarryTheInstructionSetsLengthsAndWords) {
    const struct {
        CvOp op;
        const char* mnemonic;
        // Pops and pushes count words, not values: dastore pops 4, for the array, the index and
        // the two words of the double. What depends on a descriptor is left out, so invokestatic
        // has 0 and invokeinterface 1, for the object.
        int length, pops, pushes;
    } cases[] = {
        {Nop, "nop", 1, 0, 0},
        {Bipush, "bipush", 2, 0, 1},
        {Ldc2W, "ldc2_w", 3, 0, 2},
        {Lload3, "lload_3", 1, 0, 2},
        {Dastore, "dastore", 1, 4, 0},
        {Dup2X2, "dup2_x2", 1, 4, 6},
        {Lshl, "lshl", 1, 3, 2},
        {Lcmp, "lcmp", 1, 4, 1},
        {Iinc, "iinc", 3, 0, 0},
        {Tableswitch, "tableswitch", 0, 1, 0},
        {Wide, "wide", 2, 0, 0},
        {Invokeinterface, "invokeinterface", 5, 1, 0},
        {Invokestatic, "invokestatic", 3, 0, 0},
        {Putfield, "putfield", 3, 2, 0},
        {Multianewarray, "multianewarray", 4, 1, 1},
        {Unused186, "xxxunusedxxx", -1, 1, 0},
        {JsrW, "jsr_w", 5, 0, 1},
        {Breakpoint, "breakpoint", 1, 0, 0},
        {PutfieldQuick2, "putfield2_quick", 3, 3, 0},
        {JsrWQuick, "jsr_w_quick", 5, 0, 1},
        {Invalid205, "", -1, 0, 0},
    };
    for (const auto& c : cases) {
        const CvOpcodeRow& row = cvOpcodeRow(c.op);
        EXPECT_STREQ(row.mnemonic, c.mnemonic);
        EXPECT_EQ(row.length, c.length) << c.mnemonic;
        EXPECT_EQ(row.pops, c.pops) << c.mnemonic;
        EXPECT_EQ(row.pushes, c.pushes) << c.mnemonic;
    }
    // No opcode above the last quick form may have a length.
    for (int op = Byte(JsrWQuick) + 1; op < kOpcodeCount; ++op)
        EXPECT_EQ(cvOpcodeRow(static_cast<uint8_t>(op)).length, -1) << op;
}

TEST(Opcodes, SlowInstructionsNameTheirQuickForms) {
    const struct {
        CvOp slow;
        // Set for a field of two words, which has a quick form of its own: getfield gives
        // GetfieldQuick or GetfieldQuick2.
        bool twoWords;
        CvOp quick;
    } cases[] = {
        {Ldc, false, LdcQuick},
        {LdcW, false, LdcWQuick},
        {Getfield, false, GetfieldQuick},
        {Getfield, true, GetfieldQuick2},
        {Putfield, false, PutfieldQuick},
        {Putfield, true, PutfieldQuick2},
        {Getstatic, true, GetstaticQuick2},
        {Putstatic, false, PutstaticQuick},
        {Putstatic, true, PutstaticQuick2},
        {New, false, NewQuick},
        {Jsr, false, JsrQuick},
        {JsrW, false, JsrWQuick},
        {Iadd, false, Iadd},
    };
    for (auto [slow, twoWords, quick] : cases) {
        EXPECT_EQ(cvQuickFormOf(slow, twoWords), quick) << cvOpcodeRow(slow).mnemonic;
        // The link back must agree with the link forward. Iadd has no quick form and names itself
        // both ways.
        EXPECT_EQ(cvOpcodeRow(quick).quickOf, slow);
    }
}

TEST(Opcodes, ShortLoadsAndStoresNameTheirGeneralFormAndRegister) {
    EXPECT_EQ(cvOpcodeRow(Aload2).general, Aload);
    EXPECT_EQ(cvOpcodeRow(Aload2).implicitLocal, 2);
    EXPECT_EQ(cvOpcodeRow(Dstore0).general, Dstore);
    EXPECT_EQ(cvOpcodeRow(Dstore0).implicitLocal, 0);
    // An instruction that is no short form is its own general form, and -1 says that it implies no
    // local.
    EXPECT_EQ(cvOpcodeRow(Iadd).general, Iadd);
    EXPECT_EQ(cvOpcodeRow(Iadd).implicitLocal, -1);
}

// Bytecode padded so that `offset` is where the instruction starts.
std::vector<uint8_t> At(uint32_t offset, std::vector<uint8_t> instruction) {
    // Nops in front move the instruction without changing it, which matters because a switch pads
    // its operands to a multiple of 4 from the start of the code.
    std::vector<uint8_t> code(offset, Byte(Nop));
    code.insert(code.end(), instruction.begin(), instruction.end());
    return code;
}

TEST(Opcodes, SwitchLengthsCountTheirPaddingFromTheStartOfTheCode) {
    // tableswitch at 0 has 3 padding bytes; low 1, high 3: 3 + 17 + 4 x 2 = 28.
    std::vector<uint8_t> table = {Byte(Tableswitch), 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 3};
    // Fills in the three jump offsets as zeros; the length needs them to be present, whatever
    // their values.
    table.resize(28);
    EXPECT_EQ(cvInstructionLength(table, 0), 28);
    // At offset 3 there is no padding, so one byte less.
    std::vector<uint8_t> shifted = At(3, {Byte(Tableswitch), 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 3});
    // One opcode byte, no padding, 12 bytes for default, low and high, and 3 x 4 for the jumps
    // make 25.
    shifted.resize(3 + 25);
    EXPECT_EQ(cvInstructionLength(shifted, 3), 25);
    // lookupswitch with two pairs at offset 1: padding 2, 2 + 9 + 16.
    std::vector<uint8_t> lookup = At(1, {Byte(Lookupswitch), 0, 0, 0, 0, 0, 9, 0, 0, 0, 2});
    // One opcode byte, 2 of padding, 8 for default and pair count, and 2 x 8 for the pairs make
    // 27.
    lookup.resize(1 + 27);
    EXPECT_EQ(cvInstructionLength(lookup, 1), 27);
}

TEST(Opcodes, InvalidOrTruncatedInstructionsHaveNoLength) {
    const struct {
        // Wide doubles the operands, so iinc takes 6 bytes in all and ret 4, while nop has no wide
        // form. In the last row low is 0 and high 0x7FFFFFFF: that is 2^31 cases, a count that
        // does not fit in a 32-bit int and must still give -1.
        std::vector<uint8_t> code;
        int length;
    } cases[] = {
        {{Byte(Wide), Byte(Iinc), 0, 1, 0, 1}, 6},
        {{Byte(Wide), Byte(Ret), 1, 0}, 4},
        {{Byte(Wide), Byte(Nop), 0, 0}, -1},
        {{Byte(Wide)}, -1},
        {{Byte(Sipush), 1}, -1},
        {{Byte(Unused186), 0, 0}, -1},
        {{0xFF}, -1},
        // high below low
        {{Byte(Tableswitch), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1}, -1},
        // a negative pair count
        {{Byte(Lookupswitch), 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        // the cases run past the code
        {{Byte(Tableswitch), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}, -1},
    };
    // The message reads the first byte, so a row's code must not be empty.
    for (const auto& c : cases)
        EXPECT_EQ(cvInstructionLength(c.code, 0), c.length) << cvOpcodeRow(c.code[0]).mnemonic;
}

}  // namespace
