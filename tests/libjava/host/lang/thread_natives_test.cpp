// Requests made of a thread before it starts are recorded in its Thread object.

#include "tests/libjava/host/lang/native_call_fixture.h"

// Allocates a Thread object that is never started, calls the natives on it and reads its fields
// back as raw words. Interrupt, suspend and stop leave their marks as separate bits of one
// startflag word, and stop also stores its throwable in the dead field. The steps of the test
// build on one another, because each expected word includes the bits that earlier calls left.
CV_NATIVE(Java_java_lang_Thread_interrupt);
CV_NATIVE(Java_java_lang_Thread_isInterrupted);
CV_NATIVE(Java_java_lang_Thread_isAlive);
CV_NATIVE(Java_java_lang_Thread_stop0);
CV_NATIVE(Java_java_lang_Thread_suspend0);
CV_NATIVE(Java_java_lang_Thread_resume0);
CV_NATIVE(Java_java_lang_Thread_countStackFrames);

namespace {

class ThreadTest : public LangNativeTest {
protected:
    void SetUp() override {
        LangNativeTest::SetUp();
        // The long field takes two words, so peer fills words 0 and 1, startflag is word 2 and
        // dead is word 3, four in all. The slot constants, the word count and the type list must
        // change together.
        threadClass_ = Define({.name = "java/lang/Thread",
                               .superclass = object_,
                               .fields = {{"peer", "J", 0, kPeer},
                                          {"startflag", "I", 0, kStartFlag},
                                          {"dead", "Ljava/lang/Throwable;", 0, kDead}},
                               .instanceWords = 4});
        SetTypes(threadClass_, {CvType::Long, CvType::Long, CvType::Int, CvType::Reference});
    }

    // For natives that answer a boolean; any word other than 0 counts as true.
    bool Ask(CvNativeFunction function, CvObject* thread) {
        return Call(function, "()Z", {RefArg(thread)}, false).low != 0;
    }

    static constexpr uint32_t kPeer = 0;
    static constexpr uint32_t kStartFlag = 2;
    static constexpr uint32_t kDead = 3;
    CvClass* threadClass_ = nullptr;
};

TEST_F(ThreadTest, AnUnstartedThreadKeepsItsInterruptSuspendAndStop) {
    CvObject* thread = cvAllocObject(threadClass_, false, 0, nullptr);
    EXPECT_FALSE(Ask(Java_java_lang_Thread_isAlive, thread));
    EXPECT_FALSE(Ask(Java_java_lang_Thread_isInterrupted, thread));
    EXPECT_EQ(Call(Java_java_lang_Thread_interrupt, "()V", {RefArg(thread)}, false).status,
              CV_RUN_LAST_RETURN);
    EXPECT_TRUE(Ask(Java_java_lang_Thread_isInterrupted, thread));

    (void)Call(Java_java_lang_Thread_suspend0, "()V", {RefArg(thread)}, false);
    // Bit 1 is the interrupt from above and bit 2 the suspend. Resume must clear bit 2 alone,
    // which leaves 1.
    EXPECT_EQ(cvObjectWord(*thread, kStartFlag), 1u | 2u);
    (void)Call(Java_java_lang_Thread_resume0, "()V", {RefArg(thread)}, false);
    EXPECT_EQ(cvObjectWord(*thread, kStartFlag), 1u);

    CvObject* throwable = cvAllocObject(throwable_, false, 0, nullptr);
    EXPECT_EQ(Call(Java_java_lang_Thread_stop0, "(Ljava/lang/Throwable;)V",
                   {RefArg(thread), RefArg(throwable)}, false)
                  .status,
              CV_RUN_LAST_RETURN);
    // Stop adds bit 4 to the interrupt that is still recorded, giving 5.
    EXPECT_EQ(cvObjectWord(*thread, kStartFlag), 1u | 4u);
    EXPECT_EQ(cvObjectWord(*thread, kDead), cvReferenceOf(throwable));
    EXPECT_EQ(Call(Java_java_lang_Thread_countStackFrames, "()I", {RefArg(thread)}, false).asInt(),
              0);
}

}  // namespace
