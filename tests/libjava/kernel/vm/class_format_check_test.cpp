/*
 * Builds class files in memory, usually spoils one thing in them, and holds cvCheckClassFormat to
 * the exact result and message. SmallClass supplies a well-formed builder, a case changes it,
 * build turns it into bytes, and Check runs the checker and copies its message out. Tables of
 * faults go through ExpectFormatErrors, which starts each case from a new builder so that one case
 * cannot affect the next. Because messages are compared as whole texts, a change of wording, or of
 * which fault is found first, shows up here. Classes compiled beforehand and the table of
 * identifier characters are tested as well.
 */
#include "libjava/kernel/vm/classfile/class_format_check.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "libjava/kernel/vm/classfile/identifier_classes.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "tests/libjava/kernel/vm/class_file_builder.h"
#include "tests/libjava/kernel/vm/compiled_classes.h"

namespace classfile_test {
namespace {

// Owns a copy of the message, since the buffer the checker writes to is local to Check.
struct Outcome {
    CvFormatResult result;
    std::string message;
};

// A null expectedName leaves the class's name unchecked and the messages without a name in front.
// The message buffer starts uninitialised and is read as a C string, so the checker has to
// terminate it whatever the result, with an empty text on Ok.
Outcome Check(const ByteVector& bytes, const char* expectedName = nullptr) {
    std::array<char, kFormatMessageBytes> message;
    // Exactly the file's bytes, so that a read past their end shows under the sanitizer.
    std::vector<uint8_t> exact(bytes);
    const CvFormatResult result = cvCheckClassFormat(expectedName, exact, message);
    return {result, message.data()};
}

TEST(ClassFormatCheck, PassesAWellFormedClassWithOrWithoutItsName) {
    const ByteVector bytes = SmallClass().build();
    EXPECT_EQ(Check(bytes).result, CvFormatResult::Ok) << Check(bytes).message;
    EXPECT_EQ(Check(bytes, "Small").result, CvFormatResult::Ok);
}

TEST(ClassFormatCheck, PassesWhatEcjCompiles) {
    const std::vector<CompiledClass> classes = CompiledClasses();
    // Without a lower bound, an empty list would let the loop below pass without checking
    // anything.
    ASSERT_GE(classes.size(), 10u);
    for (const CompiledClass& compiled : classes) {
        const Outcome outcome = Check(ReadClassFile(compiled.path), compiled.name.c_str());
        EXPECT_EQ(outcome.result, CvFormatResult::Ok) << compiled.path << ": " << outcome.message;
    }
}

// Even the small class makes the checker allocate, so an allocator that gives nothing must end in
// OutOfMemory and not in a verdict on the file. The allocator is a global, so it is put back
// before the expectations and later tests find it unchanged.
TEST(ClassFormatCheck, AnswersOutOfMemoryWithoutAMessage) {
    const CvPlatformAllocator saved = cvPlatformAllocator;
    cvPlatformAllocator.allocate = [](size_t) -> void* { return nullptr; };
    const Outcome outcome = Check(SmallClass().build());
    cvPlatformAllocator = saved;
    EXPECT_EQ(outcome.result, CvFormatResult::OutOfMemory);
    EXPECT_EQ(outcome.message, "");
}

// Major version 45 is tried with minors 0 and 3, but 46 is good with minor 0 alone, so 46.1 is
// refused just as 47.0 is. The last check shows the form a message takes when a name was expected:
// the name first, then the text in parentheses.
TEST(ClassFormatCheck, ReadsVersions45To46Point0Only) {
    const struct {
        uint16_t major, minor;
        CvFormatResult result;
        const char* message;
    } cases[] = {
        {45, 0, CvFormatResult::Ok, ""},
        {45, 3, CvFormatResult::Ok, ""},
        {46, 0, CvFormatResult::Ok, ""},
        {46, 1, CvFormatResult::UnsupportedVersion, "Unsupported major.minor version 46.1"},
        {47, 0, CvFormatResult::UnsupportedVersion, "Unsupported major.minor version 47.0"},
        {44, 9, CvFormatResult::UnsupportedVersion, "Unsupported major.minor version 44.9"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Check(SmallClass("Small", c.major, c.minor).build());
        EXPECT_EQ(outcome.result, c.result) << c.major << "." << c.minor;
        EXPECT_EQ(outcome.message, c.message) << c.major << "." << c.minor;
    }
    EXPECT_EQ(Check(SmallClass("a/B", 47, 0).build(), "a/B").message,
              "a/B (Unsupported major.minor version 47.0)");
}

// The expected name comes first and the name found in the file second; swapping them would blame
// the wrong class.
TEST(ClassFormatCheck, AnswersWrongNameWithBothNames) {
    const Outcome outcome = Check(SmallClass("a/D").build(), "a/B");
    EXPECT_EQ(outcome.result, CvFormatResult::WrongName);
    EXPECT_EQ(outcome.message, "a/B (wrong name: a/D)");
}

// Cuts the file at each length from 0 to one byte short of the whole, so that a cut falls inside
// each structure in turn. The answer must be the truncation message wherever the cut falls, not
// some other fault drawn from bytes that are missing. A single byte too many is a fault of its
// own.
TEST(ClassFormatCheck, FindsEveryCutShortFileTruncated) {
    const ByteVector whole = SmallClass().build();
    for (size_t length = 0; length < whole.size(); ++length) {
        const ByteVector cut(whole.begin(), whole.begin() + length);
        const Outcome outcome = Check(cut);
        EXPECT_EQ(outcome.result, CvFormatResult::FormatError) << length;
        EXPECT_EQ(outcome.message, "Truncated class file") << length;
        EXPECT_EQ(Check(cut, "Small").message, "Small (Truncated class file)") << length;
    }
    ByteVector longer = whole;
    longer.push_back(0);
    EXPECT_EQ(Check(longer).message, "Extra bytes at the end of the class file");
}

/// One way of spoiling a file, and what the checker must say of it.
struct Hostile {
    const char* what;
    std::function<void(ClassFileBuilder&)> spoil;
    // Empty when the file must still pass; ExpectFormatErrors then expects Ok in place of
    // FormatError.
    const char* message;
};

// No name is passed to Check, so the messages in the tables stand without a class name in front.
// Only FormatError and Ok can be expected here; a wrong name or an unsupported version needs a
// test of its own.
void ExpectFormatErrors(const std::vector<Hostile>& cases) {
    for (const Hostile& c : cases) {
        ClassFileBuilder b = SmallClass();
        c.spoil(b);
        const Outcome outcome = Check(b.build());
        EXPECT_EQ(outcome.result, c.message[0] ? CvFormatResult::FormatError : CvFormatResult::Ok)
            << c.what;
        EXPECT_EQ(outcome.message, c.message) << c.what;
    }
}

/// Gives the class a method "m()V" whose code, a bare return, carries `attribute`.
void AddCodeCarrying(ClassFileBuilder& b, const Attribute& attribute) {
    // One local is enough, since the method is not static and takes no arguments: the receiver
    // fills register 0. The code is one byte long, so 0 is its only valid pc, which the line and
    // variable table cases rely on.
    b.method(0, "m", "()V").attributes.push_back(b.code(0, 1, kReturnOnly, {}, {attribute}));
}

/// A LocalVariableTable of one variable in register 0, live from pc 0 for `length` bytes.
Attribute OneVariable(ClassFileBuilder& b, uint16_t name, uint16_t type, uint16_t length) {
    ByteVector body;
    // In order: one entry, start pc 0, the length, the name index, the descriptor index and
    // register 0. With one byte of code a length of 1 just fits and 2 reaches past the end.
    Emit{body}.u16(1).u16(0).u16(length).u16(name).u16(type).u16(0);
    return b.attribute("LocalVariableTable", body);
}

/// An InnerClasses attribute of one unnamed entry.
Attribute OneInnerClass(ClassFileBuilder& b, uint16_t inner, uint16_t outer, uint16_t flags) {
    ByteVector body;
    // In order: one entry, the inner class, the outer class, a name index of 0 for no name, and
    // the flags. The outer index may be 0 as well, for a class without an outer class.
    Emit{body}.u16(1).u16(inner).u16(outer).u16(0).u16(flags);
    return b.attribute("InnerClasses", body);
}

// Each case adds an entry that nothing else in the class uses, or changes the pool's count, so the
// pool has to be judged as a whole and not only where the class refers to it. The text with a zero
// byte is built with its length of 3, because a plain C string would end after the "a".
TEST(ClassFormatCheck, RefusesConstantPoolsThatLie) {
    ExpectFormatErrors({
        {"an empty pool", [](auto& b) { b.poolCount = 0; }, "Illegal constant pool size"},
        {"tag 2 in the file",
         [](auto& b) {
             b.raw({2, 0, 0});
         },
         "Illegal constant pool type"},
        {"tag 13",
         [](auto& b) {
             b.raw({13, 0, 0});
         },
         "Illegal constant pool type"},
        {"a zero byte in a text", [](auto& b) { b.utf8(std::string("a\0b", 3)); },
         "Illegal UTF8 string in constant pool"},
        {"a long in the last slot",
         [](auto& b) {
             b.longValue(5);
             // A long takes two slots, and the count is one more than the last index. If the long
             // sits at 20, the next free index is 22; a count of 21 makes 20 the last slot and
             // leaves the long's second half outside the pool.
             b.poolCount = static_cast<uint16_t>(b.nextIndex() - 1);
         },
         "Invalid constant pool entry"},
        {"a name and type of integers",
         [](auto& b) { b.pair(kTagNameAndType, b.integer(1), b.integer(2)); },
         "Bad index in constant pool."},
        {"a class of a bad name", [](auto& b) { b.classRef("a//b"); },
         "Illegal Class name \"a//b\""},
        {"a field reference of a method descriptor",
         [](auto& b) { b.fieldRef("Small", "f", "()V"); },
         "Field \"f\" has illegal signature \"()V\""},
        {"a method reference of a field name",
         [](auto& b) { b.methodRef("Small", "<init>", "()I"); },
         "Method \"<init>\" has illegal signature \"()I\""},
    });
}

// Covers the message that names the slot, unlike the plain "Bad index in constant pool." above.
// Each lambda returns the index of the entry holding the bad reference, not of the entry it refers
// to.
TEST(ClassFormatCheck, NumbersTheSlotOfABadEntry) {
    const struct {
        const char* what;
        std::function<uint16_t(ClassFileBuilder&)> spoil;
    } cases[] = {
        {"a string past the pool", [](auto& b) { return b.indexed(kTagString, 999); }},
        {"a class naming an integer", [](auto& b) { return b.indexed(kTagClass, b.integer(1)); }},
        {"a field reference to a string",
         [](auto& b) { return b.pair(kTagFieldref, b.string("s"), b.nameAndType("f", "I")); }},
        {"a method reference to a class",
         [](auto& b) { return b.pair(kTagMethodref, b.classRef("C"), b.classRef("D")); }},
        {"a name and type past the pool", [](auto& b) { return b.pair(kTagNameAndType, 1, 999); }},
    };
    for (const auto& c : cases) {
        ClassFileBuilder b = SmallClass();
        // The spoiling entry is added after the entries passed to it as arguments, so its index is
        // right even though C++ leaves the order of evaluating those arguments open.
        const uint16_t at = c.spoil(b);
        EXPECT_EQ(Check(b.build()).message, "Bad index in constant pool #" + std::to_string(at))
            << c.what;
    }
}

// A final interface is written as 0x210 but reported as 0x610: the checker adds the abstract bit,
// 0x400, to an interface before it judges the flags, so the message shows the adjusted value. The
// bits in 0xE000 are dropped and do no harm. An array name such as "[I" is a good class entry in
// the pool, so it has to be refused separately as this class, as a superclass and as an interface.
TEST(ClassFormatCheck, RefusesBadHeaders) {
    ExpectFormatErrors({
        {"an interface that is final", [](auto& b) { b.access = kInterface | kFinal; },
         "Illegal class modifiers: 0x610"},
        {"a class both final and abstract", [](auto& b) { b.access = kFinal | kAbstract; },
         "Illegal class modifiers: 0x410"},
        {"the VM's own bits", [](auto& b) { b.access = 0xE000 | kPublic; }, ""},
        {"this class not a class entry", [](auto& b) { b.thisClass = b.utf8("Small"); },
         "Illegal constant pool index"},
        {"this class an array", [](auto& b) { b.thisClass = b.classRef("[I"); }, "Bad name"},
        {"no superclass", [](auto& b) { b.superClass = 0; }, "Bad superclass index"},
        {"a superclass of an integer", [](auto& b) { b.superClass = b.integer(3); },
         "Superclass name has bad constant type"},
        {"a superclass past the pool", [](auto& b) { b.superClass = 999; },
         "Superclass name has bad constant pool index"},
        {"an array superclass", [](auto& b) { b.superClass = b.classRef("[LSmall;"); },
         "Bad superclass name"},
        {"an array interface", [](auto& b) { b.interfaces = {b.classRef("[I")}; },
         "Bad interface name"},
        {"an interface of a string", [](auto& b) { b.interfaces = {b.string("I")}; },
         "Interface name has bad constant type"},
        {"an interface twice",
         [](auto& b) {
             // Gives "I" a second class entry under another index, its name index written high
             // byte first. The repeat is then visible only to a check that compares the names
             // behind the entries and not the entries' indexes.
             const uint16_t name = b.utf8("I");
             b.interfaces = {b.classRef("I"), b.classRef("J"),
                             b.raw({kTagClass, uint8_t(name >> 8), uint8_t(name)})};
         },
         "Repeative interface name"},
    });
}

// The builder is given no superclass, which is refused as "Bad superclass index" for a class of
// another name.
TEST(ClassFormatCheck, LetsOnlyObjectGoWithoutASuperclass) {
    ClassFileBuilder b("java/lang/Object", std::nullopt);
    EXPECT_EQ(Check(b.build()).result, CvFormatResult::Ok);
}

// The messages give the flags in hexadecimal after unknown bits are dropped: public and private
// make 0x3, final and volatile 0x50, public, protected and abstract 0x405. A field with the high
// bits 0xFF00 set passes because only its private bit is looked at.
TEST(ClassFormatCheck, AppliesTheModifierRules) {
    ExpectFormatErrors({
        {"a public private field", [](auto& b) { b.field(kPublic | kPrivate, "f", "I"); },
         "Illegal field modifiers: 0x3"},
        {"a final volatile field", [](auto& b) { b.field(kFinal | kVolatile, "f", "I"); },
         "Illegal field modifiers: 0x50"},
        {"a field with the VM's bits", [](auto& b) { b.field(0xFF00 | kPrivate, "f", "I"); }, ""},
        {"a public protected method",
         [](auto& b) { b.method(kPublic | kProtected | kAbstract, "m", "()V"); },
         "Illegal method modifiers: 0x405"},
        {"an abstract final method", [](auto& b) { b.method(kAbstract | kFinal, "m", "()V"); },
         "Illegal method modifiers: 0x410"},
        {"an abstract static method", [](auto& b) { b.method(kAbstract | kStatic, "m", "()V"); },
         "Illegal method modifiers: 0x408"},
        {"a static constructor",
         [](auto& b) {
             b.method(kStatic, "<init>", "(I)V").attributes.push_back(b.code(1, 2, kReturnOnly));
         },
         "Illegal method modifiers: 0x8"},
        {"a static initialiser of any flags",
         [](auto& b) {
             // The flags of a static initialiser are ignored, even public with private. It also
             // counts as static without the static bit: the code declares 0 locals, which would be
             // too few if a receiver were counted.
             b.method(kPublic | kPrivate | kFinal, "<clinit>", "()V")
                 .attributes.push_back(b.code(0, 0, kReturnOnly));
         },
         ""},
        {"a static initialiser of another descriptor",
         [](auto& b) {
             b.method(kStatic, "<clinit>", "(I)I").attributes.push_back(b.code(1, 1, kReturnOnly));
         },
         "Method \"<clinit>\" has illegal signature \"(I)I\""},
    });
}

// An interface's field has to be public, static and final together, and its method public and
// abstract. Leaving one flag out is as much a fault as adding one: a field without final is
// reported as 0x9, a method with private added as 0x403.
TEST(ClassFormatCheck, HoldsInterfaceMembersToTheirOnlyForms) {
    const struct {
        bool isField;
        uint16_t flags;
        const char* message;
    } cases[] = {
        {true, kPublic | kStatic | kFinal, ""},
        {true, kPublic | kStatic, "Illegal field modifiers: 0x9"},
        {false, kPublic | kAbstract, ""},
        {false, kPublic, "Illegal method modifiers: 0x1"},
        {false, kPrivate | kPublic | kAbstract, "Illegal method modifiers: 0x403"},
    };
    for (const auto& c : cases) {
        ClassFileBuilder b("I");
        b.access = kPublic | kInterface | kAbstract;
        if (c.isField)
            b.field(c.flags, "f", "I").attributes.push_back(b.constantValue(b.integer(1)));
        else
            b.method(c.flags, "m", "()V");
        const Outcome outcome = Check(b.build());
        EXPECT_EQ(outcome.message, c.message) << c.flags;
    }
}

TEST(ClassFormatCheck, JudgesNamesAndDescriptors) {
    struct NameCase {
        const char* name;
        const char* descriptor;
        const char* message;
    };
    // Some literals are split after "\x81" because a hex escape takes in as many hex digits as
    // follow, and the "a" would become part of it. The same combining mark is good after a letter
    // and bad in front of one. A lone "\xC3" gets through the pool check and is refused only once
    // it is used as a name. Void is no type for a field, not even as an array's element.
    const NameCase fields[] = {
        {"ok", "[[Ljava/lang/String;", ""},
        {"_$a9", "J", ""},
        {"\xC3\x84pfel", "I", ""},              // Ä starts a name
        {"a\xCC\x81", "I", ""},                 // a combining mark continues one
        {"\xE3\x81\x82\xE3\x81\x84", "I", ""},  // Hiragana
        {"\xCC\x81"
         "a",
         "I",
         "Illegal Field name \"\xCC\x81"
         "a\""},
        {"9a", "I", "Illegal Field name \"9a\""},
        {"a-b", "I", "Illegal Field name \"a-b\""},
        {"a/b", "I", "Illegal Field name \"a/b\""},
        {"\xC3", "I", "Illegal Field name \"\xC3\""},  // a cut sequence
        {"<init>", "I", "Illegal Field name \"<init>\""},
        {"f", "V", "Field \"f\" has illegal signature \"V\""},
        {"f", "[V", "Field \"f\" has illegal signature \"[V\""},
        {"f", "L;", "Field \"f\" has illegal signature \"L;\""},
        {"f", "Ljava//lang;", "Field \"f\" has illegal signature \"Ljava//lang;\""},
        {"f", "II", "Field \"f\" has illegal signature \"II\""},
        {"f", "Lа;", ""},  // a Cyrillic class name
    };
    for (const auto& c : fields) {
        ClassFileBuilder b = SmallClass();
        b.field(kPrivate, c.name, c.descriptor);
        EXPECT_EQ(Check(b.build()).message, c.message) << c.name << " " << c.descriptor;
    }
    // Abstract, so that no code is needed; constructors cannot be.
    const NameCase methods[] = {
        {"m", "(IJ[D)Ljava/lang/Object;", ""},
        {"m", "(V)V", "Method \"m\" has illegal signature \"(V)V\""},
        {"m", "()", "Method \"m\" has illegal signature \"()\""},
        {"m", "(I", "Method \"m\" has illegal signature \"(I\""},
        {"m", "()VV", "Method \"m\" has illegal signature \"()VV\""},
        {"<init>", "()I", "Method \"<init>\" has illegal signature \"()I\""},
        {"<main>", "()V", "Illegal Method name \"<main>\""},
    };
    for (const auto& c : methods) {
        ClassFileBuilder b = SmallClass();
        // The string_view makes this a comparison of text; two char pointers would be compared by
        // address. The constructor has no code either, so the case also shows that a bad
        // descriptor is reported before the missing code.
        b.method(c.name == std::string_view("<init>") ? kPublic : kPublic | kAbstract, c.name,
                 c.descriptor);
        EXPECT_EQ(Check(b.build()).message, c.message) << c.name << " " << c.descriptor;
    }
}

// The dashes make the name illegal and its 201 characters make it long. The message quotes only
// the first 99, the "a" and 98 dashes, and still closes the quotation mark.
TEST(ClassFormatCheck, CutsLongNamesInMessages) {
    ClassFileBuilder b = SmallClass();
    const std::string name = "a" + std::string(200, '-');
    b.field(kPrivate, name, "I");
    EXPECT_EQ(Check(b.build()).message, "Illegal Field name \"" + name.substr(0, 99) + "\"");
}

// The limit is 255 words. 255 ints fit a static method, but the receiver of an instance method
// makes 256. A long counts as two, so 127 longs and an int give 255 and pass, while 128 longs give
// 256 and fail. The methods are native so that they need no code.
TEST(ClassFormatCheck, CountsArgumentWordsWithTheReceiver) {
    const std::string ints(255, 'I');
    const struct {
        uint16_t flags;
        std::string descriptor;
        const char* message;
    } cases[] = {
        {kStatic | kNative, "(" + ints + ")V", ""},
        {kNative, "(" + ints + ")V", "Too many arguments in signature"},
        {kStatic | kNative, "(" + std::string(127, 'J') + "I)V", ""},
        {kStatic | kNative, "(" + std::string(128, 'J') + ")V", "Too many arguments in signature"},
    };
    for (const auto& c : cases) {
        ClassFileBuilder b = SmallClass();
        b.method(c.flags, "n", c.descriptor);
        EXPECT_EQ(Check(b.build()).message, c.message) << c.descriptor;
    }
}

TEST(ClassFormatCheck, FindsDuplicateMembersAmongMany) {
    // The same name with another descriptor is an overload, not a duplicate.
    ClassFileBuilder pass = SmallClass();
    pass.method(kPublic | kStatic, "f", "()V").attributes.push_back(pass.code(0, 0, kReturnOnly));
    pass.method(kPublic | kStatic, "f", "(I)V").attributes.push_back(pass.code(0, 1, kReturnOnly));
    EXPECT_EQ(Check(pass.build()).message, "");

    // More than the stack holds, so that the pairs are sorted in a block of their own.
    for (const bool many : {false, true}) {
        ClassFileBuilder b = SmallClass();
        const int count = many ? 700 : 3;
        for (int i = 0; i < count; ++i) {
            b.field(kPrivate, "f" + std::to_string(i), "I");
            b.method(kPrivate | kNative, "m" + std::to_string(i), "()V");
        }
        EXPECT_EQ(Check(b.build()).message, "") << count;
        // Copies of the good class keep the two faults apart: one gains a second field, the other
        // a second method. The added members are public where the first ones are private, so a
        // duplicate is a matter of name and descriptor whatever the flags.
        ClassFileBuilder fields = b;
        fields.field(kPublic, "f1", "I");
        EXPECT_EQ(Check(fields.build()).message, "Repeative field name/signature") << count;
        fields.fields.back().descriptor = fields.utf8("J");
        EXPECT_EQ(Check(fields.build()).message, "") << count;
        ClassFileBuilder methods = b;
        methods.method(kPublic | kNative, "m0", "()V");
        EXPECT_EQ(Check(methods.build()).message, "Repeative method name/signature") << count;
    }
}

// A static field takes its value from an entry of its own kind, and final is not required. A
// boolean is filled from an integer entry, there being no smaller kind. A string suits a field
// declared as String but not one declared as Object, although a String is an Object, and an array
// can have no constant at all.
TEST(ClassFormatCheck, MatchesConstantValuesToTheirFields) {
    ExpectFormatErrors({
        {"an int from a string",
         [](auto& b) {
             b.field(kStatic | kFinal, "c", "I")
                 .attributes.push_back(b.constantValue(b.string("x")));
         },
         "Bad index into constant pool"},
        {"a long from an int",
         [](auto& b) {
             b.field(kStatic, "c", "J").attributes.push_back(b.constantValue(b.integer(1)));
         },
         "Bad index into constant pool"},
        {"a string from a string",
         [](auto& b) {
             b.field(kStatic, "c", "Ljava/lang/String;")
                 .attributes.push_back(b.constantValue(b.string("x")));
         },
         ""},
        {"each kind from its own",
         [](auto& b) {
             b.field(kStatic, "z", "Z").attributes.push_back(b.constantValue(b.integer(1)));
             b.field(kStatic, "j", "J").attributes.push_back(b.constantValue(b.longValue(1)));
             b.field(kStatic, "f", "F").attributes.push_back(b.constantValue(b.floatValue(1)));
             b.field(kStatic, "d", "D").attributes.push_back(b.constantValue(b.doubleValue(1)));
         },
         ""},
        {"an object from a string",
         [](auto& b) {
             b.field(kStatic, "c", "Ljava/lang/Object;")
                 .attributes.push_back(b.constantValue(b.string("x")));
         },
         "Bad string initial value"},
        {"an array",
         [](auto& b) {
             b.field(kStatic, "c", "[I").attributes.push_back(b.constantValue(b.integer(1)));
         },
         "Unable to set initial value"},
        {"index 0",
         [](auto& b) { b.field(kStatic, "c", "I").attributes.push_back(b.constantValue(0)); },
         "Bad initial value"},
        {"two values",
         [](auto& b) {
             auto& f = b.field(kStatic, "c", "I");
             f.attributes.push_back(b.constantValue(b.integer(1)));
             f.attributes.push_back(b.constantValue(b.integer(2)));
         },
         "Multiple ConstantValue attributes"},
        {"a value of three bytes",
         [](auto& b) {
             b.field(kStatic, "c", "I")
                 .attributes.push_back(b.attribute("ConstantValue", {0, 1, 2}));
         },
         "Wrong size for VALUE attribute"},
        {"an instance field's value is not looked at",
         [](auto& b) {
             // The same wrong size that is refused for a static field passes here, because the
             // attribute is skipped without a look at its length.
             b.field(0, "c", "I").attributes.push_back(b.attribute("ConstantValue", {9, 9, 9}));
         },
         ""},
    });
}

// In the first case the arguments need 4 locals, one for the receiver, two for the long and one
// for the int, but the code declares 3. Several others keep the body whole and change only the
// length written in front of it, so the checker has to compare the announced length with what it
// actually read.
TEST(ClassFormatCheck, ChecksTheShapeOfCode) {
    ExpectFormatErrors({
        {"locals too few for the arguments",
         [](auto& b) { b.method(0, "m", "(JI)V").attributes.push_back(b.code(0, 3, kReturnOnly)); },
         "Arguments can't fit into locals"},
        {"code in a native method",
         [](auto& b) {
             b.method(kNative, "m", "()V").attributes.push_back(b.code(0, 1, kReturnOnly));
         },
         "Code attribute in native or abstract methods"},
        {"two Code attributes",
         [](auto& b) {
             auto& m = b.method(0, "m", "()V");
             m.attributes.push_back(b.code(0, 1, kReturnOnly));
             m.attributes.push_back(b.code(0, 1, kReturnOnly));
         },
         "Multiple Code attributes"},
        {"a Code attribute that says it is shorter",
         [](auto& b) {
             Attribute code = b.code(0, 1, kReturnOnly);
             code.length = static_cast<uint32_t>(code.body.size() - 1);
             b.method(0, "m", "()V").attributes.push_back(code);
         },
         "Code segment has wrong length"},
        {"a line beyond the code",
         [](auto& b) {
             AddCodeCarrying(b, b.attribute("LineNumberTable", {0, 1, 0, 1, 0, 7}));
         },
         "Invalid pc in line number table"},
        {"a line table that says it is longer",
         [](auto& b) {
             Attribute lines = b.attribute("LineNumberTable", {0, 1, 0, 0, 0, 7});
             lines.length = 8;
             AddCodeCarrying(b, lines);
         },
         "Line number table has wrong length"},
        {"a variable beyond the code",
         [](auto& b) { AddCodeCarrying(b, OneVariable(b, b.utf8("x"), b.utf8("I"), 2)); },
         "Invalid start_pc/length in local var table"},
        {"a variable named by an integer",
         [](auto& b) { AddCodeCarrying(b, OneVariable(b, b.integer(4), b.utf8("I"), 1)); },
         "Local variable name has bad constant type"},
        {"a variable of a bad name",
         [](auto& b) { AddCodeCarrying(b, OneVariable(b, b.utf8("x y"), b.utf8("I"), 1)); },
         "Illegal Variable name \"x y\""},
        {"exceptions of a string",
         [](auto& b) {
             b.method(kNative, "m", "()V").attributes.push_back(b.exceptions({b.string("E")}));
         },
         "Exception name has bad constant type"},
        {"an exceptions attribute that says it is longer",
         [](auto& b) {
             Attribute e = b.exceptions({b.classRef("E")});
             // The count and one index take 4 bytes, so 6 is too long.
             e.length = 6;
             b.method(kNative, "m", "()V").attributes.push_back(e);
         },
         "Exceptions attribute has wrong length"},
    });
}

// Before version 45.3 the stack size, locals and code length in a Code attribute take fewer bytes.
// The checker has to choose the layout by the file's version; reading this file with the wide one
// would put the fields after them in the wrong places.
TEST(ClassFormatCheck, ReadsNarrowCodeSizesBeforeVersion45Point3) {
    ClassFileBuilder b = SmallClass("Small", 45, 0);
    b.method(0, "m", "()V").attributes.push_back(b.code(1, 1, kReturnOnly));
    EXPECT_EQ(Check(b.build()).message, "");
}

// SmallClass already has a SourceFile attribute, so adding one makes two.
TEST(ClassFormatCheck, ChecksClassAttributes) {
    ExpectFormatErrors({
        {"two source files",
         [](auto& b) { b.attributes.push_back(b.indexAttribute("SourceFile", b.utf8("B.java"))); },
         "Multiple SourceFile attributes"},
        {"inner classes that are their own outer class",
         [](auto& b) {
             const uint16_t c = b.classRef("Small$In");
             b.attributes.push_back(OneInnerClass(b, c, c, 0));
         },
         "Class is both outer and inner class"},
        {"an inner class of a string",
         [](auto& b) { b.attributes.push_back(OneInnerClass(b, b.string("In"), 0, 0)); },
         "inner_class_info_index has bad constant type"},
        {"an inner class that is final and abstract",
         [](auto& b) {
             // The flags add up to 0x41A but the message says 0x410: static and private are
             // allowed on an inner class and are taken out before the rules for classes are
             // applied. Final with abstract remains and is refused.
             b.attributes.push_back(OneInnerClass(b, b.classRef("Small$In"), 0,
                                                  kAbstract | kFinal | kStatic | kPrivate));
         },
         "Illegal class modifiers: 0x410"},
        {"a private static inner class",
         [](auto& b) {
             b.attributes.push_back(
                 OneInnerClass(b, b.classRef("Small$In"), 0, kStatic | kPrivate));
         },
         ""},
    });
}

// The class must match exactly, so a character that may only continue a name fails if it is also
// marked as a start. Characters are single 16-bit units, and a surrogate has no class. 0x0301 is
// the combining mark that the field name cases above try in both places.
TEST(ClassFormatCheck, ClassifiesCharactersAsJavaIdentifiersDo) {
    const struct {
        uint16_t character;
        uint8_t identifierClass;
    } cases[] = {
        {0x00C4, CvIdentifier_MayStart | CvIdentifier_MayContinue},  // Ä
        {0x20AC, CvIdentifier_MayStart | CvIdentifier_MayContinue},  // the euro sign
        {0x203F, CvIdentifier_MayStart | CvIdentifier_MayContinue},  // a connector
        {0x2160, CvIdentifier_MayStart | CvIdentifier_MayContinue},  // Roman numeral one
        {0x4E00, CvIdentifier_MayStart | CvIdentifier_MayContinue},  // inside the CJK range
        {0xAC01, CvIdentifier_MayStart | CvIdentifier_MayContinue},  // inside the Hangul range
        {0x0660, CvIdentifier_MayContinue},                          // an Arabic-Indic digit
        {0x0301, CvIdentifier_MayContinue},                          // a combining mark
        {0x200D, CvIdentifier_MayContinue},                          // a format character
        {0x0080, CvIdentifier_None},
        {0x00D7, CvIdentifier_None},  // the multiplication sign
        {0xD800, CvIdentifier_None},  // a surrogate
        {0xE000, CvIdentifier_None},  // private use
        {0x3000, CvIdentifier_None},  // the ideographic space
    };
    for (auto [character, identifierClass] : cases)
        EXPECT_EQ(cvIdentifierClassOf(character), identifierClass) << std::hex << character;
}

// With a name expected, the message begins with that name, so 300 letters overrun the 16 bytes
// before the reason is reached. What is left is 15 letters and the terminating zero, and the
// result still tells the kind of fault.
TEST(ClassFormatCheck, LeavesAMessageThatFitsItsBuffer) {
    ClassFileBuilder b = SmallClass(std::string(300, 'a'));
    b.major = 47;
    std::vector<char> small(16);
    std::vector<uint8_t> bytes = b.build();
    EXPECT_EQ(cvCheckClassFormat(std::string(300, 'a').c_str(), bytes, small),
              CvFormatResult::UnsupportedVersion);
    EXPECT_EQ(std::string(small.data()), std::string(15, 'a'));
}

}  // namespace
}  // namespace classfile_test
