/*
 * Checks that start-up accepts a class library with the expected layout and refuses one that
 * differs. Library describes the good layout as data, Build turns it into class records in the ROM
 * loader, and cvResolveVmServices then looks up the service methods and checks the fixed fields.
 * One test resolves the unchanged library and compares the results with the records; the other
 * spoils one detail at a time and expects an error with no service set.
 */
#include <gtest/gtest.h>

#include <functional>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/verify/verifier.h"
#include "tests/libjava/kernel/vm/class_fixture.h"

namespace {

using A = CvMethodAccess;
constexpr uint16_t kNative = A::Public | A::Native;
constexpr uint16_t kStatic = Bits(CvFieldFlag::Static);

// The classes of a library that start-up checks, as the library lays them out; each test may
// spoil one thing first.
struct Library {
    // Each entry gives name, descriptor, flags and slot. Static fields count their slots
    // separately, so prim_classes and peer can both have slot 0.
    std::vector<FieldSpec> classFields = {{"peer", "I", 0, 0},
                                          {"init", "I", 0, 1},
                                          {"loader", "Ljava/lang/ClassLoader;", 0, 2},
                                          {"byThisThread", "Ljava/lang/Thread;", 0, 3},
                                          {"signers", "[Ljava/lang/Object;", 0, 4},
                                          {"protectionDomain", "Ljava/lang/Object;", 0, 5},
                                          {"prim_classes", "[Ljava/lang/Class;", kStatic, 0}};
    // One word for each of the six instance fields above; the static one takes none.
    uint32_t classWords = 6;
    std::vector<FieldSpec> stringFields = {{"peer", "I", 0, 0},
                                           {"value", "[C", 0, 1},
                                           {"length", "I", 0, 2},
                                           {"hashCode", "I", 0, 3},
                                           {"hashCodeValid", "I", 0, 4}};
    // The order matters to the tests, which find cvPrepClass at index 0 and checkLoad at index 7,
    // and erase forName at index 3.
    std::vector<MethodSpec> classMethods = {
        {"cvPrepClass", "()V", kNative},
        {"cvInitClass", "()V", kNative},
        {"forNameVM", "(Ljava/lang/String;Ljava/lang/ClassLoader;)Ljava/lang/Class;", kNative},
        {"forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;",
         A::Public | A::Static},
        {"cpoolLinkClass", "(II)V", kNative},
        {"cpoolLinkField", "(I)V", kNative},
        {"cpoolLinkMethod", "(I)V", kNative},
        {"checkLoad", "(Ljava/lang/Class;I)V", kNative},
    };
    // A field of type J takes two slots, so clazz in slot 0 and peer in slots 1 and 2 fill the
    // three instance words that Build gives the class.
    uint32_t methodPeerSlot = 1;
};

class VmServicesTest : public ClassModelTest {
protected:
    void Build(const Library& library) {
        // Object comes first because the other classes need its record as their superclass.
        CvClass* object =
            Define({.name = "java/lang/Object", .methods = {{"wait", "()V", Bits(A::Public)}}});
        Define({.name = "java/lang/Class",
                .superclass = object,
                .fields = library.classFields,
                .methods = library.classMethods,
                .instanceWords = library.classWords});
        Define({.name = "java/lang/String",
                .superclass = object,
                .fields = library.stringFields,
                .instanceWords = 5});
        Define({.name = "jp/co/ombrel/lang/CLDR",
                .superclass = object,
                .fields = {{"peer", "J", 0, 0}},
                .instanceWords = 2});
        Define({.name = "java/lang/reflect/Field",
                .superclass = object,
                .fields = {{"clazz", "Ljava/lang/Class;", 0, 0}, {"peer", "J", 0, 1}},
                .methods = {{"forDescVM", "(Ljava/lang/String;Ljava/lang/Class;)Ljava/lang/Class;",
                             Bits(A::Static)}},
                .instanceWords = 3});
        Define({.name = "java/lang/reflect/Method",
                .superclass = object,
                .fields = {{"clazz", "Ljava/lang/Class;", 0, 0},
                           {"peer", "J", 0, library.methodPeerSlot}},
                .instanceWords = 3});
    }
};

TEST_F(VmServicesTest, FindsEveryServiceMethodOfALibraryWithItsFixedFields) {
    Build({});
    ASSERT_EQ(cvResolveVmServices(), CvJavaError::Done);
    CvClass* object = cvFindLoaderClass(*rom_, "java/lang/Object");
    const CvVmServices& services = cvVmServices();
    CvClass* cls = cvFindLoaderClass(*rom_, "java/lang/Class");
    // Compares addresses: a service must point at the method record inside its class, not at a
    // copy.
    EXPECT_EQ(services.prepClass, &cls->methods.get()[0]);
    EXPECT_EQ(services.checkLoad, &cls->methods.get()[7]);
    EXPECT_EQ(services.objectWait, &cvFindLoaderClass(*rom_, "java/lang/Object")->methods.get()[0]);
    EXPECT_EQ(services.forDescVm,
              &cvFindLoaderClass(*rom_, "java/lang/reflect/Field")->methods.get()[0]);
    EXPECT_EQ(cvVmVerifierCallbacks().superclass(cls), object);
}

TEST_F(VmServicesTest, RefusesALibraryThatMovesAFixedFieldOrLacksAService) {
    // Each case changes a single detail of an otherwise good library, so a refusal can come only
    // from that detail. The checkLoad case keeps the name and changes the descriptor, which shows
    // that both must match.
    const struct {
        const char* what;
        std::function<void(Library&)> spoil;
    } cases[] = {
        {"String's value after its length",
         [](Library& l) { std::swap(l.stringFields[1].slot, l.stringFields[2].slot); }},
        {"String without hashCodeValid", [](Library& l) { l.stringFields.pop_back(); }},
        {"Class's init elsewhere", [](Library& l) { l.classFields[1].slot = 4; }},
        {"Class with a seventh word", [](Library& l) { l.classWords = 7; }},
        {"prim_classes not the first static", [](Library& l) { l.classFields.back().slot = 1; }},
        {"no forName", [](Library& l) { l.classMethods.erase(l.classMethods.begin() + 3); }},
        {"checkLoad of another descriptor",
         [](Library& l) { l.classMethods.back().descriptor = "(Ljava/lang/Class;J)V"; }},
        {"Method's peer first", [](Library& l) { l.methodPeerSlot = 0; }},
    };
    for (const auto& [what, spoil] : cases) {
        // The framework has already called SetUp once for this test, so each round first tears
        // that model down and builds a fresh one. Classes of an earlier case would otherwise still
        // be in the loader. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        Library library;
        spoil(library);
        Build(library);
        EXPECT_EQ(cvResolveVmServices(), CvJavaError::ClassFormatError) << what;
        // Most cases leave cvPrepClass itself intact, so a null here shows that a failed check
        // publishes no partial set of services.
        EXPECT_EQ(cvVmServices().prepClass, nullptr) << what;
    }
}

}  // namespace
