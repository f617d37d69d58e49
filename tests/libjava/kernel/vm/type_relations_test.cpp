/*
 * Checks when a value of one type may be used as another, and when one class may reach another
 * class, a field or a method. The fixtures first define a small class model: a few java/lang and
 * java/io types, then two packages in an applet's loader. Many tests put their cases in a table
 * whose label or values are printed on failure, so one wrong answer does not hide the rest. The
 * access checks report through a CvJavaError, where Done grants access and IllegalAccessError
 * refuses it, so no exception has to be caught.
 */
#include <gtest/gtest.h>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "tests/libjava/kernel/vm/class_fixture.h"

namespace {

using A = CvMethodAccess;
constexpr uint16_t kPublicInterface = Bits(CvClassAccess::Public) | Bits(CvClassAccess::Interface);

// Object has to be defined before String, which names it as superclass, and so do the two
// interfaces String implements. The interfaces are given no superclass here, yet they must still
// count as assignable to Object.
class TypeRelationsTest : public ClassModelTest {
protected:
    void SetUp() override {
        ClassModelTest::SetUp();
        // The order of the methods matters: the clone test fetches clone as method 1, after the
        // constructor at 0.
        object_ = Define({.name = "java/lang/Object",
                          .methods = {{"<init>", "()V", A::Public | A::Initializer},
                                      {"clone", "()Ljava/lang/Object;", Bits(A::Protected)}}});
        cloneable_ = Define({.name = "java/lang/Cloneable", .access = kPublicInterface});
        serializable_ = Define({.name = "java/io/Serializable", .access = kPublicInterface});
        comparable_ = Define({.name = "java/lang/Comparable", .access = kPublicInterface});
        string_ = Define({.name = "java/lang/String",
                          .superclass = object_,
                          .interfaces = {serializable_, comparable_}});
    }

    // Dimensions are counted on top of the element, so Array(Type(string_), 2) stands for
    // String[][]. The class is asked for with a null loader.
    CvArrayClass* Array(CvTypeWord element, uint32_t dimensions) {
        return cvGetArrayClass(nullptr, element, dimensions);
    }
    // Wraps a primitive kind in a type word, so that Array(CvType::Int, 2) gives int[][].
    CvArrayClass* Array(CvType element, uint32_t dimensions) {
        return Array(CvTypeWord::of(element), dimensions);
    }

    CvClass* object_ = nullptr;
    CvClass* cloneable_ = nullptr;
    CvClass* serializable_ = nullptr;
    CvClass* comparable_ = nullptr;
    CvClass* string_ = nullptr;
};

TEST_F(TypeRelationsTest, DecidesAssignabilityOfClassesInterfacesAndArrays) {
    CvClass* iface =
        Define({.name = "app/Sortable", .interfaces = {comparable_}, .access = kPublicInterface});
    CvTypeWord strings = Type(Array(Type(string_), 1));
    CvTypeWord objects = Type(Array(Type(object_), 1));
    CvTypeWord objects2 = Type(Array(Type(object_), 2));
    CvTypeWord ints = Type(Array(CvType::Int, 1));
    CvTypeWord ints2 = Type(Array(CvType::Int, 2));
    CvTypeWord longs = Type(Array(CvType::Long, 1));
    CvTypeWord cloneables = Type(Array(Type(cloneable_), 1));
    // Arrays compare by taking off the dimensions both sides share. int[][] to Object[] leaves
    // int[] against Object, which holds because an array is an object; int[] to Object[] leaves
    // int against Object, which fails. An array left facing a plain class fits Object, Cloneable
    // and Serializable, but not String.
    const struct {
        const char* what;
        CvTypeWord from, to;
        bool assignable;
    } cases[] = {
        {"String[] to Object[]", strings, objects, true},
        {"String[] to Object", strings, Type(object_), true},
        {"String[] to Cloneable", strings, Type(cloneable_), true},
        {"String[] to Serializable", strings, Type(serializable_), true},
        {"String[] to String", strings, Type(string_), false},
        {"String[] to Object[][]", strings, objects2, false},
        {"int[] to int[]", ints, ints, true},
        {"int[] to Object", ints, Type(object_), true},
        {"int[] to Cloneable", ints, Type(cloneable_), true},
        {"int[] to Object[]", ints, objects, false},
        {"int[] to long[]", ints, longs, false},
        {"int[][] to Object[]", ints2, objects, true},
        {"int[][] to Cloneable[]", ints2, cloneables, true},
        {"int[][] to Object", ints2, Type(object_), true},
        {"int[][] to int[]", ints2, ints, false},
        {"Object[][] to Object[]", objects2, objects, true},
        {"interface to Object", Type(iface), Type(object_), true},
        {"interface to its superinterface", Type(iface), Type(comparable_), true},
        {"interface to another interface", Type(iface), Type(cloneable_), false},
        {"interface to String", Type(iface), Type(string_), false},
        {"String to Comparable", Type(string_), Type(comparable_), true},
        {"Object to String", Type(object_), Type(string_), false},
        {"String to String[]", Type(string_), strings, false},
        {"int to int", CvTypeWord::of(CvType::Int), CvTypeWord::of(CvType::Int), true},
        {"int to long", CvTypeWord::of(CvType::Int), CvTypeWord::of(CvType::Long), false},
        {"int to Object", CvTypeWord::of(CvType::Int), Type(object_), false},
    };
    for (const auto& [what, from, to, assignable] : cases)
        EXPECT_EQ(cvIsAssignable(from, to), assignable) << what;
}

// Neither identity nor name alone can decide this. freshObject is a different class from object_
// and must be accepted, while fake has the right name and must be refused. What sets the two
// loaders apart is that fresh defines its own Object and applet does not.
TEST_F(TypeRelationsTest, TakesArraysAsTheLibrarysSupertypesInWhicheverLoaderHoldsIt) {
    // A checker that defines the library afresh into a loader of its own.
    CvClassLoader* fresh = NewLoader();
    CvClass* freshObject = Define({.name = "java/lang/Object", .loader = fresh});
    CvClass* freshCloneable =
        Define({.name = "java/lang/Cloneable", .access = kPublicInterface, .loader = fresh});
    // An applet's loader holding an interface of that name, below the library's Object.
    CvClassLoader* applet = NewLoader();
    CvClass* fake =
        Define({.name = "java/lang/Cloneable", .access = kPublicInterface, .loader = applet});
    CvTypeWord ints = Type(Array(CvType::Int, 1));
    EXPECT_TRUE(cvIsAssignable(ints, Type(freshObject)));
    EXPECT_TRUE(cvIsAssignable(ints, Type(freshCloneable)));
    EXPECT_FALSE(cvIsAssignable(ints, Type(fake)));
}

TEST_F(TypeRelationsTest, MakesNoArrayClassToCompareArrays) {
    CvArrayClass* strings3 = Array(Type(string_), 3);
    CvArrayClass* objects3 = Array(Type(object_), 3);
    // Remembers the head of the list of array classes. A class made during the comparison would
    // show up as a new head.
    CvRef<CvArrayClass> head = rom_->arrayClasses;
    EXPECT_TRUE(cvIsAssignable(Type(strings3), Type(objects3)));
    EXPECT_EQ(rom_->arrayClasses, head);
    // Going from String[][][] to Object[][][] one dimension at a time would call for String[][];
    // the lookup shows that it was not created.
    EXPECT_EQ(cvFindArrayClass(nullptr, Type(string_), 2), nullptr);
}

// Size alone does not settle it. Byte to char fails because char has no sign, and char to short
// fails because half of its values do not fit. Int to float is allowed although digits can be
// lost, and boolean converts to nothing but itself.
TEST_F(TypeRelationsTest, WidensPrimitivesOnlyTheWaysJavaDoes) {
    using T = CvType;
    const struct {
        T from, to;
        bool widens;
    } cases[] = {
        {T::Byte, T::Short, true},    {T::Byte, T::Double, true},  {T::Byte, T::Char, false},
        {T::Char, T::Short, false},   {T::Char, T::Int, true},     {T::Short, T::Long, true},
        {T::Int, T::Float, true},     {T::Long, T::Int, false},    {T::Float, T::Double, true},
        {T::Double, T::Float, false}, {T::Boolean, T::Int, false}, {T::Boolean, T::Boolean, true},
    };
    for (auto [from, to, widens] : cases)
        EXPECT_EQ(cvIsWideningConvertible(from, to), widens)
            << static_cast<int>(from) << " to " << static_cast<int>(to);
}

TEST_F(TypeRelationsTest, MatchesClassesAndArraysWithTheirNamesAndDescriptors) {
    CvTypeWord ints2 = Type(Array(CvType::Int, 2));
    CvTypeWord strings = Type(Array(Type(string_), 1));
    const struct {
        const char* text;
        CvTypeWord record;
        bool matches;
    } cases[] = {
        {"java/lang/String", Type(string_), true},
        {"java/lang/Object", Type(string_), false},
        {"[[I", ints2, true},
        {"[I", ints2, false},
        {"[[[I", ints2, false},
        {"[[J", ints2, false},
        {"[Ljava/lang/String;", strings, true},
        {"[Ljava/lang/String", strings, false},
        {"[Ljava/lang/Object;", strings, false},
    };
    for (auto [text, record, matches] : cases)
        EXPECT_EQ(cvClassMatchesDescriptor(cvMakeSymbol(text), record), matches) << text;
}

// Two packages of an applet's loader below the library's java/lang.
class AccessTest : public TypeRelationsTest {
protected:
    void SetUp() override {
        // Has to come first: the classes below extend object_, which the base fixture creates.
        TypeRelationsTest::SetUp();
        applet_ = NewLoader();
        // Access 0 makes the class visible to its own package alone. The tests use field 0 as the
        // protected one, field 1 as the public one and method 0 as the protected method.
        hidden_ = Define({.name = "lib/Hidden",
                          .superclass = object_,
                          .access = 0,
                          .fields = {{"shared", "I", Bits(CvFieldFlag::Protected)},
                                     {"open", "I", Bits(CvFieldFlag::Public)}},
                          .methods = {{"touch", "()V", Bits(A::Protected)}},
                          .loader = applet_});
        // No access is given, and the tests rely on the class being public. By index, field 0 is
        // protected, 1 is private and 2 has no flag, which means package access; method 0 is the
        // constructor and 1 is step.
        base_ = Define({.name = "lib/Base",
                        .superclass = object_,
                        .fields = {{"count", "I", Bits(CvFieldFlag::Protected)},
                                   {"secret", "I", Bits(CvFieldFlag::Private)},
                                   {"local", "I", 0}},
                        .methods = {{"<init>", "()V", A::Protected | A::Initializer},
                                    {"step", "()V", Bits(A::Protected)}},
                        .loader = applet_});
        // Sub inherits from Base across a package border, Stranger shares just the package of Sub,
        // and Sibling shares just the package of Base. Together they separate the effect of
        // inheritance from that of the package.
        sub_ = Define({.name = "app/Sub", .superclass = base_, .loader = applet_});
        stranger_ = Define({.name = "app/Stranger", .superclass = object_, .loader = applet_});
        sibling_ = Define({.name = "lib/Sibling", .superclass = object_, .loader = applet_});
    }

    // The index follows the order in which the members were listed in Define, so inserting one
    // there shifts the numbers used by the tests. It must be below the number of members defined.
    const CvField& Field(CvClass* cls, int i) { return cls->fields.get()[i]; }
    const CvMethod& Method(CvClass* cls, int i) { return cls->methods.get()[i]; }

    CvClassLoader* applet_ = nullptr;
    CvClass *hidden_ = nullptr, *base_ = nullptr, *sub_ = nullptr, *stranger_ = nullptr,
            *sibling_ = nullptr;
};

// The arguments are the calling class, the member, the class it is named through and the type of
// the object it is used on. From another package, a protected member needs a caller that inherits
// it and an object of the caller's own kind: Sub may use count on a Sub but not on a Base.
// Sibling, in the package of Base, is not held to this.
TEST_F(AccessTest, AllowsProtectedMembersToSubclassesOnTheirOwnObjectsOnly) {
    constexpr CvJavaError ok = CvJavaError::Done, no = CvJavaError::IllegalAccessError;
    // An empty type word means that there is no object to check, as for a static member or a super
    // call. That is why the protected constructor passes with it and fails with Type(sub_).
    CvTypeWord none{};
    const struct {
        const char* what;
        // The checks run while the table is being built; the loop below just compares the results.
        CvJavaError got, expected;
    } cases[] = {
        {"a subclass, on its own kind",
         cvCheckFieldVisibility(*sub_, Field(base_, 0), base_, Type(sub_)), ok},
        {"a subclass, on a base object",
         cvCheckFieldVisibility(*sub_, Field(base_, 0), base_, Type(base_)), no},
        {"a subclass, no object", cvCheckFieldVisibility(*sub_, Field(base_, 0), nullptr, none),
         ok},
        {"a stranger", cvCheckFieldVisibility(*stranger_, Field(base_, 0), base_, Type(base_)), no},
        {"the same package", cvCheckFieldVisibility(*sibling_, Field(base_, 0), base_, Type(base_)),
         ok},
        {"a private field from elsewhere",
         cvCheckFieldVisibility(*sibling_, Field(base_, 1), base_, none), no},
        {"a private field from its class",
         cvCheckFieldVisibility(*base_, Field(base_, 1), base_, none), ok},
        {"a package field of the package",
         cvCheckFieldVisibility(*sibling_, Field(base_, 2), base_, none), ok},
        {"a package field from elsewhere",
         cvCheckFieldVisibility(*sub_, Field(base_, 2), sub_, none), no},
        {"a protected method, subclass",
         cvCheckMethodVisibility(*sub_, Method(base_, 1), base_, Type(sub_)), ok},
        {"a protected method, stranger",
         cvCheckMethodVisibility(*stranger_, Method(base_, 1), base_, none), no},
        {"a protected constructor on an object",
         cvCheckMethodVisibility(*sub_, Method(base_, 0), base_, Type(sub_)), no},
        {"a protected constructor, super call",
         cvCheckMethodVisibility(*sub_, Method(base_, 0), base_, none), ok},
    };
    for (const auto& [what, got, expected] : cases)
        EXPECT_EQ(got, expected) << what;
}

// stranger_ fails on both kinds of member, while sibling_ passes the same field check because it
// shares the package lib.
TEST_F(AccessTest, RefusesProtectedMembersOfAClassThatIsNotPublicToOtherPackages) {
    EXPECT_EQ(cvCheckFieldVisibility(*stranger_, Field(hidden_, 0), hidden_, CvTypeWord{}),
              CvJavaError::IllegalAccessError);
    EXPECT_EQ(cvCheckMethodVisibility(*stranger_, Method(hidden_, 0), hidden_, CvTypeWord{}),
              CvJavaError::IllegalAccessError);
    EXPECT_EQ(cvCheckFieldVisibility(*sibling_, Field(hidden_, 0), hidden_, CvTypeWord{}),
              CvJavaError::Done);
}

TEST_F(AccessTest, LetsOnlySubclassesReachProtectedMembersOfAClassThatIsNotPublic) {
    // Named through a public class of their own package, they are reached only by subclasses.
    CvClass* front = Define({.name = "lib/Front", .superclass = hidden_, .loader = applet_});
    // Inherits from Hidden by way of Front. It reaches the protected field although Hidden itself
    // is not visible from app, since the member is named through the public Front.
    CvClass* heir = Define({.name = "app/Heir", .superclass = front, .loader = applet_});
    constexpr CvJavaError ok = CvJavaError::Done, no = CvJavaError::IllegalAccessError;
    const struct {
        const char* what;
        CvJavaError got, expected;
    } cases[] = {
        {"a field, from a stranger",
         cvCheckFieldVisibility(*stranger_, Field(hidden_, 0), front, CvTypeWord{}), no},
        {"a method, from a stranger",
         cvCheckMethodVisibility(*stranger_, Method(hidden_, 0), front, CvTypeWord{}), no},
        {"a field, from a subclass",
         cvCheckFieldVisibility(*heir, Field(hidden_, 0), front, CvTypeWord{}), ok},
    };
    for (const auto& [what, got, expected] : cases)
        EXPECT_EQ(got, expected) << what;
}

TEST_F(AccessTest, RefusesAFieldReachedThroughAClassThatIsNotVisible) {
    // The public field of a public class, named through a class that the caller cannot see.
    CvClass* openBase = Define({.name = "lib/Open",
                                .superclass = object_,
                                .fields = {{"open", "I", Bits(CvFieldFlag::Public)}},
                                .loader = applet_});
    // Inherits the public field but is itself closed to other packages. The same field is refused
    // when named through this class and granted when named through Open, so the naming class
    // counts as well as the member's own flags.
    CvClass* hiddenSub =
        Define({.name = "lib/HiddenSub", .superclass = openBase, .access = 0, .loader = applet_});
    EXPECT_EQ(cvCheckFieldVisibility(*stranger_, Field(openBase, 0), hiddenSub, Type(hiddenSub)),
              CvJavaError::IllegalAccessError);
    EXPECT_EQ(cvCheckFieldVisibility(*stranger_, Field(openBase, 0), openBase, Type(openBase)),
              CvJavaError::Done);
    // With no class named, the class that declares the field still counts: open is public, but
    // Hidden is not visible to a stranger.
    EXPECT_EQ(cvCheckFieldVisibility(*stranger_, Field(hidden_, 1), nullptr, CvTypeWord{}),
              CvJavaError::IllegalAccessError);
}

// clone is protected in Object, and Stranger lives in another package. On an int[] the call is let
// through all the same; on a Base object the usual rule holds, and Base is not a Stranger.
TEST_F(AccessTest, LetsAnyClassCloneAnArrayThroughObjectClone) {
    const CvMethod& clone = Method(object_, 1);
    EXPECT_EQ(cvCheckMethodVisibility(*stranger_, clone, object_, Type(Array(CvType::Int, 1))),
              CvJavaError::Done);
    EXPECT_EQ(cvCheckMethodVisibility(*stranger_, clone, object_, Type(base_)),
              CvJavaError::IllegalAccessError);
}

// Library has the package name lib too, but it is not in the applet's loader, so it is no
// neighbour of Base. Base and Sub share a loader and are related, yet their package names differ,
// and inheritance does not make up for that.
TEST_F(AccessTest, KeepsPackagesApartByLoaderAndByName) {
    CvClass* library = Define({.name = "lib/Library", .superclass = object_});
    EXPECT_EQ(cvSamePackage(*base_, *sibling_), CvJavaError::Done);
    EXPECT_EQ(cvSamePackage(*base_, *library), CvJavaError::IllegalAccessError);
    EXPECT_EQ(cvSamePackage(*base_, *sub_), CvJavaError::IllegalAccessError);
    EXPECT_EQ(cvCheckClassVisibility(*stranger_, *hidden_), CvJavaError::IllegalAccessError);
    EXPECT_EQ(cvCheckClassVisibility(*sibling_, *hidden_), CvJavaError::Done);
    EXPECT_EQ(cvCheckClassVisibility(*stranger_, *base_), CvJavaError::Done);
}

}  // namespace
