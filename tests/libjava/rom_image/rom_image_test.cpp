// The image that the build generated from the class library, placed as set-up places it and read
// through the virtual machine's ordinary look-ups.

#include "libjava/kernel/vm/image/rom_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/verify/ref_maps.h"

// A native written here, as the host writes its natives: the table must pick it up.
CV_NATIVE(Java_java_lang_Object_getClass) {
    (void)env;
    (void)receiver;
    // The tests only compare this function's address with what the table gives, so the body does
    // no work.
    return CvNativeRequestCode::Returned;
}

namespace {

// A name in the Java_ form, for the ASCII names of the library: '_' is "_1", '/' is '_'.
std::string Mangled(const std::string& name) {
    // The replacement of '_' keeps it apart from a '/', which also turns into an underscore: a/b_c
    // becomes a_b_1c.
    std::string out;
    for (char c : name)
        out += c == '_' ? "_1" : c == '/' ? "_" : std::string(1, c);
    return out;
}

// Places the embedded image for each test and gathers the loader's two chains into vectors, so
// that tests can index the records. The vectors hold plain pointers into the image, which are good
// only until TearDown.
class RomImageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cvArenaReserve());
        ASSERT_EQ(cvPlaceRomImage(cvEmbeddedRomImage()), CvJavaError::Done);
        ASSERT_EQ(cvInitHeap(0), CvJavaError::Done);
        ASSERT_EQ(cvInitSymbols(), CvJavaError::Done);
        header_ = cvPlacedRomImage();
        ASSERT_NE(header_, nullptr);
        // The vectors keep the chain's order, and the slot test relies on that: position i in
        // classes_ must be class slot i.
        for (CvClass* c = cvRomLoader()->classes.get(); c; c = c->next.get())
            classes_.push_back(c);
        for (CvArrayClass* a = cvRomLoader()->arrayClasses.get(); a; a = a->next.get())
            arrays_.push_back(a);
    }

    void TearDown() override {
        cvForgetClassIndex(*cvRomLoader());
        cvFreeSymbols();
        cvFreeHeap();
        cvForgetRomImage();
        cvArenaReset();
    }

    // A Utf8 entry of the image's pool holds a symbol number, which is why cpEntry's value goes
    // directly to cvSymbolText.
    static std::string Text(const CvClass& cls, uint32_t index) {
        return cvSymbolText(cls.cpEntry(index));
    }
    static std::string Name(const CvClass& cls) { return Text(cls, cls.nameIndex); }

    // Calls visit with the class, the method and its bytecode. Native and abstract methods are
    // passed over because they have no bytecode to span.
    template <typename Visit>
    void ForEachMethodWithCode(Visit visit) {
        for (CvClass* cls : classes_) {
            for (uint32_t i = 0; i < cls->methodCount; i++) {
                const CvMethod& m = cls->methods.get()[i];
                if (!m.has(CvMethodAccess::Native) && !m.has(CvMethodAccess::Abstract))
                    visit(*cls, m, std::span<const uint8_t>(m.bytecode().get(), m.codeLength));
            }
        }
    }

    const CvRomImageHeader* header_ = nullptr;
    std::vector<CvClass*> classes_;
    std::vector<CvArrayClass*> arrays_;
};

TEST_F(RomImageTest, ChainsStartWithClassLoaderAndNumberTheSlotsInOrder) {
    ASSERT_EQ(classes_.size(), header_->classCount);
    ASSERT_EQ(arrays_.size(), header_->arrayClassCount);
    EXPECT_EQ(Name(*classes_.front()), "java/lang/ClassLoader");
    // Classes and array classes share one run of slots, with the array classes after the classes.
    // With 3 classes and 2 array classes, the classes have slots 0 to 2, the arrays 3 and 4, and
    // slotsUsed is 5.
    EXPECT_EQ(cvRomClassSlots(), classes_.size() + arrays_.size());
    EXPECT_EQ(cvRomLoader()->slotsUsed, static_cast<int32_t>(cvRomClassSlots()));
    for (size_t i = 0; i < classes_.size(); i++) {
        const CvClass& c = *classes_[i];
        EXPECT_EQ(c.classSlot, static_cast<int16_t>(i)) << Name(c);
        EXPECT_EQ(c.loader.get(), cvRomLoader()) << Name(c);
        EXPECT_EQ(c.linkState, CvLinkState::LaidOut) << Name(c);
        EXPECT_TRUE(c.has(CvClassAccess::Visited)) << Name(c);
        EXPECT_FALSE(c.has(CvClassAccess::RunTimeRecord)) << Name(c);
        // Comparing the two truth values tests both directions: Object has no superclass, and a
        // class without one must be Object.
        EXPECT_EQ(c.superclassIndex == 0, Name(c) == "java/lang/Object") << Name(c);
        EXPECT_EQ(reinterpret_cast<const CvImageClass*>(&c)->notRead, 0u);
    }
    for (size_t j = 0; j < arrays_.size(); j++) {
        const CvArrayClass& a = *arrays_[j];
        EXPECT_EQ(a.form, CvClassForm::ArrayClass);
        EXPECT_EQ(a.classSlot, static_cast<int16_t>(classes_.size() + j));
        EXPECT_EQ(a.loader.get(), cvRomLoader());
        // The element of an array class must not itself be an array class, whatever the number of
        // dimensions.
        EXPECT_FALSE(a.element.isArrayClass());
    }
}

TEST_F(RomImageTest, FindsClassesArrayClassesAndServicesThroughTheOrdinaryLookUps) {
    CvClass* string = cvFindLoaderClass(*cvRomLoader(), "java/lang/String");
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(Name(*string), "java/lang/String");
    EXPECT_EQ(cvFindLoaderClass(*cvRomLoader(), "java/lang/NoSuchClass"), nullptr);
    const CvTypeWord chars = cvFindClassByDescriptor(*cvRomLoader(), cvLookupSymbol("[C"));
    ASSERT_TRUE(chars.isArrayClass());
    EXPECT_EQ(chars.asArrayClass()->element, CvTypeWord::of(CvType::Char));
    // Found, not made: the image holds every array class that the library names.
    EXPECT_EQ(cvRomLoader()->arrayClasses, header_->arrayClasses);
    EXPECT_EQ(cvResolveVmServices(), CvJavaError::Done) << cvVmServicesFailure();
    EXPECT_NE(cvVmServices().linkMethod, nullptr);
}

TEST_F(RomImageTest, HoldsEveryTextOnceInItsBucketWithItsHash) {
    // The empty text has its own symbol outside the image's table, so the count on the next line
    // is one more than the header's.
    EXPECT_EQ(cvLookupSymbol(""), kEmptySymbol);
    EXPECT_EQ(cvRomSymbolCount(), header_->symbolCount + 1);
    const CvImageSymbol* symbols = header_->symbols.get();
    const uint16_t* starts = header_->bucketStarts.get();
    EXPECT_EQ(starts[0], 0);
    // The table has one start more than there are buckets, the last being the symbol count. Bucket
    // b holds the symbols from starts[b] up to but not including starts[b + 1], so with starts 0,
    // 2, 2, 5 the second bucket is empty and the third holds 2, 3 and 4.
    EXPECT_EQ(starts[kSymbolBuckets], header_->symbolCount);
    std::set<std::string> texts;
    for (uint32_t bucket = 0; bucket < kSymbolBuckets; bucket++) {
        ASSERT_LE(starts[bucket], starts[bucket + 1]);
        for (uint32_t id = starts[bucket]; id < starts[bucket + 1]; id++) {
            const char* text = symbols[id].text.get();
            uint32_t hash = 0;
            ASSERT_TRUE(cvUtf8HashCStr(text, hash)) << text;
            EXPECT_EQ(symbols[id].hash, hash) << text;
            // The mask picks the low bits of the hash, which reaches each bucket only when their
            // number is a power of two. With 256 buckets, for example, hash 0x1234 would belong in
            // bucket 0x34.
            EXPECT_EQ(hash & (kSymbolBuckets - 1), bucket) << text;
            // The set spans the buckets, so a text repeated in another bucket is caught as well.
            EXPECT_TRUE(texts.insert(text).second) << "twice: " << text;
            EXPECT_EQ(cvLookupSymbol(text), id) << text;
        }
    }
}

TEST_F(RomImageTest, ResolvesEveryPoolEntryToARecordOfTheImage) {
    // The set holds bare addresses of classes and array classes. A pool reference counts as
    // resolved when it leads to one of these addresses, so a CvClassHead must share its address
    // with the record it heads.
    const std::set<const void*> records = [&] {
        std::set<const void*> all(classes_.begin(), classes_.end());
        all.insert(arrays_.begin(), arrays_.end());
        return all;
    }();
    for (CvClass* cls : classes_) {
        // Entry 0 of a class file's constant pool is never used, so the walk starts at 1.
        for (uint32_t i = 1; i < cls->constantPoolCount; i++) {
            const uint32_t entry = cls->cpEntry(i);
            switch (cls->cpTag(i)) {
            case CvCpTag::Class:
                EXPECT_TRUE(records.count(CvRef<CvClassHead>{entry}.get()))
                    << Name(*cls) << " #" << i;
                break;
            case CvCpTag::ResolvedField:
                // A member reference is checked through its declaring class, as the set has no
                // addresses of fields or methods.
                EXPECT_TRUE(records.count(CvRef<CvField> { entry } -> declaringClass.get()))
                    << Name(*cls) << " #" << i;
                break;
            case CvCpTag::ResolvedMethod:
            case CvCpTag::ResolvedInterfaceMethod:
                EXPECT_TRUE(records.count(CvRef<CvMethod> { entry } -> declaringClass.get()))
                    << Name(*cls) << " #" << i;
                break;
            case CvCpTag::Fieldref:
            case CvCpTag::Methodref:
            case CvCpTag::InterfaceMethodref:
                // These tags mean a member still named by text, which the image must not leave for
                // run time.
                ADD_FAILURE() << Name(*cls) << " #" << i << " is unresolved";
                break;
            case CvCpTag::Utf8: EXPECT_LT(entry, header_->symbolCount); break;
            // A String entry holds the index of a Utf8 entry in the same pool, not a symbol
            // number.
            case CvCpTag::String: EXPECT_EQ(cls->cpTag(entry), CvCpTag::Utf8); break;
            default: break;
            }
        }
    }
}

TEST_F(RomImageTest, HoldsOnlyQuickBytecodeStartingOnFourByteBoundaries) {
    using enum CvOp;
    // These opcodes must not remain in the image: the plain field accesses and New, and the
    // subroutine instructions Jsr, JsrW and Ret.
    const std::set<CvOp> slow = {Getfield, Putfield, Getstatic, Putstatic, New, Jsr, JsrW, Ret};
    ForEachMethodWithCode(
        [&](const CvClass& cls, const CvMethod& m, std::span<const uint8_t> code) {
            const std::string where = Name(cls) + "." + Text(cls, m.nameIndex);
            // The switch instructions pad their operands to a multiple of four counted from the
            // method's start. A start that is itself such a multiple makes the operands aligned in
            // the image too.
            EXPECT_EQ(m.code % 4, 0u) << where;
            for (uint32_t pc = 0; pc < code.size();) {
                const int length = cvInstructionLength(code, pc);
                // A length of zero would keep the loop at the same pc for ever. The assertion
                // leaves only this lambda, so the remaining methods are still examined.
                ASSERT_GT(length, 0) << where << " at " << pc;
                const auto op = static_cast<CvOp>(code[pc]);
                EXPECT_FALSE(slow.count(op)) << where << " at " << pc;
                if (op == Ldc || op == LdcW) {
                    // Ldc has a one-byte pool index and LdcW a two-byte one, high byte first:
                    // operand bytes 01 02 give entry 258.
                    const uint16_t index = op == Ldc ? code[pc + 1] : cvCodeU16(code, pc + 1);
                    // Loading a string constant needs an opcode other than these two, so that Ldc
                    // and LdcW never meet a String entry here.
                    EXPECT_NE(cls.cpTag(index), CvCpTag::String) << where << " at " << pc;
                }
                pc += static_cast<uint32_t>(length);
            }
        });
}

TEST_F(RomImageTest, GivesEveryMethodThatCallsAReferenceMapAtItsCalls) {
    using enum CvOp;
    const std::set<CvOp> calls = {Invokevirtual, Invokespecial, Invokestatic, Invokeinterface};
    ForEachMethodWithCode([&](const CvClass& cls, const CvMethod& m,
                              std::span<const uint8_t> code) {
        const std::string where = Name(cls) + "." + Text(cls, m.nameIndex);
        const CvMethodRefMap map{m.refMap.get(), m.refMapSize | (uint32_t{m.reserved} << 16),
                                 m.refMapValue};
        for (uint32_t pc = 0; pc < code.size(); pc += cvInstructionLength(code, pc)) {
            if (!calls.count(static_cast<CvOp>(code[pc])))
                continue;
            CvRefMapEntry entry;
            // Every call passes references, at least its receiver or its class's arguments; a
            // static call of a method without reference arguments may leave none.
            if (m.has(CvMethodAccess::Static) && !map.map)
                continue;
            // The entry is looked up at the pc of the call instruction itself. The exemption above
            // concerns the method that makes the call: a static method that has a map must still
            // have an entry at each of its calls.
            ASSERT_TRUE(cvFindRefMapEntry(map, {m.codeLength, m.maxStack, m.maxLocals}, pc, entry))
                << where << " at " << pc;
        }
    });
}

TEST_F(RomImageTest, BindsEveryNativeToItsFunctionByName) {
    const std::span<const CvNativeEntry> table = cvNativeTable();
    size_t natives = 0;
    std::set<std::string> jniNatives;
    for (CvClass* cls : classes_) {
        for (uint32_t i = 0; i < cls->methodCount; i++) {
            const CvMethod& m = cls->methods.get()[i];
            if (!m.has(CvMethodAccess::Native))
                continue;
            // The AWT's two natives outside the system packages go through JNI, unbound until
            // RegisterNatives gives them their functions.
            if (m.has(CvMethodAccess::JniNative)) {
                // A JNI native has an empty id, so it is left out of the count that is compared
                // with the table.
                EXPECT_FALSE(m.native()) << Name(*cls);
                jniNatives.insert(Name(*cls) + "." + Text(*cls, m.nameIndex));
                continue;
            }
            natives++;
            ASSERT_TRUE(m.native()) << Name(*cls);
            // The index must lie inside the table before the lines below read the entry's name.
            ASSERT_LT(m.native().index, table.size());
            const std::string expected =
                "Java_" + Mangled(Name(*cls)) + "_" + Mangled(Text(*cls, m.nameIndex));
            // Only the start of the name is compared, because JNI names of overloaded natives go
            // on with the signature. For Object.getClass the expected start is
            // Java_java_lang_Object_getClass.
            EXPECT_TRUE(std::string(table[m.native().index].name).starts_with(expected))
                << table[m.native().index].name;
            // A native that nobody wrote still gives a function, cvUnwrittenNative, so null is
            // wrong for any bound native.
            EXPECT_NE(cvNativeFunction(m.native()), nullptr);
        }
    }
    // The table has one entry more than there are bound natives. Equal counts would mean that a
    // native is missing or counted twice.
    EXPECT_EQ(natives, table.size() - 1);
    EXPECT_EQ(jniNatives, (std::set<std::string>{"java/awt/image/ColorModel.deletepData",
                                                 "sun/awt/EmbeddedFrame.setPeer"}));

    const CvClass* object = cvFindLoaderClass(*cvRomLoader(), "java/lang/Object");
    const CvMethod* getClass = cvFindMethod(*object, "getClass", "()Ljava/lang/Class;");
    const CvMethod* notify = cvFindMethod(*object, "notify", "()V");
    ASSERT_TRUE(getClass && notify);
    EXPECT_EQ(cvNativeFunction(getClass->native()), &Java_java_lang_Object_getClass);
    EXPECT_EQ(cvNativeFunction(notify->native()), &cvUnwrittenNative);
    EXPECT_EQ(cvNativeFunction(CvNativeId{}), nullptr);
}

// A program linked without some natives binds them later; the binder is asked only for those.
std::vector<uint32_t> gAskedIds;
// The binder's lambda captures nothing, so it takes its answer from this global and logs the ids
// it is asked for in the one above.
CvNativeFunction gBinderAnswer = nullptr;

TEST_F(RomImageTest, AsksTheBinderOnlyForANativeThatTheProgramLacks) {
    const CvClass* object = cvFindLoaderClass(*cvRomLoader(), "java/lang/Object");
    const CvMethod* getClass = cvFindMethod(*object, "getClass", "()Ljava/lang/Class;");
    const CvMethod* notify = cvFindMethod(*object, "notify", "()V");
    ASSERT_TRUE(getClass && notify);
    cvSetNativeBinder([](CvNativeId id) {
        gAskedIds.push_back(id.index);
        return gBinderAnswer;
    });
    gBinderAnswer = &Java_java_lang_Object_getClass;
    EXPECT_EQ(cvNativeFunction(getClass->native()), &Java_java_lang_Object_getClass);
    // The program has no notify, so the binder's answer is used as it stands, even though it is
    // the function of another native.
    EXPECT_EQ(cvNativeFunction(notify->native()), &Java_java_lang_Object_getClass);
    gBinderAnswer = nullptr;
    // When the binder has no answer, the look-up falls back to cvUnwrittenNative. It also shows
    // that the earlier answer was not kept, since the binder is asked again.
    EXPECT_EQ(cvNativeFunction(notify->native()), &cvUnwrittenNative);
    EXPECT_EQ(cvNativeFunction(CvNativeId{}), nullptr);
    // TearDown does not touch the binder, so it is removed here lest later tests in the same
    // process reach it.
    cvSetNativeBinder(nullptr);
    // Two questions, both for notify: neither the linked getClass nor the empty id reached the
    // binder.
    EXPECT_EQ(gAskedIds, (std::vector<uint32_t>{notify->native().index, notify->native().index}));
}

// Stands outside the fixture, whose SetUp would already have placed a good image. Only the arena
// is reserved, and each refusal must leave no image placed and no class slots.
TEST(RomImagePlacement, RefusesBytesThatAreNotAnImageOfThisVersion) {
    ASSERT_TRUE(cvArenaReserve());
    const std::span<const uint8_t> image = cvEmbeddedRomImage();
    std::vector<uint8_t> otherVersion(image.begin(), image.end());
    CvRomImageHeader header;
    // The header is copied out, changed and copied back, so the byte vector is never read as a
    // header in place. Only the version differs from the embedded image.
    std::memcpy(&header, otherVersion.data(), sizeof header);
    header.version = kRomImageVersion + 1;
    std::memcpy(otherVersion.data(), &header, sizeof header);
    // The header is whole here and only the last 8 bytes are gone, so the refusal has to come from
    // the length. The third input, the first 16 bytes, is cut far shorter.
    const std::vector<uint8_t> cut(image.begin(), image.end() - 8);
    for (std::span<const uint8_t> bytes :
         {std::span<const uint8_t>(otherVersion), std::span<const uint8_t>(cut), image.first(16)}) {
        EXPECT_EQ(cvPlaceRomImage(bytes), CvJavaError::ClassFormatError);
        EXPECT_EQ(cvPlacedRomImage(), nullptr);
        EXPECT_EQ(cvRomClassSlots(), 0u);
    }
    cvArenaReset();
}

}  // namespace
