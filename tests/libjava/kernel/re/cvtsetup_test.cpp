// Bringing the virtual machine up over the class library image, booting its main thread and
// taking it down again, twice in one process.

#include "libjava/kernel/re/cvtsetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/zip/zlib_stream.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

// The image's table refers to its natives weakly: naming this one links the zip natives in.
CV_NATIVE(Java_java_util_zip_Inflater_finalize);

namespace {

std::string SymbolText(CvSymbolId id) {
    const char* text = cvSymbolText(id);
    return text ? text : "";
}

std::string ClassName(const CvClass& cls) {
    return SymbolText(cls.nameSymbol());
}

std::string MethodName(const CvMethod& method) {
    const CvClass& cls = *method.declaringClass.get();
    return ClassName(cls) + "." + SymbolText(cls.cpEntry(method.nameIndex));
}

std::string StringText(CvObject* string) {
    if (!string)
        return "(null)";
    std::u16string chars(static_cast<size_t>(cvStringLength(*string)), u'\0');
    cvCopyStringChars(*string, chars.data(), static_cast<uint32_t>(chars.size()));
    return std::string(chars.begin(), chars.end());
}

CvClass* LibraryClass(const char* name) {
    return cvFindLoaderClass(*cvRomLoader(), name);
}

CvObject* ClassObjectOf(const char* name) {
    CvClass* cls = LibraryClass(name);
    return cls ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(cls))) : nullptr;
}

/// A virtual machine set up for one test and torn down after it.
class VmSetup : public ::testing::Test {
protected:
    void SetUp() override {
        options_.heapBytes = kDefaultHeapBytes;
        options_.stackWords = kDefaultStackWords;
        options_.loaderClassName = kDefaultLoaderClass;
    }
    void TearDown() override {
        if (up_) {
            EXPECT_EQ(cvTeardownVm(CvSetupStage::Up), 0);
        }
    }
    void BringUp() {
        ASSERT_EQ(cvSetupVm(options_), CvSetupStage::Up);
        up_ = true;
    }
    /// The boot frames from the first to run to the last.
    std::vector<CvFrame*> BootFrames() {
        std::vector<CvFrame*> frames;
        CvThread* thread = cvScheduler().allThreads;
        for (CvFrame* f = thread ? thread->currentFrame : nullptr; f; f = f->common.caller)
            frames.push_back(f);
        return frames;
    }
    /// Local 0 of a boot frame: its one argument or its receiver.
    static CvObject* FirstLocal(const CvFrame& frame) { return cvObjectAt(frame.common.locals[0]); }

    CvVmOptions options_ = cvEmptyVmOptions();
    bool up_ = false;
};

TEST_F(VmSetup, GivesEveryImageClassItsClassObjectAndTheLoaderObjects) {
    BringUp();
    for (CvClass* cls = cvRomLoader()->classes.get(); cls; cls = cls->next.get()) {
        CvObject* object = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(cls)));
        ASSERT_TRUE(object) << ClassName(*cls);
        EXPECT_EQ(cvClassOfClassObject(*object).word, cvRefOf(cls).offset) << ClassName(*cls);
    }
    // Object has no static initialiser; System has one that has yet to run.
    EXPECT_EQ(cvClassInitState(*ClassObjectOf("java/lang/Object")), CvClassInitState::Initialised);
    EXPECT_EQ(cvClassInitState(*ClassObjectOf("java/lang/System")), CvClassInitState::Prepared);
    CvClass* loaderClass = LibraryClass("java/lang/ClassLoader");
    const CvField* rom = cvFindFieldByName(*loaderClass, "rom_cldr");
    ASSERT_TRUE(rom);
    CvObject* romLoader =
        cvObjectAt(cvClassStaticWord(*ClassObjectOf("java/lang/ClassLoader"), rom->slot));
    ASSERT_TRUE(romLoader);
    EXPECT_EQ(ClassName(*romLoader->classOrElement.asClass().get()), "java/lang/ROMClassLoader");
}

TEST_F(VmSetup, MakesThePrimitiveClassesByTypeCode) {
    BringUp();
    CvObject* table = cvObjectAt(cvClassStaticWord(*ClassObjectOf("java/lang/Class"), 0));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->lengthOrLink, static_cast<int32_t>(kPrimitiveClassCount));
    for (auto code = static_cast<uint32_t>(CvType::Void);
         code <= static_cast<uint32_t>(CvType::Long); code++) {
        CvObject* primitive = cvObjectAt(cvObjectWord(*table, code));
        ASSERT_TRUE(primitive) << code;
        EXPECT_EQ(cvClassOfClassObject(*primitive).word, code);
        EXPECT_EQ(cvClassInitState(*primitive), CvClassInitState::Initialised);
    }
}

TEST_F(VmSetup, SetsUpAgainAfterATearDown) {
    BringUp();
    ASSERT_EQ(cvBootVm(options_, "Hello"), CvBootResult::Booted);
    cvStopVm();
    EXPECT_EQ(cvTeardownVm(CvSetupStage::Up), 0);
    up_ = false;
    BringUp();
    ASSERT_EQ(cvBootVm(options_, "Hello"), CvBootResult::Booted);
    EXPECT_EQ(BootFrames().size(), 5u);
}

TEST_F(VmSetup, BootPushesTheFiveCallsSoThatTheyRunInReverse) {
    const char* arguments[] = {"one", "two"};
    options_.argumentCount = 2;
    options_.arguments = arguments;
    BringUp();
    ASSERT_EQ(cvBootVm(options_, "demo.Main"), CvBootResult::Booted);
    const std::vector<CvFrame*> frames = BootFrames();
    ASSERT_EQ(frames.size(), 5u);
    const char* expected[] = {"java/lang/Thread.init", "java/lang/Brevo.run_brevo",
                              "java/lang/System.init2", "java/lang/System.init3",
                              "java/lang/ClassLoader.invokeMain"};
    for (size_t i = 0; i < frames.size(); i++)
        EXPECT_EQ(MethodName(*frames[i]->common.method), expected[i]);

    CvThread& thread = *cvScheduler().allThreads;
    EXPECT_EQ(thread.state, CvThreadState::Runnable);
    EXPECT_EQ(FirstLocal(*frames[0]), thread.javaThread.get());
    CvObject* args = FirstLocal(*frames[2]);
    ASSERT_TRUE(args);
    ASSERT_EQ(args->lengthOrLink, 2);
    EXPECT_EQ(StringText(cvObjectAt(cvObjectWord(*args, 0))), "one");
    EXPECT_EQ(StringText(cvObjectAt(cvObjectWord(*args, 1))), "two");
    EXPECT_EQ(ClassName(*FirstLocal(*frames[3])->classOrElement.asClass().get()),
              "java/io/CorvelClassLoader");
    EXPECT_EQ(StringText(FirstLocal(*frames[4])), "demo.Main");
}

TEST_F(VmSetup, BootGivesAnEmptyArgumentArrayAndAFakeLoaderForAnUnknownLoaderClass) {
    options_.loaderClassName = "no/such/Loader";
    BringUp();
    ASSERT_EQ(cvBootVm(options_, "Main"), CvBootResult::Booted);
    const std::vector<CvFrame*> frames = BootFrames();
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(FirstLocal(*frames[2])->lengthOrLink, 0);
    EXPECT_EQ(ClassName(*FirstLocal(*frames[3])->classOrElement.asClass().get()),
              "java/lang/FakeLoader");
}

TEST_F(VmSetup, StopEndsWhatJavaLeftOpenThroughItsNativeFinalizerOnTheFinaliserThread) {
    ASSERT_TRUE(&Java_java_util_zip_Inflater_finalize);
    for (bool hasFinaliser : {true, false}) {
        BringUp();
        ASSERT_EQ(cvBootVm(options_, "Hello"), CvBootResult::Booted);
        CvObject* inflater =
            cvAllocObject(LibraryClass("java/util/zip/Inflater"), false, 0, nullptr);
        ASSERT_TRUE(inflater);
        auto& stream = reinterpret_cast<int32_t&>(*cvObjectField(*inflater, "strm", "I"));
        stream = cvZlibStreamRegister(cvZlibStreamAllocate(CvZlibDirection::Inflate)).word;
        ASSERT_NE(stream, 0);
        cvScheduler().finaliser = hasFinaliser ? cvScheduler().allThreads : nullptr;
        cvStopVm();
        // Without the thread the stream stays, for the host to release as javarun does.
        EXPECT_EQ(stream == 0, hasFinaliser);
        if (stream)
            (void)cvZlibStreamEnd(stream, CvZlibDirection::Inflate);
        EXPECT_EQ(cvTeardownVm(CvSetupStage::Up), 0);
        up_ = false;
    }
}

TEST_F(VmSetup, AHeapThatCannotBeHadStopsAtTheHeapStage) {
    options_.heapBytes = 0xFFFFFFFFu;
    EXPECT_EQ(cvSetupVm(options_), CvSetupStage::Heap);
    EXPECT_EQ(cvTeardownVm(CvSetupStage::Heap), static_cast<int32_t>(CvSetupStage::Heap));
    // Nothing is left behind: a full set-up follows.
    options_.heapBytes = kDefaultHeapBytes;
    BringUp();
}

TEST_F(VmSetup, TearDownOfAStageThatIsNoneChangesNothing) {
    EXPECT_EQ(cvTeardownVm(static_cast<CvSetupStage>(42)), kTeardownUnknownStage);
    EXPECT_EQ(cvTeardownVm(CvSetupStage::Library), static_cast<int32_t>(CvSetupStage::Library));
    BringUp();
}

}  // namespace
