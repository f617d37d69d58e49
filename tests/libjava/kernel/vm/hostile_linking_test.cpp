// Class files whose hierarchy lies: each is refused with the Java error that the virtual machine
// raises for it, or, where a rule once let it through to a wrong layout, linked soundly.

#include "libjava/kernel/vm/link/definition_checks.h"

#include <functional>

#include "tests/libjava/kernel/vm/link_fixture.h"

namespace link_test {
namespace {

using Files = std::vector<std::pair<std::string, ClassFileBuilder>>;

// The builder comes in by value and goes back out, so a table entry can add a method to a fresh
// class within one expression.
ClassFileBuilder WithMethod(ClassFileBuilder b, uint16_t access, std::string_view name) {
    AddMethod(b, access, name);
    return b;
}

// Changes the major version and leaves the rest of the class as it was, so that a refusal can be
// put down to the version.
ClassFileBuilder WithVersion(ClassFileBuilder b, uint16_t major) {
    b.major = major;
    return b;
}

// Each case builds its own small library and applet, asks for one class and compares the error.
// The near misses that expect Done matter as much as the refusals, since they show that a rule
// does not reach too far.
TEST_F(LinkTest, AHierarchyThatLiesGivesItsJavaError) {
    using E = CvJavaError;
    const struct {
        const char* what;
        // Files listed under library are offered to the library's loader and those under applet to
        // the applet's, which matters to the cases about packages and access.
        Files library;
        Files applet;
        const char* load;
        // Done means that the class must load in spite of its odd hierarchy.
        CvJavaError error;
    } cases[] = {
        {"a class that extends itself",
         {},
         {{"Self", PlainClass("Self", "Self")}},
         "Self",
         E::ClassCircularityError},
        {"two classes that extend each other",
         {},
         {{"A", PlainClass("A", "B")}, {"B", PlainClass("B", "A")}},
         "A",
         E::ClassCircularityError},
        {"an interface that extends itself",
         {},
         {{"I", PlainInterface("I", {"I"})}},
         "I",
         E::ClassCircularityError},
        {"an interface cycle through three",
         {},
         {{"I", PlainInterface("I", {"J"})},
          {"J", PlainInterface("J", {"K"})},
          {"K", PlainInterface("K", {"I"})}},
         "I",
         E::ClassCircularityError},
        {"a class whose interfaces loop",
         {},
         {{"C",
           [] {
               ClassFileBuilder b = PlainClass("C");
               b.interfaces.push_back(b.classRef("I"));
               return b;
           }()},
          {"I", PlainInterface("I", {"J"})},
          {"J", PlainInterface("J", {"I"})}},
         "C",
         E::ClassCircularityError},
        {"a class that implements itself",
         {},
         {{"C",
           [] {
               ClassFileBuilder b = PlainClass("C");
               // The class's own pool entry is listed as its interface. As C is no interface,
               // IncompatibleClassChangeError is expected here, not the ClassCircularityError of
               // an interface that extends itself.
               b.interfaces.push_back(b.thisClass);
               return b;
           }()}},
         "C",
         E::IncompatibleClassChangeError},
        {"a final method overridden",
         {},
         {{"Notifier", WithMethod(PlainClass("Notifier"), kPublic, "notify")}},
         "Notifier",
         E::VerifyError},
        {"a final method overridden two classes down",
         {},
         {{"Base", WithMethod(PlainClass("Base"), kPublic | kFinal, "stop")},
          {"Middle", PlainClass("Middle", "Base")},
          {"Sub", WithMethod(PlainClass("Sub", "Middle"), kPublic, "stop")}},
         "Sub",
         E::VerifyError},
        // Once the static method's ordinal would have been used as a virtual slot.
        {"a static method that an instance method seems to override",
         {},
         {{"Base", WithMethod(PlainClass("Base"), kPublic | kStatic | kFinal, "run")},
          {"Sub", WithMethod(PlainClass("Sub", "Base"), kPublic, "run")}},
         "Sub",
         E::Done},
        {"a static method named as a final method above it",
         {},
         {{"Base", WithMethod(PlainClass("Base"), kPublic | kFinal, "run")},
          {"Sub", WithMethod(PlainClass("Sub", "Base"), kPublic | kStatic, "run")}},
         "Sub",
         E::Done},
        // The library's package method is the applet's to override only from java/lang, which an
        // applet cannot join: a middle class of the applet's package does not open the way.
        {"a final package method reached through a middle class",
         {{"java/lang/Base", WithMethod(PlainClass("java/lang/Base"), kFinal, "internal")}},
         {{"app/Middle", PlainClass("app/Middle", "java/lang/Base")},
          {"app/Sub", WithMethod(PlainClass("app/Sub", "app/Middle"), 0, "internal")}},
         "app/Sub",
         E::Done},
        {"a final superclass",
         {},
         {{"Sealed", PlainClass("Sealed", "java/lang/Object", kPublic | kSuper | kFinal)},
          {"Sub", PlainClass("Sub", "Sealed")}},
         "Sub",
         E::VerifyError},
        {"an interface for a superclass",
         {},
         {{"I", PlainInterface("I")}, {"Sub", PlainClass("Sub", "I")}},
         "Sub",
         E::IncompatibleClassChangeError},
        {"a class for an interface",
         {},
         {{"Plain", PlainClass("Plain")},
          {"C",
           [] {
               ClassFileBuilder b = PlainClass("C");
               // Plain is a sound class that loads by itself; the error arises from its place in
               // the interface list of C.
               b.interfaces.push_back(b.classRef("Plain"));
               return b;
           }()}},
         "C",
         E::IncompatibleClassChangeError},
        {"an interface whose superclass is not Object",
         {},
         {{"Plain", PlainClass("Plain")},
          {"I",
           [] {
               // The builder is used directly, with Plain as the superclass, and the access flags
               // then turn the class into an interface. The class file format demands
               // java/lang/Object as the superclass of an interface.
               ClassFileBuilder b("I", "Plain");
               b.access = kPublic | kInterface | kAbstract;
               return b;
           }()}},
         "I",
         E::VerifyError},
        {"a superclass found nowhere",
         {},
         {{"Sub", PlainClass("Sub", "Missing")}},
         "Sub",
         E::NoClassDefFoundError},
        {"a superclass of another package that is not public",
         {{"p/Hidden", PlainClass("p/Hidden", "java/lang/Object", kSuper)}},
         {{"q/Sub", PlainClass("q/Sub", "p/Hidden")}},
         "q/Sub",
         E::IllegalAccessError},
        // The superclass's own error is the error of its subclass, as Java passes it on.
        {"a superclass of a version that is not read",
         {},
         {{"Old", WithVersion(PlainClass("Old"), 47)}, {"Sub", PlainClass("Sub", "Old")}},
         "Sub",
         E::VerifyError},
        {"a superclass that failed before",
         {},
         {{"Loop", PlainClass("Loop", "Loop")}, {"Sub", PlainClass("Sub", "Loop")}},
         "Sub",
         E::ClassCircularityError},
    };
    for (const auto& c : cases) {
        TearDown();
        // Both sets of files are emptied as well, so that a class of an earlier case cannot be
        // found by a later one.
        libraryFiles_.files.clear();
        appletFiles_.files.clear();
        SetUp();
        for (const auto& [name, file] : c.library)
            Library(file, name);
        for (const auto& [name, file] : c.applet)
            Applet(file, name);
        // The case's description and the loader's own message go into the output, because a line
        // number alone would not tell the cases of the table apart.
        EXPECT_EQ(LoadError(c.load), c.error) << c.what << ": " << applet_.failure.message;
    }
}

// A and B extend each other, so loading A also brings in B, and both fail. The circle is reported
// once; later requests for either name answer NoClassDefFoundError without walking the circle
// again.
TEST_F(LinkTest, AClassThatFailedStaysFailedAndItsNameIsNotFoundAgain) {
    Applet(PlainClass("A", "B"), "A");
    Applet(PlainClass("B", "A"), "B");
    EXPECT_EQ(LoadError("A"), CvJavaError::ClassCircularityError);
    EXPECT_EQ(LoadError("B"), CvJavaError::NoClassDefFoundError);
    EXPECT_EQ(LoadError("A"), CvJavaError::NoClassDefFoundError);
    // The failed record stays in the loader's index and can still be looked up there. Its state
    // marks it as Failed, and it must never have reached LaidOut, which would make its layout look
    // usable.
    CvClass* a = cvFindClassByName(*appletRecord_, "A");
    ASSERT_TRUE(a);
    EXPECT_EQ(cvDirectStateOf(applet_, *a), CvDirectState::Failed);
    EXPECT_NE(a->linkState, CvLinkState::LaidOut);
}

TEST_F(LinkTest, ANameIsDefinedOnceInALoader) {
    const ByteVector bytes = PlainClass("Twice").build();
    CvClass* first = nullptr;
    CvClass* second = nullptr;
    ASSERT_EQ(cvDirectDefine(applet_, bytes, kNoSymbol, first), CvJavaError::Done);
    // The same bytes a second time are refused by name. The refusal leaves the output pointer null
    // and the first record in place under the name.
    EXPECT_EQ(cvDirectDefine(applet_, bytes, kNoSymbol, second), CvJavaError::LinkageError);
    EXPECT_EQ(applet_.failure.message, "duplicate class definition for name: Twice");
    EXPECT_FALSE(second);
    EXPECT_EQ(cvFindClassByName(*appletRecord_, "Twice"), first);
    // Another loader has names of its own.
    EXPECT_EQ(cvDirectDefine(library_, bytes, kNoSymbol, second), CvJavaError::Done);
    EXPECT_NE(first, second);
}

TEST_F(LinkTest, OnlyTheLibrarysLoaderDefinesARootClass) {
    const ByteVector object = TestObject().build();
    CvClass* cls = nullptr;
    // A class without a superclass passes definition in the applet's loader; the refusal comes at
    // linking. A caller must therefore not take a successful definition as proof that the class is
    // usable.
    ASSERT_EQ(cvDirectDefine(applet_, object, kNoSymbol, cls), CvJavaError::Done);
    EXPECT_EQ(cvDirectLink(applet_, *cls), CvJavaError::ClassCircularityError);
    // The applet's attempt must not get in the way of the library's own java/lang/Object.
    ASSERT_TRUE(cvDirectFind(library_, "java/lang/Object"));
}

TEST_F(LinkTest, DefinitionsNestedTooDeepRaiseStackOverflowError) {
    // Eight classes more than the depth limit. Each class extends the next and the last extends
    // Object: a chain of 3 would be C0 under C1, C1 under C2 and C2 under Object. Defining C0
    // first needs C1, which needs C2, so the definitions nest as deep as the chain is long.
    const uint32_t chain = kMaxDirectDefinitionDepth + 8;
    for (uint32_t i = 0; i < chain; i++) {
        const std::string name = "C" + std::to_string(i);
        const std::string super = i + 1 < chain ? "C" + std::to_string(i + 1) : "java/lang/Object";
        Applet(PlainClass(name, super), name);
    }
    EXPECT_EQ(LoadError("C0"), CvJavaError::StackOverflowError);
}

TEST_F(LinkTest, PreparationsNestedTooDeepRaiseStackOverflowError) {
    // The same chain as for definitions, but here the classes are found one by one beforehand, so
    // that the depth is met in a later step.
    const uint32_t chain = kMaxDirectDefinitionDepth + 8;
    for (uint32_t i = 0; i < chain; i++) {
        const std::string name = "C" + std::to_string(i);
        const std::string super = i + 1 < chain ? "C" + std::to_string(i + 1) : "java/lang/Object";
        Applet(PlainClass(name, super), name);
    }
    // Linked from the top down, each link nests once; preparing the last nests the whole chain.
    for (uint32_t i = chain; i-- > 0;)
        ASSERT_TRUE(cvDirectFind(applet_, "C" + std::to_string(i))) << i;
    // C0 has the whole chain above it and overflows, though all its superclasses are already
    // linked. The last class has just Object above it and must still answer Done after that
    // failure.
    EXPECT_EQ(LoadError("C0"), CvJavaError::StackOverflowError);
    EXPECT_EQ(LoadError("C" + std::to_string(chain - 1)), CvJavaError::Done);
}

}  // namespace
}  // namespace link_test
