/*
 * Checks how classes and array classes are found through a loader, and what freeing a class gives
 * back. A loader leads to classes in two ways: the chain of those it defined, and a loaded table
 * of class objects whose peer word holds the type. The tests build both by hand on top of a shared
 * fixture, then compare the finders that read the chain alone with those that read the table too.
 * Array classes hang on the loader of their element type, or on the ROM loader for primitives. The
 * last tests take a class off its chain before freeing it.
 */
#include <gtest/gtest.h>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "tests/libjava/kernel/vm/class_fixture.h"

namespace {

class ClassLookupTest : public ClassModelTest {
protected:
    // The base fixture must be set up first, since Define and NewLoader build on it. Object comes
    // before String, which names it as its superclass; with no loader given, both end up on the
    // ROM loader.
    void SetUp() override {
        ClassModelTest::SetUp();
        object_ = Define({.name = "java/lang/Object"});
        string_ = Define({.name = "java/lang/String", .superclass = object_});
        applet_ = NewLoader();
    }

    // Makes `loader` return `cls`, as the loaded table of a loader that asked another for it.
    // The table grows by four entries, as the loaders' native requests grow it.
    void AddLoaded(CvClassLoader& loader, CvTypeWord record) {
        // A stand-alone class object in which just the peer word is written. A lookup goes from
        // table entry to this object and from there to the type.
        auto* classObject =
            cvAllocHeapBlock(CvBlockKind::Instance, kObjectHeaderWords + 6, false, 0, nullptr);
        classObject->data()[static_cast<uint32_t>(CvClassObjectField::Peer)] = record.word;
        // The table is full exactly when the count is a multiple of four: at count 4, a table of 8
        // is made and the 4 old entries are copied over. This holds as long as entries are added
        // one at a time through here.
        if (loader.loadedCount % 4 == 0) {
            uint32_t capacity = static_cast<uint32_t>(loader.loadedCount) + 4;
            auto* table = cvAllocHeapBlock(CvBlockKind::Array, kObjectHeaderWords + capacity, false,
                                           0, nullptr);
            if (loader.loadedTable) {
                std::memcpy(table->data(), loader.loadedTable->data(),
                            sizeof(uint32_t) * loader.loadedCount);
            }
            loader.loadedTable = cvRefOf(table);
        }
        // The entry is the heap offset of the class object, not of the class record itself.
        loader.loadedTable->data()[loader.loadedCount++] = cvRefOf(classObject).offset;
    }

    CvTypeWord ByDescriptor(CvClassLoader* loader, const char* text) {
        return cvFindClassByDescriptor(*loader, cvMakeSymbol(text));
    }

    CvClass* object_ = nullptr;
    CvClass* string_ = nullptr;
    CvClassLoader* applet_ = nullptr;
};

TEST_F(ClassLookupTest, FindsAClassDefinedLaterBeforeAnOlderOneOfTheSameName) {
    EXPECT_EQ(cvFindClassByName(*rom_, "java/lang/String"), string_);
    // The older String stays on the chain behind the new one, so this shows that the newest
    // definition wins.
    CvClass* replacement = Define({.name = "java/lang/String", .superclass = object_});
    EXPECT_EQ(cvFindClassByName(*rom_, "java/lang/String"), replacement);
    EXPECT_EQ(cvFindLoaderClass(*rom_, "java/lang/String"), replacement);
    EXPECT_EQ(cvFindClassByName(*rom_, "java/lang/Object"), object_);
    EXPECT_EQ(cvFindClassByName(*rom_, "java/lang/Absent"), nullptr);
    // A lookup in one loader does not go on to another: Object is unknown to the applet's loader
    // until that loader has it in its own table.
    EXPECT_EQ(cvFindClassByName(*applet_, "java/lang/Object"), nullptr);
}

TEST_F(ClassLookupTest, FindsWhatALoaderReturnedAfterWhatItDefined) {
    CvClass* own = Define({.name = "app/Main", .superclass = object_, .loader = applet_});
    AddLoaded(*applet_, Type(object_));
    // This class is now reachable both by the chain and by the table; the duplicate must not
    // change the answer.
    AddLoaded(*applet_, Type(own));
    EXPECT_EQ(cvFindClassBySymbol(*applet_, cvLookupSymbol("java/lang/Object")), object_);
    EXPECT_EQ(cvFindClassBySymbol(*applet_, cvLookupSymbol("app/Main")), own);
    EXPECT_EQ(cvFindLoaderClass(*applet_, "java/lang/Object"), nullptr)
        << "the loaded table is not the loader's own chain";
}

TEST_F(ClassLookupTest, FindsEachOfManyClassesAsTheChainAndTheLoadedTableGrow) {
    std::vector<CvClass*> classes;
    for (int i = 0; i < 300; i++) {
        std::string name = "app/C" + std::to_string(i);
        classes.push_back(Define({.name = name.c_str(), .superclass = object_, .loader = applet_}));
        // Looked up straight after each definition, so a finder that remembers earlier results has
        // to take in every growth of the chain.
        ASSERT_EQ(cvFindLoaderClass(*applet_, name.c_str()), classes.back()) << i;
        // Every third class, 100 in all, is also put in the ROM loader's table, which so outgrows
        // its capacity again and again while being searched.
        if (i % 3 == 0) {
            AddLoaded(*rom_, Type(classes.back()));
            ASSERT_EQ(cvFindClassByName(*rom_, name.c_str()), classes.back()) << i;
        }
    }
    for (int i = 0; i < 300; i++) {
        std::string name = "app/C" + std::to_string(i);
        EXPECT_EQ(cvFindClassByName(*applet_, name.c_str()), classes[i]);
        // The ROM loader knows class 3 through its table but not class 4, which was never added to
        // it.
        EXPECT_EQ(cvFindClassByName(*rom_, name.c_str()), i % 3 == 0 ? classes[i] : nullptr);
        // Dimensions run from 1 to 4. The array is asked for with a null loader and still found
        // from the applet's, because its element decides where it lives.
        CvArrayClass* array = cvGetArrayClass(nullptr, Type(classes[i]), 1 + i % 4);
        EXPECT_EQ(cvFindArrayClass(applet_, Type(classes[i]), 1 + i % 4), array);
    }
}

TEST_F(ClassLookupTest, FindsOnlyWhatTheChainHoldsOnceItIsCutAndGrowsAgain) {
    CvClass* first = Define({.name = "app/First", .superclass = object_, .loader = applet_});
    CvClass* second = Define({.name = "app/Second", .superclass = object_, .loader = applet_});
    // Finding the second class before the cut matters: whatever the finder remembers of it must
    // not survive the change. The chain's head is then replaced directly, with no call that
    // announces it.
    ASSERT_EQ(cvFindLoaderClass(*applet_, "app/Second"), second);
    // Back to the first class alone, then a new one in front: the second class is gone.
    applet_->classes = cvRefOf(first);
    CvClass* third = Define({.name = "app/Third", .superclass = object_, .loader = applet_});
    EXPECT_EQ(cvFindLoaderClass(*applet_, "app/Third"), third);
    EXPECT_EQ(cvFindLoaderClass(*applet_, "app/First"), first);
    EXPECT_EQ(cvFindLoaderClass(*applet_, "app/Second"), nullptr);
    // Emptied and grown again from nothing.
    applet_->classes = {};
    CvClass* fourth = Define({.name = "app/Fourth", .superclass = object_, .loader = applet_});
    EXPECT_EQ(cvFindLoaderClass(*applet_, "app/Fourth"), fourth);
    EXPECT_EQ(cvFindLoaderClass(*applet_, "app/First"), nullptr);
    EXPECT_EQ(cvFindLoaderClass(*applet_, "app/Third"), nullptr);
}

TEST_F(ClassLookupTest, HomesEveryPrimitiveArrayAtTheRomLoader) {
    // Requested through the applet's loader, yet homed at the ROM loader, because an int has no
    // loader of its own.
    CvArrayClass* ints2 = cvGetArrayClass(applet_, CvTypeWord::of(CvType::Int), 2);
    ASSERT_NE(ints2, nullptr);
    EXPECT_EQ(ints2->loader.get(), rom_);
    EXPECT_EQ(ints2->classSlot, -1);
    EXPECT_EQ(ints2->form, CvClassForm::ArrayClass);
    EXPECT_EQ(rom_->arrayClasses.get(), ints2);
    EXPECT_EQ(cvGetArrayClass(nullptr, CvTypeWord::of(CvType::Int), 2), ints2);
    EXPECT_EQ(ByDescriptor(rom_, "[[I"), Type(ints2));
    EXPECT_EQ(ByDescriptor(applet_, "[[I"), CvTypeWord{}) << "only through the ROM loader";
    // The number of dimensions is part of an array class's identity: int[] and int[][] are two
    // records.
    EXPECT_NE(cvGetArrayClass(rom_, CvTypeWord::of(CvType::Int), 1), ints2);
}

TEST_F(ClassLookupTest, HomesAnArrayOfClassesAtTheElementsLoader) {
    CvClass* own = Define({.name = "app/Main", .superclass = object_, .loader = applet_});
    // Finding an array class does not make one. The lookup by descriptor that follows does, after
    // which the same find succeeds.
    EXPECT_EQ(cvFindArrayClass(applet_, Type(own), 1), nullptr);
    CvTypeWord mains = ByDescriptor(applet_, "[Lapp/Main;");
    ASSERT_TRUE(mains.isArrayClass());
    EXPECT_EQ(mains.asArrayClass()->loader.get(), applet_);
    EXPECT_EQ(cvFindArrayClass(nullptr, Type(own), 1), mains.asArrayClass().get());
    // The library's String[] is found from the applet's loader through String's home.
    CvTypeWord strings = ByDescriptor(rom_, "[[Ljava/lang/String;");
    EXPECT_EQ(cvFindArrayClass(applet_, Type(string_), 2), strings.asArrayClass().get());
}

TEST_F(ClassLookupTest, FindsNothingForADescriptorThatNamesNoType) {
    // Each text breaks one rule: an empty or unknown class name, an unknown letter, no element, a
    // missing semicolon, trailing characters, no leading bracket, or void elements. String itself
    // exists here, so its case fails for the semicolon alone.
    for (const char* text : {"[L;", "[Q", "[", "[Ljava/lang/String", "[IJ", "[Lapp/Absent;",
                             "java/lang/Absent", "[V", "[[V"})
        EXPECT_EQ(ByDescriptor(rom_, text), CvTypeWord{}) << text;
    EXPECT_EQ(cvGetArrayClass(rom_, CvTypeWord::of(CvType::Void), 1), nullptr)
        << "void has no arrays";
}

TEST_F(ClassLookupTest, LetsTheArrayOfALoaderThatReturnedItBeFound) {
    CvArrayClass* strings = cvGetArrayClass(nullptr, Type(string_), 1);
    CvClass* own = Define({.name = "app/Main", .superclass = object_, .loader = applet_});
    CvArrayClass* mains = cvGetArrayClass(nullptr, Type(own), 1);
    CvClassLoader* other = NewLoader();
    AddLoaded(*other, Type(mains));
    EXPECT_EQ(cvFindArrayClass(other, Type(own), 1), mains);
    // Nobody put String[] in this loader's table; it is found through String's own loader.
    EXPECT_EQ(cvFindArrayClass(other, Type(string_), 1), strings);
}

TEST_F(ClassLookupTest, FreesAHalfParsedClassReleasingItsSymbolsUpToTheFirstEmptySlot) {
    CvClass* parsed = Define({.name = "app/Half",
                              .superclass = object_,
                              .fields = {{"first", "I", 0}, {"second", "J", 0}},
                              .loader = applet_});
    // Nothing may lead to the class once it is freed, so the index is dropped and the chain
    // emptied first.
    cvForgetClassIndex(*applet_);
    applet_->classes = {};
    // Parsing stopped before the second field's descriptor: its slot was never filled.
    CvSymbolId name = cvLookupSymbol("app/Half");
    CvSymbolId unreached = cvLookupSymbol("second");
    // Marks the pool slot of the second field's name as never filled. Releasing must stop there,
    // which is why that symbol's use count is expected to stay the same.
    parsed->cpTags.get()[parsed->fields.get()[1].nameIndex] = CvCpTag::Empty;
    auto* code = static_cast<uint8_t*>(cvArenaAlloc(4));
    auto* methods = cvArenaNew<CvMethod>(2);
    methods[0].code = cvRefOf(code).offset;
    methods[0].codeLength = 4;
    // This flag is what tells the freeing code that the number below is no offset to be given back
    // to the arena.
    methods[1].access.set(CvMethodAccess::Native);
    methods[1].code = 7;  // a native's function number, not an arena block
    parsed->methods = cvRefOf(methods);
    parsed->methodCount = 2;
    // Counted after the lookups and right before the free, so the differences below come from the
    // free alone.
    uint32_t nameUses = cvSymbolUseCount(name);
    uint32_t unreachedUses = cvSymbolUseCount(unreached);
    size_t before = cvArenaBytesInUse();
    cvFreeClassData(parsed, false);
    EXPECT_EQ(cvSymbolUseCount(name), nameUses - 1);
    EXPECT_EQ(cvSymbolUseCount(unreached), unreachedUses);
    EXPECT_LT(cvArenaBytesInUse(), before);
}

TEST_F(ClassLookupTest, KeepsSymbolsOfAClassFreedAtTearDown) {
    CvClass* own = Define({.name = "app/Kept", .superclass = object_, .loader = applet_});
    cvForgetClassIndex(*applet_);
    applet_->classes = {};
    CvSymbolId name = cvLookupSymbol("app/Kept");
    uint32_t uses = cvSymbolUseCount(name);
    // With true the uses stay untouched, where false in the test before took one from the class's
    // name.
    cvFreeClassData(own, true);
    EXPECT_EQ(cvSymbolUseCount(name), uses);
}

}  // namespace
