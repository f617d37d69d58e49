#include <gtest/gtest.h>

#include "libjava/kernel/vm/classes/member_lookup.h"
#include "tests/libjava/kernel/vm/class_fixture.h"

namespace {

using A = CvMethodAccess;

class MemberLookupTest : public ClassModelTest {
protected:
    void SetUp() override {
        ClassModelTest::SetUp();
        object_ = Define({.name = "java/lang/Object",
                          .methods = {{"<init>", "()V", A::Public | A::Initializer},
                                      {"wait", "()V", Bits(A::Public)},
                                      {"waitFor", "()V", Bits(A::Public)}}});
    }
    CvSymbolId Id(const char* text) { return cvLookupSymbol(text); }
    CvClass* object_ = nullptr;
};

TEST_F(MemberLookupTest, FindsASubclassMethodBeforeASuperclassMethodOfItsSlotsBelow) {
    // Base's private run()V keeps its slot; the applet's public run()V takes a new one above it.
    CvClass* base = Define(
        {.name = "lib/Base", .superclass = object_, .methods = {{"run", "()V", Bits(A::Private)}}});
    CvClass* applet = Define({.name = "app/Applet",
                              .superclass = base,
                              .methods = {{"run", "()V", Bits(A::Public)}},
                              .loader = NewLoader()});
    CvMethod* own = &applet->methods.get()[0];
    EXPECT_EQ(cvFindVirtualMethod(*applet, "run", "()V"), own);
    EXPECT_EQ(cvFindVtableMethod(*applet, Id("run"), Id("()V")), own);
    EXPECT_EQ(cvFindVirtualMethod(*applet, "wait", "()V"), &object_->methods.get()[1]);
    EXPECT_EQ(cvFindSuperMethod(*base, Id("run"), Id("()V")), &base->methods.get()[0]);
    EXPECT_EQ(cvFindMethodByIdInChain(*applet, Id("<init>"), Id("()V")),
              &object_->methods.get()[0]);
}

TEST_F(MemberLookupTest, MatchesRunsOfBytesOnlyWhereTheStoredTextEnds) {
    std::string_view waitFor = "waitFor";
    EXPECT_EQ(cvFindMethodByBytes(*object_, waitFor.substr(0, 4), "()V"),
              &object_->methods.get()[1]);
    EXPECT_EQ(cvFindMethodByBytes(*object_, waitFor, "()V"), &object_->methods.get()[2]);
    EXPECT_EQ(cvFindMethodByBytes(*object_, "wai", "()V"), nullptr);
    EXPECT_EQ(cvFindMethod(*object_, "wait", "()"), nullptr);
}

TEST_F(MemberLookupTest, FindsNothingByANameThatIsNotModifiedUtf8) {
    EXPECT_EQ(cvFindMethod(*object_, "wait\xC3", "()V"), nullptr);
    EXPECT_EQ(cvFindVirtualMethod(*object_, "wait", "()V\x80"), nullptr);
    EXPECT_EQ(cvFindFieldByName(*object_, "\xE3\x81"), nullptr);
}

TEST_F(MemberLookupTest, SearchesSuperinterfacesButNeverSuperclassesDeep) {
    CvClass* runnable =
        Define({.name = "java/lang/Runnable",
                .access = Bits(CvClassAccess::Public) | Bits(CvClassAccess::Interface),
                .methods = {{"run", "()V", A::Public | A::Abstract}}});
    CvClass* task =
        Define({.name = "app/Task",
                .superclass = object_,
                .interfaces = {runnable},
                .access = Bits(CvClassAccess::Public) | Bits(CvClassAccess::Interface)});
    CvClass* worker = Define({.name = "app/Worker", .superclass = object_, .interfaces = {task}});
    CvMethod* run = &runnable->methods.get()[0];
    EXPECT_EQ(cvFindMethodDeep(*task, "run", "()V"), run);
    EXPECT_EQ(cvFindMethodByIdDeep(*worker, Id("run"), Id("()V")), run);
    EXPECT_EQ(cvFindMethodDeep(*worker, "wait", "()V"), nullptr);
    EXPECT_EQ(cvFindVirtualMethod(*task, "run", "()V"), nullptr) << "interfaces have no table";
}

TEST_F(MemberLookupTest, EndsASearchOverAnInterfaceLatticeOrLoop) {
    // Forty levels of two interfaces that both extend the pair below: 2^40 paths.
    constexpr uint16_t kInterface = Bits(CvClassAccess::Public) | Bits(CvClassAccess::Interface);
    std::vector<CvClass*> below;
    for (int level = 0; level < 40; level++) {
        std::string left = "l" + std::to_string(level), right = "r" + std::to_string(level);
        CvClass* l = Define({.name = left.c_str(), .interfaces = below, .access = kInterface});
        CvClass* r = Define({.name = right.c_str(), .interfaces = below, .access = kInterface});
        below = {l, r};
    }
    EXPECT_EQ(cvFindMethodDeep(*below[0], "absent", "()V"), nullptr);
    EXPECT_EQ(cvFindFieldById(*below[0], Id("wait"), Id("()V"), true), nullptr);
    // An interface whose entry names itself.
    CvClass* loop = Define({.name = "loop", .access = kInterface});
    auto* list = cvArenaNew<uint16_t>(1);
    list[0] = loop->thisClassIndex;
    loop->interfaces = cvRefOf(list);
    loop->interfaceCount = 1;
    EXPECT_EQ(cvFindMethodByIdDeep(*loop, Id("run"), Id("()V")), nullptr);
}

TEST_F(MemberLookupTest, FindsStaticAndInstanceFieldsAsJniAsksForThem) {
    constexpr uint16_t kStatic = Bits(CvFieldFlag::Static) | Bits(CvFieldFlag::Public);
    CvClass* constants =
        Define({.name = "app/Constants",
                .access = Bits(CvClassAccess::Public) | Bits(CvClassAccess::Interface),
                .fields = {{"LIMIT", "I", kStatic}}});
    CvClass* base = Define({.name = "app/Base",
                            .superclass = object_,
                            .fields = {{"count", "I", Bits(CvFieldFlag::Public), 0}},
                            .instanceWords = 1});
    CvClass* derived = Define({.name = "app/Derived",
                               .superclass = base,
                               .interfaces = {constants},
                               .fields = {{"count", "I", kStatic}, {"count", "J", kStatic}}});
    CvSymbolId count = Id("count");
    EXPECT_EQ(cvFindFieldById(*derived, count, Id("I"), false), &base->fields.get()[0]);
    EXPECT_EQ(cvFindFieldById(*derived, count, Id("I"), true), &derived->fields.get()[0]);
    EXPECT_EQ(cvFindFieldById(*derived, Id("LIMIT"), Id("I"), true), &constants->fields.get()[0]);
    EXPECT_EQ(cvFindFieldById(*derived, Id("LIMIT"), Id("I"), false), nullptr);
    EXPECT_EQ(cvFindFieldByName(*derived, "count"), &derived->fields.get()[0]);
    EXPECT_EQ(cvFindFieldByBytes(*derived, "count", "J"), &derived->fields.get()[1]);
    EXPECT_EQ(cvFindFieldByIdInChain(*derived, count, Id("I"), false), &derived->fields.get()[0]);
    EXPECT_EQ(cvFindFieldByIdInChain(*base, count, Id("J"), true), nullptr);
}

TEST(DescriptorTypes, SkipsOneFieldTypeOfADescriptor) {
    const struct {
        const char* descriptor;
        size_t skipped;
    } cases[] = {
        {"I", 1},
        {"JI", 1},
        {"Ljava/lang/String;I", 18},
        {"[[D", 3},
        {"[Ljava/lang/Object;", 19},
        {"Lcut", 4},
        {"", 0},
    };
    for (auto [descriptor, skipped] : cases)
        EXPECT_EQ(cvSkipDescriptorType(descriptor) - descriptor, static_cast<ptrdiff_t>(skipped))
            << descriptor;
}

}  // namespace
