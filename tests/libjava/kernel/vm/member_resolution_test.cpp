// Resolving a class's references to classes, fields and methods, as the linking natives and the
// image generator do.

#include "libjava/kernel/vm/link/member_resolution.h"

#include "tests/libjava/kernel/vm/link_fixture.h"

namespace link_test {
namespace {

using E = CvJavaError;

ClassFileBuilder Implementing(ClassFileBuilder b, std::string_view iface) {
    b.interfaces.push_back(b.classRef(iface));
    return b;
}

class MemberResolution : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        ClassFileBuilder base = PlainClass("Base");
        base.field(kPublic, "shared", "I");
        base.field(kPrivate, "secret", "I");
        AddMethod(base, kPublic, "work");
        AddMethod(base, kPrivate, "hide");
        AddConstructor(base, "java/lang/Object", "(I)V");
        Applet(base, "Base");
        Applet(PlainClass("Sub", "Base"), "Sub");
        // A class that is not public, reached through a public subclass of its package.
        ClassFileBuilder hidden = PlainClass("lib/Hidden", "java/lang/Object", kSuper);
        hidden.field(kProtected, "guarded", "I");
        hidden.field(kPublic, "open", "I");
        Applet(hidden, "lib/Hidden");
        Applet(PlainClass("lib/Front", "lib/Hidden"), "lib/Front");
        ClassFileBuilder constants = PlainInterface("Constants");
        constants.field(kPublic | kStatic | kFinal, "K", "I");
        Applet(constants, "Constants");
        ClassFileBuilder runner = PlainInterface("Runner", {"Constants"});
        AddMethod(runner, kPublic | kAbstract, "run");
        Applet(runner, "Runner");
        Applet(PlainInterface("FastRunner", {"Runner"}), "FastRunner");
        Applet(
            Implementing(PlainClass("Abstract", "java/lang/Object", kPublic | kSuper | kAbstract),
                         "Runner"),
            "Abstract");
    }

    /// The user's pool entry for one reference, built by `add`; the user class is loaded.
    uint16_t Refer(const std::function<uint16_t(ClassFileBuilder&)>& add) {
        ClassFileBuilder user = PlainClass("User");
        const uint16_t index = add(user);
        Applet(user, "User");
        user_ = Load("User");
        EXPECT_TRUE(user_) << applet_.failure.message;
        return index;
    }

    CvClass* user_ = nullptr;
};

TEST_F(MemberResolution, FindsFieldsUpTheChainThenInTheInterfaces) {
    const struct {
        const char* owner;
        const char* name;
        CvJavaError error;
        const char* declaring;  // of the field found
    } cases[] = {
        {"Sub", "shared", E::Done, "Base"},
        {"Abstract", "K", E::Done, "Constants"},
        {"FastRunner", "K", E::Done, "Constants"},
        {"Sub", "missing", E::NoSuchFieldError, nullptr},
        {"Base", "secret", E::IllegalAccessError, nullptr},
        {"lib/Front", "open", E::Done, "lib/Hidden"},
        {"lib/Hidden", "open", E::IllegalAccessError, nullptr},
        {"lib/Front", "guarded", E::IllegalAccessError, nullptr},
        {"Nowhere", "x", E::NoClassDefFoundError, nullptr},
        {"[I", "length", E::NoClassDefFoundError, nullptr},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const uint16_t index =
            Refer([&](ClassFileBuilder& b) { return b.fieldRef(c.owner, c.name, "I"); });
        ASSERT_TRUE(user_);
        EXPECT_EQ(cvLinkFieldEntry(applet_, *user_, index), c.error) << c.owner << "." << c.name;
        if (c.declaring) {
            ASSERT_EQ(user_->cpTag(index), CvCpTag::ResolvedField);
            const CvField& field = *CvRef<CvField>{user_->cpEntry(index)}.get();
            EXPECT_EQ(cvClassNameText(*field.declaringClass.get()), c.declaring);
        } else {
            EXPECT_EQ(user_->cpTag(index), CvCpTag::Fieldref) << c.owner << "." << c.name;
        }
    }
}

TEST_F(MemberResolution, AFailedEntryFailsTheSameWayWithoutASecondSearch) {
    uint16_t secret = 0;
    const uint16_t missing = Refer([&](ClassFileBuilder& b) {
        secret = b.fieldRef("Base", "secret", "I");
        return b.fieldRef("Sub", "missing", "I");
    });
    ASSERT_TRUE(user_);
    EXPECT_EQ(cvLinkFieldEntry(applet_, *user_, missing), E::NoSuchFieldError);
    EXPECT_EQ(user_->cpEntry(missing), kCpEntryNotFound);
    EXPECT_EQ(cvLinkFieldEntry(applet_, *user_, missing), E::NoSuchFieldError);

    ASSERT_EQ(user_->cpTag(secret), CvCpTag::Fieldref);
    EXPECT_EQ(cvLinkFieldEntry(applet_, *user_, secret), E::IllegalAccessError);
    EXPECT_EQ(user_->cpEntry(secret), kCpEntryNotAccessible);
    EXPECT_EQ(cvLinkFieldEntry(applet_, *user_, secret), E::IllegalAccessError);
}

TEST_F(MemberResolution, FindsMethodsByTheKindOfReference) {
    const struct {
        const char* owner;
        const char* name;
        const char* descriptor;
        uint8_t tag;
        CvJavaError error;
        const char* declaring;
    } cases[] = {
        {"Sub", "work", "()V", kTagMethodref, E::Done, "Base"},
        // ecj calls an interface method through an abstract class that does not declare it.
        {"Abstract", "run", "()V", kTagMethodref, E::Done, "Runner"},
        {"FastRunner", "run", "()V", kTagInterfaceMethodref, E::Done, "Runner"},
        {"Runner", "run", "()V", kTagMethodref, E::IncompatibleClassChangeError, nullptr},
        {"Base", "work", "()V", kTagInterfaceMethodref, E::IncompatibleClassChangeError, nullptr},
        {"Base", "<init>", "(I)V", kTagMethodref, E::Done, "Base"},
        // A constructor is its own class's only.
        {"Sub", "<init>", "(I)V", kTagMethodref, E::NoSuchMethodError, nullptr},
        {"Sub", "absent", "()V", kTagMethodref, E::NoSuchMethodError, nullptr},
        {"Base", "hide", "()V", kTagMethodref, E::IllegalAccessError, nullptr},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const uint16_t index = Refer(
            [&](ClassFileBuilder& b) { return b.methodRef(c.owner, c.name, c.descriptor, c.tag); });
        ASSERT_TRUE(user_);
        EXPECT_EQ(cvLinkMethodEntry(applet_, *user_, index), c.error) << c.owner << "." << c.name;
        const uint8_t tag = static_cast<uint8_t>(user_->cpTag(index));
        if (!c.declaring) {
            EXPECT_EQ(tag, c.tag) << c.owner << "." << c.name;
            continue;
        }
        EXPECT_EQ(tag, c.tag | kCpResolvedTagBit);
        const CvMethod& method = *CvRef<CvMethod>{user_->cpEntry(index)}.get();
        EXPECT_EQ(cvClassNameText(*method.declaringClass.get()), c.declaring);
    }
}

TEST_F(MemberResolution, ResolvesClassEntriesToClassesAndArrayClasses) {
    const struct {
        const char* name;
        CvJavaError error;
        uint32_t dimensions;  // 0 for a class
    } cases[] = {
        {"Base", E::Done, 0},
        {"[LBase;", E::Done, 1},
        {"[[I", E::Done, 2},
        {"[LMissing;", E::NoClassDefFoundError, 0},
        {"Missing", E::NoClassDefFoundError, 0},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const uint16_t index = Refer([&](ClassFileBuilder& b) { return b.classRef(c.name); });
        ASSERT_TRUE(user_);
        EXPECT_EQ(cvLinkClassEntry(applet_, *user_, index), c.error) << c.name;
        const CvTypeWord entry{user_->cpEntry(index)};
        if (c.error != E::Done) {
            EXPECT_TRUE(cvCpClassIsUnresolved(entry.word)) << c.name;
        } else if (c.dimensions == 0) {
            EXPECT_EQ(cvClassNameText(*entry.asClass().get()), c.name);
        } else {
            ASSERT_TRUE(entry.isArrayClass()) << c.name;
            EXPECT_EQ(entry.asArrayClass()->dimensions, c.dimensions);
        }
    }
}

// Two loaders that each define a class named Shared, and a third that sees the first's.
TEST_F(MemberResolution, LoadersMustMeanTheSameClassesByADescriptor) {
    MapBytes otherFiles;
    otherFiles.add(PlainClass("Shared"), "Shared");
    otherFiles.add(PlainClass("Other"), "Other");
    CvClassLoader* otherRecord = cvArenaNew<CvClassLoader>();
    CvDirectLoader other;
    cvInitDirectLoader(other, *otherRecord, &library_, &otherFiles, CvRootClass::Refused);
    MapBytes childFiles;
    childFiles.add(PlainClass("Child"), "Child");
    CvClassLoader* childRecord = cvArenaNew<CvClassLoader>();
    CvDirectLoader child;
    cvInitDirectLoader(child, *childRecord, &applet_, &childFiles, CvRootClass::Refused);
    Applet(PlainClass("Shared"), "Shared");
    Applet(PlainClass("Mine"), "Mine");

    CvClass* mine = Load("Mine");
    CvClass* theirs = cvDirectFind(other, "Other");
    CvClass* childs = cvDirectFind(child, "Child");
    ASSERT_TRUE(mine && theirs && childs);
    const struct {
        CvClass* with;
        const char* descriptor;
        CvJavaError error;
    } cases[] = {
        {theirs, "(LShared;)V", E::LinkageError}, {theirs, "(I[JLjava/lang/Object;)[Z", E::Done},
        {childs, "([LShared;)LShared;", E::Done}, {childs, "(LMissing;)V", E::LinkageError},
        {childs, "(Q)V", E::LinkageError},        {childs, "(LShared", E::LinkageError},
    };
    for (const auto& c : cases) {
        const CvSymbolId descriptor = cvMakeSymbol(c.descriptor);
        EXPECT_EQ(cvCheckLoaderConstraint(applet_, *mine, *c.with, descriptor), c.error)
            << c.descriptor;
        cvReleaseSymbol(descriptor, 1);
    }
    cvFreeDirectLoader(child);
    cvFreeDirectLoader(other);
}

}  // namespace
}  // namespace link_test
