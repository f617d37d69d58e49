/*
 * Runs the class-record verifier on small classes with handwritten bytecode and checks what it
 * leaves in their method records. A test defines its classes, gives methods their code through
 * SetCode, wraps the ROM loader in a RomSource for lookups and calls cvVerifyClassRecord. Success
 * must store a reference map and rewrite the jsr of a subroutine, while failure must leave
 * neither. The last test calls the verifier's callbacks directly on class records instead.
 */
#include "libjava/kernel/vm/verify/verify_class_record.h"

#include <gtest/gtest.h>

#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "tests/libjava/kernel/vm/class_fixture.h"

namespace {

using enum CvOp;

uint8_t B(CvOp op) {
    return static_cast<uint8_t>(op);
}

// Classes found in the ROM loader of the test's class model.
struct RomSource : CvClassSource {
    explicit RomSource(CvClassLoader& rom) : rom(rom) { findClass = &Find; }
    // The source arrives as its base type, so the downcast holds only if it really is a RomSource.
    // A string_view need not end in a zero, hence the temporary string, which lives until the
    // lookup returns.
    static CvClass* Find(CvClassSource& self, CvClass*, std::string_view name) {
        return cvFindClassByName(static_cast<RomSource&>(self).rom, std::string(name).c_str());
    }
    CvClassLoader& rom;
};

class VerifyClassRecord : public ClassModelTest {
protected:
    // Gives method `index` of `cls` its code.
    void SetCode(CvClass& cls, int index, std::vector<uint8_t> code, uint16_t maxStack,
                 uint16_t maxLocals) {
        // The record keeps the arena offset of a copy, so the caller's vector may go away
        // afterwards. The cast would cut a length above 65535; the longest code here has 26,411
        // bytes.
        CvMethod& m = cls.methods.get()[index];
        auto* bytes = cvArenaNew<uint8_t>(code.size());
        std::copy(code.begin(), code.end(), bytes);
        m.code = cvRefOf(bytes).offset;
        m.codeLength = static_cast<uint16_t>(code.size());
        m.maxStack = maxStack;
        m.maxLocals = maxLocals;
    }

    // Reads the class's own copy, where a rewritten opcode shows; the vector given to SetCode
    // stays unchanged.
    const uint8_t* CodeOf(CvClass& cls, int index) {
        return CvRef<uint8_t>{cls.methods.get()[index].code}.get();
    }

    static constexpr uint16_t kStatic = Bits(CvMethodAccess::Public) | Bits(CvMethodAccess::Static);
    // jsr 4; return; astore_0; ret 0: a subroutine that returns.
    const std::vector<uint8_t> kSubroutine = {B(Jsr), 0, 4, B(Return), B(Astore0), B(Ret), 0};
};

TEST_F(VerifyClassRecord, StoresEachMethodsMapInItsRecord) {
    CvClass* object = Define({"java/lang/Object"});
    CvClass* cls = Define({"pkg/Test",
                           object,
                           {},
                           Bits(CvClassAccess::Public),
                           {},
                           {{"sub", "()V", kStatic}, {"plain", "()V", kStatic}}});
    SetCode(*cls, 0, kSubroutine, 1, 1);
    SetCode(*cls, 1, {B(Return)}, 0, 0);
    RomSource source(*rom_);
    char message[kVerifierMessageBytes] = "";
    ASSERT_EQ(cvVerifyClassRecord(*cls, source, message), CvJavaError::Done) << message;

    const CvMethod& sub = cls->methods.get()[0];
    EXPECT_EQ(CodeOf(*cls, 0)[0], B(JsrQuick));
    EXPECT_EQ(sub.refMapValue, 1);
    ASSERT_TRUE(sub.refMap);
    EXPECT_GT(sub.refMapSize, 0);
    EXPECT_EQ(sub.reserved, 0);  // the high half of the size
    CvRefMapEntry entry;
    EXPECT_TRUE(cvFindRefMapEntry(cvRefMapOf(sub), cvRefMapShapeOf(sub), 0, entry));
    EXPECT_EQ(cvSubroutineDepthAt(cvRefMapOf(sub), cvRefMapShapeOf(sub), 0), 0);
}

TEST_F(VerifyClassRecord, KeepsTheHighHalfOfALargeMapsSizeInTheReservedWord) {
    // 300 locals that change one at a time, each change followed by a branch target: 3,000
    // different records of 24 words.
    constexpr int kLocals = 300;
    std::vector<uint8_t> code;
    auto store = [&](CvOp push, CvOp op, int local) {
        // Emits 8 bytes per call. Wide gives the local a two-byte index, so 299 becomes 1 and 43.
        // The goto has offset 3, its own length, and so only makes the next instruction a branch
        // target.
        code.insert(code.end(), {B(push), B(Wide), B(op), static_cast<uint8_t>(local >> 8),
                                 static_cast<uint8_t>(local), B(Goto), 0, 3});
    };
    for (int local = 0; local < kLocals; ++local)
        store(Iconst0, Istore, local);
    // Even phases turn the locals into references one by one, odd phases turn them back into ints.
    // The null pushed at the start of a phase is never popped, so phase 2 repeats the locals of
    // phase 0 over a deeper stack and its records still differ.
    for (int phase = 0; phase < 10; ++phase) {
        code.push_back(B(AconstNull));
        for (int local = 0; local < kLocals; ++local)
            store(phase % 2 ? Iconst0 : AconstNull, phase % 2 ? Istore : Astore, local);
    }
    code.push_back(B(Return));
    CvClass* object = Define({"java/lang/Object"});
    CvClass* cls = Define(
        {"pkg/Test", object, {}, Bits(CvClassAccess::Public), {}, {{"big", "()V", kStatic}}});
    SetCode(*cls, 0, code, 12, kLocals);
    RomSource source(*rom_);
    char message[kVerifierMessageBytes] = "";
    ASSERT_EQ(cvVerifyClassRecord(*cls, source, message), CvJavaError::Done) << message;
    const CvMethod& big = cls->methods.get()[0];
    EXPECT_GT(big.reserved, 0);
    EXPECT_GT(cvRefMapOf(big).size, 65535u);
    CvRefMapEntry entry;
    // The last byte is the return at pc 26,410, the target of the final goto. Each of the ten
    // phases left one null on the stack, hence the depth of 10.
    ASSERT_TRUE(cvFindRefMapEntry(cvRefMapOf(big), cvRefMapShapeOf(big),
                                  static_cast<uint32_t>(code.size() - 1), entry));
    EXPECT_EQ(entry.stack, 10);
}

TEST_F(VerifyClassRecord, AFailureLeavesNoMapAndNoRecordingJsr) {
    CvClass* object = Define({"java/lang/Object"});
    // Methods are verified from the last: "sub" gets its map before "bad" fails.
    CvClass* cls = Define({"pkg/Test",
                           object,
                           {},
                           Bits(CvClassAccess::Public),
                           {},
                           {{"bad", "()V", kStatic}, {"sub", "()V", kStatic}}});
    SetCode(*cls, 0, {B(Iconst0), B(Iconst0), B(Iadd)}, 2, 0);
    SetCode(*cls, 1, kSubroutine, 1, 1);
    RomSource source(*rom_);
    char message[kVerifierMessageBytes] = "";
    EXPECT_EQ(cvVerifyClassRecord(*cls, source, message), CvJavaError::VerifyError);
    EXPECT_STREQ(message,
                 "(class: pkg/Test, method: bad signature: ()V) Falling off the end of the code");
    // "sub" verified without error, yet the failure of "bad" must leave it with its plain jsr and
    // no map.
    EXPECT_EQ(CodeOf(*cls, 1)[0], B(Jsr));
    EXPECT_FALSE(cls->methods.get()[1].refMap);
    EXPECT_EQ(cls->methods.get()[1].refMapSize, 0);
}

TEST_F(VerifyClassRecord, ReadsProtectedMembersOfTheRecords) {
    CvClass* object =
        Define({"java/lang/Object",
                nullptr,
                {},
                Bits(CvClassAccess::Public),
                {},
                {{"clone", "()Ljava/lang/Object;", Bits(CvMethodAccess::Protected)}}});
    CvClass* cls = Define({"pkg/Test", object});
    CvVerifierCallbacks callbacks;
    ASSERT_EQ(cvInitVerifierCallbacks(callbacks), 0);
    EXPECT_EQ(callbacks.superclass(cls), object);
    EXPECT_EQ(callbacks.name(cls), "pkg/Test");
    EXPECT_EQ(callbacks.declaredMemberAccess(object, "clone", "()Ljava/lang/Object;", true),
              Bits(CvMethodAccess::Protected));
    // The name exists but the descriptor differs, so the member counts as not declared and the
    // result is -1.
    EXPECT_EQ(callbacks.declaredMemberAccess(object, "clone", "()V", true), -1);
    EXPECT_FALSE(callbacks.samePackage(object, cls));
}

}  // namespace
