// Defining classes from the bytes of a Java byte array or a native buffer into a loader of the
// running virtual machine.

#include "libjava/kernel/vm/classfile/class_definition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "libjava/kernel/re/cvtsetup.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

std::vector<uint8_t> ReadClassFile(const char* name) {
    std::ifstream in(std::string(TEST_CLASS_DIR) + "/" + name + ".class", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class ClassDefinition : public ::testing::Test {
protected:
    void SetUp() override {
        CvVmOptions options = cvEmptyVmOptions();
        options.heapBytes = kDefaultHeapBytes;
        options.stackWords = kDefaultStackWords;
        options.loaderClassName = kDefaultLoaderClass;
        ASSERT_EQ(cvSetupVm(options), CvSetupStage::Up);
        ASSERT_EQ(cvBootVm(options, "Main"), CvBootResult::Booted);
        thread_ = cvScheduler().allThreads;
        CvClass* loaderClass = cvFindLoaderClass(*cvRomLoader(), "java/lang/ClassLoader");
        const CvField* rom = cvFindFieldByName(*loaderClass, "rom_cldr");
        CvObject* loaderClassObject = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(loaderClass)));
        loader_ = CvRef<CvObject>{cvClassStaticWord(*loaderClassObject, rom->slot)};
        greeting_ = ReadClassFile("Greeting");
        ASSERT_FALSE(greeting_.empty());
    }
    void TearDown() override { EXPECT_EQ(cvTeardownVm(CvSetupStage::Up), 0); }

    /// A byte array holding `bytes` after `lead` bytes of padding.
    static CvRef<CvObject> ByteArray(const std::vector<uint8_t>& bytes, int32_t lead = 0) {
        CvObject* array =
            cvAllocArray(CvTypeWord::of(CvType::Byte), static_cast<int32_t>(bytes.size()) + lead,
                         false, 0, nullptr);
        std::memcpy(reinterpret_cast<uint8_t*>(array->data()) + lead, bytes.data(), bytes.size());
        return cvRefOf(array);
    }
    CvObject* DefineFromArray(CvRef<CvObject> array, int32_t offset, int32_t length,
                              const char* name = nullptr) {
        CvRef<CvObject> nameString{name ? cvReferenceOf(cvNewStringUTF(name)) : 0};
        const CvDefineClassRequest request{&loader_, &nameString, &array, offset,
                                           length,   nullptr,     0};
        return cvDefineClassFromBytes(*thread_, request);
    }
    std::string Pending() const {
        const CvClass* cls = thread_->pendingExceptionClass.get();
        return cls ? cvSymbolText(cls->nameSymbol()) : "";
    }

    CvThread* thread_ = nullptr;
    CvRef<CvObject> loader_;
    std::vector<uint8_t> greeting_;
};

TEST_F(ClassDefinition, DefinesAClassFromARangeOfAnArrayWithItsMonitorHeld) {
    const auto length = static_cast<int32_t>(greeting_.size());
    CvObject* classObject = DefineFromArray(ByteArray(greeting_, 3), 3, length, "Greeting");
    ASSERT_TRUE(classObject) << Pending();
    EXPECT_EQ(Pending(), "");
    CvClass* defined = cvFindClassByName(*cvRomLoader(), "Greeting");
    ASSERT_TRUE(defined);
    EXPECT_EQ(cvClassOfClassObject(*classObject).word, cvRefOf(defined).offset);
    EXPECT_EQ(cvClassInitState(*classObject), CvClassInitState::BeingDefined);
    EXPECT_EQ(cvObjectWord(*classObject, static_cast<uint32_t>(CvClassObjectField::Loader)),
              loader_.offset);
    EXPECT_TRUE(cvThreadOwnsMonitor(*thread_, *classObject));
    EXPECT_EQ(defined->cpEntry(defined->thisClassIndex), cvRefOf(defined).offset);
}

TEST_F(ClassDefinition, DefinesAClassFromANativeBuffer) {
    const CvDefineClassRequest request{&loader_,
                                       nullptr,
                                       nullptr,
                                       0,
                                       0,
                                       greeting_.data(),
                                       static_cast<uint32_t>(greeting_.size())};
    ASSERT_TRUE(cvDefineClassFromBytes(*thread_, request)) << Pending();
    EXPECT_TRUE(cvFindClassByName(*cvRomLoader(), "Greeting"));
}

TEST_F(ClassDefinition, RefusesBadRequestsWithTheirErrorAndDefinesNothing) {
    const auto length = static_cast<int32_t>(greeting_.size());
    std::vector<uint8_t> notAClass(greeting_);
    notAClass[0] = 0;
    const struct {
        const char* what;
        CvRef<CvObject> array;
        int32_t offset;
        int32_t length;
        const char* name;
        const char* error;
    } cases[] = {
        {"no array", {}, 0, length, nullptr, "java/lang/NullPointerException"},
        {"end past the array", ByteArray(greeting_), 1, length, nullptr,
         "java/lang/IndexOutOfBoundsException"},
        {"negative offset", ByteArray(greeting_), -1, length, nullptr,
         "java/lang/IndexOutOfBoundsException"},
        {"negative length", ByteArray(greeting_), 0, -1, nullptr,
         "java/lang/IndexOutOfBoundsException"},
        {"offset and length overflow", ByteArray(greeting_), 0x7FFFFFFF, 0x7FFFFFFF, nullptr,
         "java/lang/IndexOutOfBoundsException"},
        {"another name", ByteArray(greeting_), 0, length, "Farewell",
         "java/lang/NoClassDefFoundError"},
        {"bad magic", ByteArray(notAClass), 0, length, nullptr, "java/lang/ClassFormatError"},
        {"cut short", ByteArray(greeting_), 0, length / 2, nullptr,
         "java/lang/NoClassDefFoundError"},
    };
    for (const auto& c : cases) {
        thread_->pendingExceptionClass = {};
        EXPECT_FALSE(DefineFromArray(c.array, c.offset, c.length, c.name)) << c.what;
        EXPECT_EQ(Pending(), c.error) << c.what;
    }
    EXPECT_FALSE(cvFindClassByName(*cvRomLoader(), "Greeting"));
}

TEST_F(ClassDefinition, RefusesASecondClassOfTheSameName) {
    const auto length = static_cast<int32_t>(greeting_.size());
    ASSERT_TRUE(DefineFromArray(ByteArray(greeting_), 0, length));
    EXPECT_FALSE(DefineFromArray(ByteArray(greeting_), 0, length));
    EXPECT_EQ(Pending(), "java/lang/LinkageError");
}

// A collection while the Class object is made reaches the class before it joins its loader's
// chain, where the sweep after each collection clears visit marks; a mark left behind would make
// the next collection pass over what the class keeps alive.
TEST_F(ClassDefinition, LeavesNoVisitMarkOnAClassThatACollectionReachedWhileItWasDefined) {
    const auto length = static_cast<int32_t>(greeting_.size());
    cvHeap().collectEveryAllocation = true;
    CvObject* classObject = DefineFromArray(ByteArray(greeting_), 0, length);
    cvHeap().collectEveryAllocation = false;
    ASSERT_TRUE(classObject) << Pending();
    const CvClass* defined = cvFindClassByName(*cvRomLoader(), "Greeting");
    ASSERT_TRUE(defined);
    EXPECT_FALSE(defined->has(CvClassAccess::Visited));
    for (uint32_t i = 0; i < defined->methodCount; i++)
        EXPECT_FALSE(defined->methods.get()[i].has(CvMethodAccess::Visited)) << i;
}

}  // namespace
