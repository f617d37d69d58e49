/*
 * Feeds class files, compiled ones and ones built or damaged in memory, to the parser and checks
 * the record or the Java error that comes back. Parse makes a fresh record, hands it over with the
 * bytes and an optional expected name, and returns it only when parsing succeeded. A test that
 * gets a record frees it itself, while a refused one is already given back. Comparing the arena's
 * bytes in use before and after checks both paths. The last tests leave records aside and drive
 * the byte reader and the argument word count directly.
 */
#include "libjava/kernel/vm/classfile/class_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/memory/arena.h"
#include "tests/libjava/kernel/vm/class_file_builder.h"
#include "tests/libjava/kernel/vm/compiled_classes.h"

namespace classfile_test {
namespace {

// Gives each test its own arena, heap and symbol table, so use counts and arena sizes do not carry
// over from one test to the next.
class ClassParser : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cvArenaReserve());
        ASSERT_EQ(cvInitHeap(0), CvJavaError::Done);
        ASSERT_EQ(cvInitSymbols(), CvJavaError::Done);
        // The symbol table's first page stays once made; make it before anything is measured.
        CvJavaError error;
        if (CvClass* record = Parse(SmallClass().build(), error))
            cvFreeClassData(record, false);
    }
    // Undoes SetUp in reverse: the arena was reserved first and is reset last, after the symbols
    // and the heap have been freed.
    void TearDown() override {
        cvFreeSymbols();
        cvFreeHeap();
        cvArenaReset();
    }

    /// A new run-time record, as class definition makes one.
    static CvClass* NewRecord() {
        // The mark is set before parsing, and the parser has to keep it while it fills in the
        // access bits from the file.
        CvClass* record = cvArenaNew<CvClass>();
        record->access.set(CvClassAccess::RunTimeRecord);
        return record;
    }

    /// Parses `bytes` from a block of exactly their size; the record when it parsed, else null
    /// with `error` set.
    CvClass* Parse(const ByteVector& bytes, CvJavaError& error,
                   const char* expectedName = nullptr) {
        // The copy belongs to the fixture, so the bytes stay in place after this returns, until
        // the next call replaces them.
        exact_ = bytes;
        CvClass* record = NewRecord();
        // Without an expected name, kNoSymbol is passed and the file may define a class of
        // whatever name it carries.
        const CvSymbolId expected = expectedName ? cvMakeSymbol(expectedName) : kNoSymbol;
        error = cvParseClassBuffer(*record, exact_.data(), static_cast<uint32_t>(exact_.size()),
                                   expected);
        // Gives back the use taken above whether or not the parse succeeded.
        if (expectedName)
            cvReleaseSymbol(expected, 1);
        // A refused record is not freed here: the parser has already done so, as the arena checks
        // on refused files below confirm.
        return error == CvJavaError::Done ? record : nullptr;
    }
    // Gives Done when the bytes parse after all, and frees the record then, so nothing is left
    // behind either way.
    CvJavaError ErrorOf(const ByteVector& bytes, const char* expectedName = nullptr) {
        CvJavaError error;
        if (CvClass* record = Parse(bytes, error, expectedName))
            cvFreeClassData(record, false);
        return error;
    }

    // The index must be that of a text entry, whose value is a symbol. For a class entry, take the
    // name's index out of its value first.
    static std::string Text(const CvClass& record, uint32_t index) {
        return cvSymbolText(record.cpEntry(index));
    }
    static const CvMethod* MethodNamed(const CvClass& record, const char* name) {
        for (uint16_t i = 0; i < record.methodCount; ++i) {
            // Despite its name, the comparison gives 0 for equal texts. Descriptors are not looked
            // at, so the first of several overloads is returned.
            if (cvCpUtf8Equals(record, record.methods.get()[i].nameIndex, name) == 0)
                return &record.methods.get()[i];
        }
        return nullptr;
    }

    ByteVector exact_;
};

TEST_F(ClassParser, ReadsEveryClassThatEcjCompiles) {
    for (const CompiledClass& compiled : CompiledClasses()) {
        CvJavaError error;
        CvClass* record = Parse(ReadClassFile(compiled.path), error, compiled.name.c_str());
        ASSERT_TRUE(record) << compiled.path << " " << static_cast<int>(error);
        EXPECT_EQ(record->linkState, CvLinkState::Parsed);
        // Parsing alone assigns no class slot; -1 means there is none yet.
        EXPECT_EQ(record->classSlot, -1);
        EXPECT_EQ(Text(*record, record->nameIndex), compiled.name);
        cvFreeClassData(record, false);
    }
}

TEST_F(ClassParser, KeepsTheHandlersExceptionsAndInnerClassesThatEcjWrites) {
    const auto parse = [&](const char* name) {
        CvJavaError error;
        CvClass* record = Parse(ReadClassFile(std::filesystem::path(TEST_CLASS_DIR) / "jsr" /
                                              (std::string(name) + ".class")),
                                error, name);
        EXPECT_TRUE(record) << name;
        return record;
    };
    CvClass* flow = parse("Flow");
    ASSERT_TRUE(flow);
    const CvMethod* nested = MethodNamed(*flow, "nested");
    ASSERT_TRUE(nested);
    // A lower bound, since the compiler may split one try block into several handlers. What must
    // hold for each is a non-empty range and a target inside the code.
    EXPECT_GE(nested->handlerCount, 4);
    for (uint16_t i = 0; i < nested->handlerCount; ++i) {
        const CvHandler& handler = nested->handlers.get()[i];
        EXPECT_LT(handler.startPc, handler.endPc);
        EXPECT_LT(handler.handlerPc, nested->codeLength);
    }
    cvFreeClassData(flow, false);

    CvClass* visitor = parse("Shapes$Visitor");
    ASSERT_TRUE(visitor);
    const CvMethod* visit = MethodNamed(*visitor, "visit");
    ASSERT_TRUE(visit);
    ASSERT_EQ(visit->checkedExceptionCount, 1);
    const uint32_t exception = visit->checkedExceptions.get()[0];
    EXPECT_EQ(visitor->cpTag(exception), CvCpTag::Class);
    // Takes two steps: the exception is an index to a class entry, and the high half of that
    // entry's value is the index of its name.
    EXPECT_EQ(Text(*visitor, cvCpHighIndex(visitor->cpEntry(exception))), "java/io/IOException");
    EXPECT_TRUE(visit->has(CvMethodAccess::Abstract));
    EXPECT_GE(visitor->innerClassCount, 1);
    cvFreeClassData(visitor, false);
}

TEST_F(ClassParser, FillsTheRecordFromTheFile) {
    CvJavaError error;
    // Measured before the record exists, so the equality at the end covers the record and
    // everything the parser attached to it.
    const size_t before = cvArenaBytesInUse();
    CvClass* record = Parse(SmallClass().build(), error);
    ASSERT_TRUE(record);
    EXPECT_EQ(Text(*record, record->nameIndex), "Small");
    EXPECT_TRUE(record->has(CvClassAccess::Public) && record->has(CvClassAccess::Super));
    EXPECT_EQ(record->fieldCount, 2);
    EXPECT_EQ(record->methodCount, 2);

    const CvField& constant = record->fields.get()[0];
    EXPECT_EQ(constant.declaringClass, cvRefOf(record));
    EXPECT_TRUE(constant.has(CvFieldFlag::Static) && constant.has(CvFieldFlag::Final));
    ASSERT_NE(constant.constantValueIndex, 0);
    EXPECT_EQ(record->cpTag(constant.constantValueIndex), CvCpTag::Integer);
    // An integer constant's value sits in the pool entry itself, so 7 is the number and not an
    // index.
    EXPECT_EQ(record->cpEntry(constant.constantValueIndex), 7u);

    const CvMethod* init = MethodNamed(*record, "<init>");
    ASSERT_TRUE(init);
    EXPECT_TRUE(init->has(CvMethodAccess::Initializer));
    // An instance method counts its receiver as an argument word, so a constructor without
    // parameters has 1.
    EXPECT_EQ(init->argumentWords, 1);
    EXPECT_EQ(init->codeLength, 5);
    EXPECT_EQ(init->bytecode().get()[0], 0x2A);
    const CvMethod* twice = MethodNamed(*record, "twice");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->argumentWords, 2);
    EXPECT_EQ(twice->argumentCount, 1);
    EXPECT_EQ(twice->maxStack, 4);
    EXPECT_EQ(twice->maxLocals, 2);
    EXPECT_FALSE(twice->has(CvMethodAccess::Initializer));

    cvFreeClassData(record, false);
    EXPECT_EQ(cvArenaBytesInUse(), before);
}

TEST_F(ClassParser, GivesALongTwoSlotsWithTheHighWordSecond) {
    ClassFileBuilder b = SmallClass();
    // Returns the index of the first of two pool slots. The low word is kept there and the high
    // word in the next one, which has its own tag so that it is not taken for an entry of its own.
    const uint16_t at = b.longValue(0x1122334455667788);
    CvJavaError error;
    CvClass* record = Parse(b.build(), error);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->cpTag(at), CvCpTag::Long);
    EXPECT_EQ(record->cpEntry(at), 0x55667788u);
    EXPECT_EQ(record->cpTag(at + 1), CvCpTag::LongHigh);
    EXPECT_EQ(record->cpEntry(at + 1), 0x11223344u);
    cvFreeClassData(record, false);
}

TEST_F(ClassParser, KeepsNoneOfTheVirtualMachinesAccessBits) {
    ClassFileBuilder b = SmallClass();
    // Sets every bit except three that would make the class an interface, abstract or final. Of
    // all these the parser may keep just public and super, 0x0021; the unknown ones must not turn
    // into the machine's own marks.
    b.access = 0xFFFF & ~(kInterface | kAbstract | kFinal);
    b.field(0xFFFF & ~(kPublic | kProtected | kFinal), "f", "I");
    b.method(0xFFFF & ~(kPublic | kProtected | kAbstract | kNative), "m", "()V")
        .attributes.push_back(b.code(0, 0, kReturnOnly));
    CvJavaError error;
    CvClass* record = Parse(b.build(), error);
    ASSERT_TRUE(record) << static_cast<int>(error);
    EXPECT_EQ(record->access.bits, 0x0021 | static_cast<uint16_t>(CvClassAccess::RunTimeRecord));
    // The new field follows the two of the small class, hence index 2. The file's bits are kept
    // shifted left by four: 0xDF without 0x15 is 0xCA, private, static, volatile and transient,
    // stored as 0xCA0.
    EXPECT_EQ(record->fields.get()[2].flags, (0xDF & ~0x15) << 4);
    const CvMethod* m = MethodNamed(*record, "m");
    ASSERT_TRUE(m);
    // Works out to 0x83A: private, static, final, synchronized and strict. The unknown bits set in
    // the file are gone.
    EXPECT_EQ(m->access.bits, 0xD3F & ~0x505);
    cvFreeClassData(record, false);
}

TEST_F(ClassParser, GivesANativeTheFrameOfItsArguments) {
    ClassFileBuilder b = SmallClass();
    b.method(kPublic | kNative, "n", "(JLjava/lang/String;[[DI)V");
    b.method(kStatic | kNative, "s", "(D)I");
    CvJavaError error;
    CvClass* record = Parse(b.build(), error);
    ASSERT_TRUE(record);
    const CvMethod* n = MethodNamed(*record, "n");
    // The receiver takes 1 word, the long 2, the String 1, the array 1 whatever its elements are,
    // and the int 1: 6 words. The argument count is 4, as it leaves out the receiver and counts a
    // long once.
    EXPECT_EQ(n->argumentWords, 1 + 2 + 1 + 1 + 1);
    EXPECT_EQ(n->argumentCount, 4);
    EXPECT_EQ(n->maxStack, 2);
    // A native has no code attribute to state its frame, so the parser derives the locals from the
    // argument words.
    EXPECT_EQ(n->maxLocals, n->argumentWords);
    EXPECT_EQ(n->codeLength, 0);
    const CvMethod* s = MethodNamed(*record, "s");
    // A static method has no receiver, so the two words are the double's alone.
    EXPECT_EQ(s->argumentWords, 2);
    EXPECT_EQ(s->maxLocals, 2);
    cvFreeClassData(record, false);
}

TEST_F(ClassParser, ReadsNarrowCodeSizesOnlyBefore45Point3) {
    // Version 45.0 stores the stack and locals sizes in one byte each and the code length in two;
    // 45.3 uses two, two and four. The same method must read the same from both, and a wrong width
    // would shift everything after it.
    for (const uint16_t minor : {0, 3}) {
        ClassFileBuilder b = SmallClass("Small", 45, minor);
        // 300 % 256 is 44, which fits the single byte of the older form.
        b.method(kStatic, "m", "(I)V").attributes.push_back(b.code(3, 300 % 256, kReturnOnly));
        CvJavaError error;
        CvClass* record = Parse(b.build(), error);
        ASSERT_TRUE(record) << minor;
        const CvMethod* m = MethodNamed(*record, "m");
        EXPECT_EQ(m->maxStack, 3);
        EXPECT_EQ(m->maxLocals, 300 % 256);
        EXPECT_EQ(m->codeLength, 1);
        cvFreeClassData(record, false);
    }
}

TEST_F(ClassParser, MakesTheStaticInitialiserStaticAndPrivate) {
    ClassFileBuilder b = SmallClass();
    b.method(kPublic | kFinal | 0x0800, "<clinit>", "()V")
        .attributes.push_back(b.code(0, 0, kReturnOnly));
    CvJavaError error;
    CvClass* record = Parse(b.build(), error);
    ASSERT_TRUE(record);
    const CvMethod* clinit = MethodNamed(*record, "<clinit>");
    // Static and private are added though the file has neither, public and final are dropped, and
    // the strict bit, 0x0800 in the file, is the one that is kept.
    EXPECT_EQ(clinit->access.bits, static_cast<uint16_t>(CvMethodAccess::Static) |
                                       static_cast<uint16_t>(CvMethodAccess::Private) |
                                       static_cast<uint16_t>(CvMethodAccess::Strict) |
                                       static_cast<uint16_t>(CvMethodAccess::Initializer));
    cvFreeClassData(record, false);
}

/// A hostile file and the Java error that defining it must raise.
struct Hostile {
    // Printed when a case fails, to tell which row of the table it was.
    const char* what;
    // A function rather than the bytes, so each file is built when its turn comes.
    std::function<ByteVector()> bytes;
    // Null leaves the name open. It also matters to the error, as some defects are reported
    // differently once a name is expected.
    const char* expectedName;
    CvJavaError error;
};

TEST_F(ClassParser, SortsEveryRefusalIntoItsJavaError) {
    // Wraps one edit of the small class into a function that builds the edited file. The edit is
    // captured by value, because that function runs long after this call has returned.
    const auto spoiled = [](std::function<void(ClassFileBuilder&)> spoil) {
        return [spoil] {
            ClassFileBuilder b = SmallClass();
            spoil(b);
            return b.build();
        };
    };
    const auto cut = [] {
        ByteVector bytes = SmallClass().build();
        bytes.resize(bytes.size() / 2);
        return bytes;
    };
    const auto badMagic = [] {
        ByteVector bytes = SmallClass().build();
        // Changes the built file, not the builder: its first byte, and with it the magic number,
        // is wrong while the rest stays intact.
        bytes[0] = 0xCB;
        return bytes;
    };
    // Several defects appear twice, without and with a name. A bad magic number goes from
    // ClassFormatError to NoClassDefFoundError, a bad class name from VerifyError to
    // ClassFormatError, and a cut file gives the same error both times.
    const Hostile cases[] = {
        {"a cut file", cut, nullptr, CvJavaError::NoClassDefFoundError},
        {"a cut file under its name", cut, "Small", CvJavaError::NoClassDefFoundError},
        {"a bad magic number", badMagic, nullptr, CvJavaError::ClassFormatError},
        {"a bad magic number under a name", badMagic, "Small", CvJavaError::NoClassDefFoundError},
        {"version 47", [] { return SmallClass("Small", 47, 0).build(); }, nullptr,
         CvJavaError::VerifyError},
        {"the wrong name", [] { return SmallClass("a/D").build(); }, "a/B",
         CvJavaError::NoClassDefFoundError},
        {"a field of a bad descriptor", spoiled([](auto& b) { b.field(0, "f", "Q"); }), nullptr,
         CvJavaError::VerifyError},
        {"a string past the pool", spoiled([](auto& b) { b.indexed(kTagString, 900); }), nullptr,
         CvJavaError::VerifyError},
        {"a class of a bad name", spoiled([](auto& b) { b.classRef("a;b"); }), nullptr,
         CvJavaError::VerifyError},
        {"a class of a bad name under a name", spoiled([](auto& b) { b.classRef("a;b"); }), "Small",
         CvJavaError::ClassFormatError},
        {"a tag that does not exist", spoiled([](auto& b) {
             b.raw({14, 0, 0});
         }),
         nullptr, CvJavaError::ClassFormatError},
        {"a method twice", spoiled([](auto& b) {
             // Both have the same name and descriptor, which is what makes them duplicates. Being
             // native, they need no code that could be refused first.
             b.method(kNative, "n", "()V");
             b.method(kNative, "n", "()V");
         }),
         nullptr, CvJavaError::ClassFormatError},
        {"a private static initialiser", spoiled([](auto& b) {
             // Private is refused here, although the parser itself marks an accepted initialiser
             // private; a public one passes in the test above.
             b.method(kPrivate, "<clinit>", "()V").attributes.push_back(b.code(0, 0, kReturnOnly));
         }),
         nullptr, CvJavaError::VerifyError},
        {"an abstract static initialiser",
         spoiled([](auto& b) { b.method(kAbstract, "<clinit>", "()V"); }), nullptr,
         CvJavaError::VerifyError},
        {"empty code", spoiled([](auto& b) {
             b.method(kStatic, "m", "()V").attributes.push_back(b.code(0, 0, {}));
         }),
         nullptr, CvJavaError::VerifyError},
        {"a text that is not modified UTF-8",
         spoiled([](auto& b) { b.attributes.push_back(b.attribute("Note\xE3\x81", {})); }), nullptr,
         CvJavaError::VerifyError},
        {"an instance field's value of three bytes", spoiled([](auto& b) {
             // The attribute must be two bytes long. Its length is checked even on an instance
             // field, where the value would have no effect.
             b.field(0, "c", "I").attributes.push_back(b.attribute("ConstantValue", {0, 1, 2}));
         }),
         nullptr, CvJavaError::VerifyError},
    };
    for (const Hostile& c : cases) {
        // Taken anew for each row, so memory left behind is charged to the file that caused it.
        const size_t before = cvArenaBytesInUse();
        EXPECT_EQ(ErrorOf(c.bytes(), c.expectedName), c.error) << c.what;
        EXPECT_EQ(cvArenaBytesInUse(), before) << c.what;
    }
}

TEST_F(ClassParser, FindsNoClassInAFileCutAtAnyByte) {
    const ByteVector whole = SmallClass().build();
    // Runs from the empty file to the one lacking just its last byte. Running out of bytes must
    // give this one error wherever it happens, never a format or verify error.
    for (size_t length = 0; length < whole.size(); ++length) {
        const ByteVector cut(whole.begin(), whole.begin() + length);
        EXPECT_EQ(ErrorOf(cut), CvJavaError::NoClassDefFoundError) << length;
    }
}

TEST_F(ClassParser, LeavesAClassThatExtendsItselfToDefinition) {
    ClassFileBuilder b("Ouroboros", "Ouroboros");
    CvJavaError error;
    CvClass* record = Parse(b.build(), error);
    ASSERT_TRUE(record);
    // Both indices name the same pool entry, so the parser could notice the loop. It accepts the
    // file all the same, and whoever defines classes has to refuse it.
    EXPECT_EQ(record->superclassIndex, record->thisClassIndex);
    cvFreeClassData(record, false);
}

TEST_F(ClassParser, ComparesPoolTextsAsStrcmpDoes) {
    CvJavaError error;
    CvClass* record = Parse(SmallClass().build(), error);
    ASSERT_TRUE(record);
    EXPECT_EQ(cvCpUtf8Equals(*record, record->nameIndex, "Small"), 0);
    EXPECT_LT(cvCpUtf8Equals(*record, record->nameIndex, "Smallest"), 0);
    EXPECT_GT(cvCpUtf8Equals(*record, record->nameIndex, "Sm"), 0);
    // This index is a class entry, not a text. It must compare as unequal even though the class it
    // stands for is called Small.
    EXPECT_NE(cvCpUtf8Equals(*record, record->thisClassIndex, "Small"), 0);
    cvFreeClassData(record, false);
}

TEST_F(ClassParser, ReadsBigEndianValuesAndNeverPastTheEnd) {
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE};
    CvClassReader reader = cvBufferReader(bytes, sizeof bytes);
    uint8_t byte;
    uint16_t half;
    uint32_t word;
    ASSERT_EQ(reader.ops->readByte(reader, byte), CvJavaError::Done);
    EXPECT_EQ(byte, 0x12);
    ASSERT_EQ(reader.ops->readU16(reader, half), CvJavaError::Done);
    EXPECT_EQ(half, 0x3456);
    EXPECT_EQ(reader.ops->remaining(reader), 4u);
    // A read that does not fit fails and moves nothing.
    EXPECT_EQ(reader.ops->readBytes(reader, nullptr, 0xFFFFFFFF), CvJavaError::ClassFormatError);
    EXPECT_EQ(reader.ops->readBytes(reader, nullptr, 5), CvJavaError::ClassFormatError);
    // Gets exactly the four bytes that were left, which shows that the refused reads did not move
    // the position.
    ASSERT_EQ(reader.ops->readU32(reader, word), CvJavaError::Done);
    EXPECT_EQ(word, 0x789ABCDEu);
    EXPECT_EQ(reader.ops->readU16(reader, half), CvJavaError::ClassFormatError);
    EXPECT_EQ(reader.ops->remaining(reader), 0u);
    // The base covers the whole buffer of seven bytes, however far reading has come.
    EXPECT_EQ(reader.ops->base(reader).size(), sizeof bytes);
}

TEST_F(ClassParser, EntersSymbolsOfValidTextOnly) {
    // Four bytes of valid text, the last two forming one character, followed by the first two
    // bytes of a three-byte character that never ends.
    const uint8_t bytes[] = {'h', 'i', 0xC3, 0xA9, 0xE3, 0x81};
    CvClassReader reader = cvBufferReader(bytes, sizeof bytes);
    CvSymbolId symbol = kNoSymbol;
    ASSERT_EQ(reader.ops->readSymbol(reader, 4, symbol), CvJavaError::Done);
    EXPECT_STREQ(cvSymbolText(symbol), "hi\xC3\xA9");
    cvReleaseSymbol(symbol, 1);
    // The two bytes are there but do not form a whole character, so this is a verify error. Asking
    // for three when two are left is a format error, and neither attempt consumes anything.
    EXPECT_EQ(reader.ops->readSymbol(reader, 2, symbol), CvJavaError::VerifyError);
    EXPECT_EQ(reader.ops->readSymbol(reader, 3, symbol), CvJavaError::ClassFormatError);
    EXPECT_EQ(reader.ops->remaining(reader), 2u);
}

TEST(ClassArguments, CountsWordsByDescriptorLetter) {
    // Only the first letter of a type counts: L and [ stand for a reference of one word, whatever
    // follows them.
    for (char letter : std::string("BCFILSZ["))
        EXPECT_EQ(cvArgWordsOfType(letter), 1u) << letter;
    EXPECT_EQ(cvArgWordsOfType('D'), 2u);
    EXPECT_EQ(cvArgWordsOfType('J'), 2u);
    // Void and the closing bracket take no words, so a letter that is no argument type adds
    // nothing to a sum.
    EXPECT_EQ(cvArgWordsOfType('V'), 0u);
    EXPECT_EQ(cvArgWordsOfType(')'), 0u);
}

}  // namespace
}  // namespace classfile_test
