// The loaders' tables of returned classes and the Class objects of array classes, over the
// class library's own loader.

#include "libjava/kernel/vm/loaders/loader_tables.h"

#include <gtest/gtest.h>

#include "libjava/kernel/re/cvtsetup.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

class LoaderTables : public ::testing::Test {
protected:
    void SetUp() override {
        CvVmOptions options = cvEmptyVmOptions();
        options.heapBytes = kDefaultHeapBytes;
        options.stackWords = kDefaultStackWords;
        ASSERT_EQ(cvSetupVm(options), CvSetupStage::Up);
        ASSERT_EQ(cvBootVm(options, "Main"), CvBootResult::Booted);
        thread_ = cvScheduler().allThreads;
    }
    void TearDown() override { EXPECT_EQ(cvTeardownVm(CvSetupStage::Up), 0); }

    static CvTypeWord Library(const char* name) {
        return CvTypeWord::of(cvRefOf(cvFindLoaderClass(*cvRomLoader(), name)));
    }

    /// The library's loader, at its place in the arena that set-up reserved.
    static CvClassLoader& Rom() { return *cvRomLoader(); }

    CvThread* thread_ = nullptr;
};

TEST_F(LoaderTables, EntersEachClassOnceAndGrowsTheTableByFour) {
    const char* names[] = {"java/lang/String", "java/lang/Integer", "java/lang/Long",
                           "java/lang/Math", "java/lang/Byte"};
    for (const char* name : names)
        ASSERT_TRUE(cvAddClassToLoader(*thread_, Rom(), Library(name))) << name;
    ASSERT_TRUE(cvAddClassToLoader(*thread_, Rom(), Library("java/lang/String")));
    EXPECT_EQ(Rom().loadedCount, 5);
    EXPECT_EQ(Rom().loadedTable->lengthOrLink, 8);
    for (int32_t i = 0; i < Rom().loadedCount; i++) {
        CvObject* entry = cvObjectAt(cvObjectWord(*Rom().loadedTable.get(), uint32_t(i)));
        EXPECT_EQ(cvClassOfClassObject(*entry).word, Library(names[i]).word) << names[i];
    }
}

TEST_F(LoaderTables, MakesAnArrayClassObjectOnceAndRegistersIt) {
    const CvTypeWord intType = CvTypeWord::of(CvType::Int);
    CvObject* first = cvArrayClassObject(*thread_, &Rom(), intType, 2);
    ASSERT_TRUE(first);
    const CvArrayClass* array = cvClassOfClassObject(*first).asArrayClass().get();
    ASSERT_TRUE(array);
    EXPECT_EQ(array->element.word, intType.word);
    EXPECT_EQ(array->dimensions, 2u);
    EXPECT_EQ(cvClassInitState(*first), CvClassInitState::Initialised);
    EXPECT_EQ(cvArrayClassObject(*thread_, &Rom(), intType, 2), first);
    EXPECT_EQ(Rom().loadedCount, 1);
}

TEST_F(LoaderTables, FindsTheClassObjectsOfNamesAndDescriptors) {
    auto found = [&](const char* text) {
        return cvLoadedClassObject(*thread_, Rom(), cvMakeSymbol(text));
    };
    CvObject* string = found("java/lang/String");
    ASSERT_TRUE(string);
    EXPECT_EQ(cvClassOfClassObject(*string).word, Library("java/lang/String").word);
    CvObject* strings = found("[[Ljava/lang/String;");
    ASSERT_TRUE(strings);
    const CvArrayClass* array = cvClassOfClassObject(*strings).asArrayClass().get();
    ASSERT_TRUE(array);
    EXPECT_EQ(array->element.word, Library("java/lang/String").word);
    EXPECT_EQ(array->dimensions, 2u);
    EXPECT_FALSE(found("no/such/Class"));
    EXPECT_FALSE(found("[Lno/such/Class;"));
    EXPECT_FALSE(found("[Q"));
    EXPECT_FALSE(thread_->pendingExceptionClass);
}

}  // namespace
