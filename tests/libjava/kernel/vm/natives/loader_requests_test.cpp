// Classes that natives register with a loader, and the Class objects they ask it for.

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "tests/libjava/kernel/vm/natives/native_fixture.h"

namespace {

using Code = CvNativeRequestCode;

// Carries what the native was given out to the test body, which reads it after the native has
// returned; the test clears it first so that no older answers remain.
struct LoaderSeen {
    CvRef<CvObject> first, second, loaded, unknown;
} gLoader;

CV_NATIVE(AskForClasses) {
    CvClassLoader* rom = cvRomLoader();
    gLoader.first = cvNativeArrayClassObject(env, rom, CvTypeWord::of(CvType::Int), 2);
    gLoader.second = cvNativeArrayClassObject(env, rom, CvTypeWord::of(CvType::Int), 2);
    // Looks up by name the class that the two calls above asked for by element type and
    // dimensions: two dimensions of int.
    gLoader.loaded = cvNativeLoadedClassObject(env, rom, cvMakeSymbol("[[I"));
    gLoader.unknown = cvNativeLoadedClassObject(env, rom, cvMakeSymbol("NoSuchClass"));
    return gLoader.first.offset ? Code::Returned : Code::ExceptionPending;
}

TEST_F(NativeTest, AnArrayClassObjectIsMadeOnceAndRegisteredWithTheLoader) {
    gLoader = {};
    PushNative(NativeMethod("()V", 0), AskForClasses);
    CvRunStatus status;
    // Invokes the native again for as long as the status says to continue.
    while ((status = cvInvokeNative(*thread_)) == CV_RUN_CONTINUE) {
    }
    ASSERT_EQ(status, CV_RUN_LAST_RETURN) << Pending();
    ASSERT_NE(gLoader.first.offset, 0u);
    EXPECT_EQ(gLoader.second.offset, gLoader.first.offset);
    EXPECT_EQ(gLoader.loaded.offset, gLoader.first.offset);
    // An unknown name answers null and leaves no exception pending.
    EXPECT_EQ(gLoader.unknown.offset, 0u);
    EXPECT_EQ(thread_->pendingExceptionClass.offset, 0u);
    // Two requests for the same type leave a single class registered.
    EXPECT_EQ(rom_->loadedCount, 1);
    CvArrayClass* found = cvFindLoaderArrayClass(rom_, CvTypeWord::of(CvType::Int), 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(cvClassOfClassObject(*gLoader.first.get()).word, cvRefOf(found).offset);
}

}  // namespace
