// Where the layout puts fields and which virtual-table slot each method takes.

#include "libjava/kernel/vm/link/class_layout.h"

#include "tests/libjava/kernel/vm/link_fixture.h"

namespace link_test {
namespace {

// A null map becomes an empty vector, so a class that has no map compares as unequal instead of
// being read through null. The map carries no length of its own: `words` must not exceed the
// entries it holds.
std::vector<CvType> MapOf(CvRef<CvType> map, uint32_t words) {
    return map ? std::vector<CvType>(map.get(), map.get() + words) : std::vector<CvType>{};
}

// Searches just the fields the class declares itself, so an inherited field has to be asked of its
// superclass. An absent name gives UINT32_MAX, which matches no slot expected here.
uint32_t SlotOfField(const CvClass& cls, std::string_view name) {
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        if (cvPoolText(cls, cls.fields.get()[i].nameIndex) == name)
            return cls.fields.get()[i].slot;
    }
    return UINT32_MAX;
}

using T = CvType;

TEST_F(LinkTest, FieldsTakeTheirWordsAfterTheSuperclasssWithTheirTypeCodes) {
    ClassFileBuilder base = PlainClass("Base");
    // Statics are laid out in declaration order: a takes word 0, b as a long takes words 1 and 2,
    // and c lands in word 3.
    for (auto [name, descriptor] : {std::pair{"a", "I"}, {"b", "J"}, {"c", "Ljava/lang/String;"}})
        base.field(kStatic, name, descriptor);
    // Instance fields count from 0 again, apart from the statics: x is word 0, y covers 1 and 2, z
    // is word 3.
    for (auto [name, descriptor] : {std::pair{"x", "B"}, {"y", "D"}, {"z", "[I"}})
        base.field(kPrivate, name, descriptor);
    Applet(base, "Base");
    ClassFileBuilder sub = PlainClass("Sub", "Base");
    // Base's four instance words come first in Sub, so w becomes word 4. The static s starts at 0,
    // since static words are not carried over from the superclass.
    sub.field(kPublic, "w", "C");
    sub.field(kStatic, "s", "Z");
    Applet(sub, "Sub");

    CvClass* b = Load("Base");
    CvClass* s = Load("Sub");
    ASSERT_TRUE(b && s) << applet_.failure.message;
    EXPECT_EQ(b->staticWords, 4u);
    // One type code per word, not per field: the second word of a long or a double is typed Int,
    // and an array counts as a Reference.
    EXPECT_EQ(MapOf(b->staticTypes, 4), (std::vector{T::Int, T::Long, T::Int, T::Reference}));
    EXPECT_EQ(SlotOfField(*b, "c"), 3u);
    EXPECT_EQ(b->instanceWords, 4u);
    EXPECT_EQ(MapOf(b->instanceTypes, 4), (std::vector{T::Byte, T::Double, T::Int, T::Reference}));
    EXPECT_EQ(SlotOfField(*b, "z"), 3u);
    EXPECT_EQ(s->instanceWords, 5u);
    // The subclass's map repeats the superclass's codes before its own, so one map describes the
    // whole instance: 4 words from Base plus 1 for w.
    EXPECT_EQ(MapOf(s->instanceTypes, 5),
              (std::vector{T::Byte, T::Double, T::Int, T::Reference, T::Char}));
    EXPECT_EQ(SlotOfField(*s, "w"), 4u);
    EXPECT_EQ(s->staticWords, 1u);
    EXPECT_EQ(SlotOfField(*s, "s"), 0u);
    EXPECT_EQ(s->linkState, CvLinkState::LaidOut);
}

TEST_F(LinkTest, ANoArgumentConstructorTakesSlotZeroAndAnyOtherANewSlot) {
    ClassFileBuilder withArgument("WithArgument");
    // The descriptor is what matters here: with an int argument this constructor does not match
    // the no-argument one in slot 0.
    AddConstructor(withArgument, "java/lang/Object", "(I)V");
    Applet(withArgument, "WithArgument");
    Applet(PlainClass("Plain"), "Plain");

    CvClass* object = cvDirectFind(library_, "java/lang/Object");
    CvClass* plain = Load("Plain");
    CvClass* other = Load("WithArgument");
    ASSERT_TRUE(object && plain && other) << applet_.failure.message;
    EXPECT_EQ(object->vtableLength, 4u);
    // Plain's constructor replaces Object's in slot 0, so the table grows by nothing and stays at
    // 4.
    EXPECT_EQ(plain->vtableLength, 4u);
    EXPECT_EQ(SlotText(*plain, 0), "Plain.<init>");
    // The constructor with an argument is appended: 4 inherited slots plus 1 makes 5, and its slot
    // is 4. Slot 0 goes on holding Object's constructor.
    EXPECT_EQ(other->vtableLength, 5u);
    EXPECT_EQ(SlotText(*other, 0), "java/lang/Object.<init>");
    EXPECT_EQ(SlotText(*other, 4), "WithArgument.<init>");
}

TEST_F(LinkTest, ARootClassKeepsSlotZeroForItsConstructorWhereverItIsDeclared) {
    ClassFileBuilder object("java/lang/Object", std::nullopt);
    // Declared ahead of the constructor on purpose: handing out slots purely in declaration order
    // would give slot 0 to "first".
    AddMethod(object, kPublic, "first");
    AddMethod(object, kPublic, "<init>");
    Library(object, "java/lang/Object");
    CvClass* root = cvDirectFind(library_, "java/lang/Object");
    ASSERT_TRUE(root);
    EXPECT_EQ(SlotText(*root, 0), "java/lang/Object.<init>");
    EXPECT_EQ(SlotText(*root, 1), "java/lang/Object.first");
}

// A method overrides only what its class may override: package methods from their own package,
// never a static method, never a private one.
TEST_F(LinkTest, AMethodTakesTheSlotOfTheMethodItOverridesElseANewOne) {
    ClassFileBuilder base = PlainClass("p/Base");
    AddMethod(base, 0, "pack");
    AddMethod(base, kPrivate, "hidden");
    AddMethod(base, kProtected, "prot");
    AddMethod(base, kPublic | kStatic, "stat");
    Library(base, "p/Base");
    // Same names in another package of the library's loader, and in the package itself through
    // a class of another package.
    ClassFileBuilder other = PlainClass("q/Other", "p/Base");
    // Of these four, just "prot" overrides: "pack" is package-private in another package, "hidden"
    // is private and "stat" is static, so each of those three gets a new slot.
    for (const char* name : {"pack", "hidden", "prot", "stat"})
        AddMethod(other, kPublic, name);
    Library(other, "q/Other");
    ClassFileBuilder back = PlainClass("p/Back", "q/Other");
    AddMethod(back, kPublic, "pack");
    Library(back, "p/Back");

    CvClass* b = cvDirectFind(library_, "p/Base");
    CvClass* o = cvDirectFind(library_, "q/Other");
    CvClass* k = cvDirectFind(library_, "p/Back");
    ASSERT_TRUE(b && o && k) << library_.failure.message;
    // The same field means two things: a virtual-table slot for an instance method, an ordinal
    // among the statics for a static one.
    auto slot = [](const CvClass& cls, const char* name) {
        return MethodNamed(cls, name)->tableIndex;
    };
    EXPECT_EQ(b->vtableLength, 7u);   // Object's four, pack, hidden, prot
    EXPECT_EQ(slot(*b, "stat"), 0u);  // its static ordinal
    EXPECT_EQ(slot(*o, "prot"), slot(*b, "prot"));
    // New slots follow Base's seven in declaration order: pack 7, hidden 8, stat 9, which makes
    // the length 10.
    EXPECT_EQ(slot(*o, "pack"), 7u);
    EXPECT_EQ(slot(*o, "hidden"), 8u);
    EXPECT_EQ(slot(*o, "stat"), 9u);
    EXPECT_EQ(o->vtableLength, 10u);
    // Base's own "pack" keeps its slot in the subclass's table, so a call made through Base's slot
    // still reaches Base's method.
    EXPECT_EQ(SlotText(*o, slot(*b, "pack")), "p/Base.pack");
    // Back overrides the first public "pack" above it, q/Other's.
    EXPECT_EQ(slot(*k, "pack"), 7u);
    // Back lies in Base's package, yet its method fills one slot, the one from q/Other. Base's
    // entry is left as it was.
    EXPECT_EQ(SlotText(*k, slot(*b, "pack")), "p/Base.pack");
}

TEST_F(LinkTest, AStaticMethodAboveIsPassedOverForTheInstanceMethodBeyondIt) {
    ClassFileBuilder top = PlainClass("Top");
    AddMethod(top, kPublic, "run");
    Applet(top, "Top");
    ClassFileBuilder middle = PlainClass("Middle", "Top");
    // Adds no virtual slot, so Middle's table is as long as Top's. It stands between Bottom and
    // the methods above only to be skipped.
    AddMethod(middle, kPublic | kStatic, "go");
    Applet(middle, "Middle");
    ClassFileBuilder bottom = PlainClass("Bottom", "Middle");
    AddMethod(bottom, kPublic, "go");
    AddMethod(bottom, kPublic, "run");
    Applet(bottom, "Bottom");

    CvClass* t = Load("Top");
    CvClass* b = Load("Bottom");
    ASSERT_TRUE(t && b) << applet_.failure.message;
    // "go" is static ordinal 0 in Middle; slot 0 is the constructor's and stays so.
    EXPECT_EQ(MethodNamed(*b, "go")->tableIndex, t->vtableLength);
    EXPECT_EQ(SlotText(*b, 0), "Bottom.<init>");
    EXPECT_EQ(MethodNamed(*b, "run")->tableIndex, MethodNamed(*t, "run")->tableIndex);
}

TEST_F(LinkTest, OverridingFinalizeMarksTheClassAndItsSubclasses) {
    ClassFileBuilder finalizing = PlainClass("Finalizing");
    AddMethod(finalizing, kProtected, "finalize");
    Applet(finalizing, "Finalizing");
    Applet(PlainClass("Heir", "Finalizing"), "Heir");
    Applet(PlainClass("Plain"), "Plain");
    // Heir declares no finalize and has the mark by inheritance alone. Object must stay unmarked,
    // because a mark that passes down would otherwise reach every class.
    for (auto [name, finalizable] : {std::pair{"Finalizing", true},
                                     {"Heir", true},
                                     {"Plain", false},
                                     {"java/lang/Object", false}}) {
        CvClass* cls = Load(name);
        ASSERT_TRUE(cls) << name;
        EXPECT_EQ(cls->has(CvClassAccess::Finalizable), finalizable) << name;
    }
}

TEST_F(LinkTest, AnInterfaceHasNoVirtualTable) {
    ClassFileBuilder iface = PlainInterface("Shape");
    AddMethod(iface, kPublic | kAbstract, "area", "()I");
    iface.field(kPublic | kStatic | kFinal, "SIDES", "I");
    Applet(iface, "Shape");
    CvClass* shape = Load("Shape");
    ASSERT_TRUE(shape) << applet_.failure.message;
    // The abstract method takes no slot at all: the length is zero and the table reference is
    // null, so code must check one of them before reading a slot.
    EXPECT_EQ(shape->vtableLength, 0u);
    EXPECT_FALSE(shape->vtable);
    EXPECT_EQ(shape->instanceWords, 0u);
    EXPECT_FALSE(shape->instanceTypes);
    // Static storage does not depend on having instances: SIDES takes its one word as it would in
    // a class.
    EXPECT_EQ(shape->staticWords, 1u);
}

}  // namespace
}  // namespace link_test
