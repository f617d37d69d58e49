// The natives of the peers and of the event queue as Java calls them: what a peer object without
// a peer gets, how events reach an NEvt, and how the event thread is woken and parked.

#include <gtest/gtest.h>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "platform/frame_window.h"
#include "platform/testing.h"
#include "tests/libjava/host/lang/native_call_fixture.h"

// Declares the natives so that the tests can hand them straight to Call, with the signature beside
// each call. No Java code runs to reach them.
CV_NATIVE(Java_com_corvel_awt_CompImpl_setVisible);
CV_NATIVE(Java_com_corvel_awt_CompImpl_isFocusTraversable);
CV_NATIVE(Java_com_corvel_awt_CompImpl_getPreferredSize0);
CV_NATIVE(Java_com_corvel_awt_CompImpl_getLocationOnScreen0);
CV_NATIVE(Java_com_corvel_awt_CompImpl_finalize);
CV_NATIVE(Java_com_corvel_awt_CompImpl_repaint0);
CV_NATIVE(Java_com_corvel_awt_CompImpl_getRealBg);
CV_NATIVE(Java_com_corvel_awt_XrwEvtQ_nextNEvt);
CV_NATIVE(Java_com_corvel_awt_XrwEvtQ_peekNEvt);
CV_NATIVE(Java_com_corvel_awt_XrwEvtQ_hasNEvt);
CV_NATIVE(Java_com_corvel_awt_XrwToolkit_getScreenSize0);
CV_NATIVE(Java_com_corvel_awt_XrwToolkit_getDefFontSize);
CV_NATIVE(Java_com_corvel_awt_XrwToolkit_getScreenResolution);
CV_NATIVE(Java_com_corvel_awt_AppletFrmImpl_create);
CV_NATIVE(Java_com_corvel_awt_AppletFrmImpl_setStatus);
CV_NATIVE(Java_com_corvel_awt_AppletFrame_setPeer);

namespace {

using Code = CvNativeEventCode;

// Stays at 100 throughout, so time never passes in these tests.
uint32_t gNow = 100;

// Builds by hand the few Java classes that the natives read or write, with only the fields they
// need, on top of the virtual machine that LangNativeTest sets up. A field's last number is its
// slot, and the tests read objects by slot with Word(), so the layouts here and the numbers in the
// tests must change together.
class PeerNatives : public LangNativeTest {
protected:
    void SetUp() override {
        LangNativeTest::SetUp();
        cvAwtSetHostCalls({.tickCount = [] { return gNow; }});
        ASSERT_EQ(cvAwtInitPeerOps(), 0);
        ASSERT_EQ(cvInitNativeEventQueue(), 0);
        // The one field, `id`, holds the handle of the native peer, and it is all that links a
        // Java peer object to its CvAwtPeer; 0 stands for no peer.
        peerClass_ = Define({.name = "com/corvel/awt/CompImpl",
                             .superclass = object_,
                             .fields = {{"id", "I", 0, 0}},
                             .instanceWords = 1});
        SetTypes(peerClass_, {CvType::Int});
        dimensionClass_ = Define({.name = "java/awt/Dimension",
                                  .superclass = object_,
                                  .fields = {{"width", "I", 0, 0}, {"height", "I", 0, 1}},
                                  .instanceWords = 2});
        SetTypes(dimensionClass_, {CvType::Int, CvType::Int});
        componentClass_ = Define({.name = "java/awt/Component",
                                  .superclass = object_,
                                  .fields = {{"background", "Ljava/awt/Color;", 0, 0}},
                                  .instanceWords = 1});
        SetTypes(componentClass_, {CvType::Reference});
        // The position in this list becomes the slot: wnd is 0, id 1, x 2, and so on to modifiers
        // at 8. Tests that check an NEvt count on this order.
        static constexpr const char* kNEvtFields[] = {
            "wnd", "id", "x", "y", "data1", "data2", "keycode", "keychar", "modifiers"};
        std::vector<FieldSpec> fields;
        for (uint32_t i = 0; i < std::size(kNEvtFields); i++)
            fields.push_back({kNEvtFields[i], "I", 0, i});
        nevtClass_ = Define({.name = "com/corvel/awt/NEvt",
                             .superclass = object_,
                             .fields = fields,
                             .instanceWords = 9});
        constexpr CvType kInt = CvType::Int;
        SetTypes(nevtClass_, {kInt, kInt, kInt, kInt, kInt, kInt, kInt, kInt, kInt});
        // A Java long takes two words, so the single field `peer` needs two instance words, and
        // both are typed Long.
        threadClass_ = Define({.name = "java/lang/Thread",
                               .superclass = object_,
                               .fields = {{"peer", "J", 0, 0}},
                               .instanceWords = 2});
        SetTypes(threadClass_, {CvType::Long, CvType::Long});
        // Holds just the static method that the thread made to wake the event thread runs.
        queueClass_ = Define({.name = "com/corvel/awt/XrwEvtQ",
                              .superclass = object_,
                              .methods = {{"eventThreadNotify", "()V",
                                           CvMethodAccess::Static | CvMethodAccess::Public}}});
        // Points at the first entry of the method array, which is right as long as
        // eventThreadNotify is the first method defined.
        notify_ = queueClass_->methods.get();
        // The body is a single return instruction, so a thread started on it has nothing to do.
        SetCode(notify_, {kReturn}, 0, 0);
    }

    // Undoes SetUp from the last step back: peers first, then the clock, and the virtual machine
    // at the end.
    void TearDown() override {
        cvAwtStopPeers();
        cvAwtSetHostCalls({});
        LangNativeTest::TearDown();
    }

    // Writes the id straight into the object, so a test can have a peer object whose id is 0,
    // stale or real without creating anything native.
    CvObject* PeerObject(int32_t id) {
        CvObject* object = cvAllocObject(peerClass_, false, 0, nullptr);
        cvObjectWord(*object, 0) = static_cast<uint32_t>(id);
        return object;
    }

    CvObject* NewObject(CvClass* cls) { return cvAllocObject(cls, false, 0, nullptr); }

    // Object words are unsigned; read as signed, an answer of -1 can be compared as such.
    static int32_t Word(CvObject* object, uint32_t slot) {
        return static_cast<int32_t>(cvObjectWord(*object, slot));
    }

    // Returns 1 when an event was written into `nevt` and 0 when none was ready. A new XrwEvtQ
    // object each time makes no difference, because the events are kept in the native queue and
    // not in the Java object.
    int32_t Next(CvObject* nevt) {
        return Call(Java_com_corvel_awt_XrwEvtQ_nextNEvt, "(Lcom/corvel/awt/NEvt;)I",
                    {RefArg(NewObject(queueClass_)), RefArg(nevt)}, false)
            .asInt();
    }

    // The JVM opcode for returning from a void method.
    static constexpr uint8_t kReturn = 0xb1;
    CvClass* peerClass_ = nullptr;
    CvClass* dimensionClass_ = nullptr;
    CvClass* componentClass_ = nullptr;
    CvClass* nevtClass_ = nullptr;
    CvClass* threadClass_ = nullptr;
    CvClass* queueClass_ = nullptr;
    CvMethod* notify_ = nullptr;
};

TEST_F(PeerNatives, APeerObjectWithoutAPeerGetsNothingDone) {
    // 0 is an object that has no peer, and 12345 an id that no peer holds, as left behind by one
    // that has gone. Both must be treated alike.
    for (const int32_t id : {0, 12345}) {
        CvObject* peer = PeerObject(id);
        EXPECT_EQ(
            Call(Java_com_corvel_awt_CompImpl_setVisible, "(Z)V", {RefArg(peer), IntArg(1)}, false)
                .exception,
            nullptr);
        EXPECT_EQ(
            Call(Java_com_corvel_awt_CompImpl_isFocusTraversable, "()Z", {RefArg(peer)}, false)
                .asInt(),
            0);
        CvObject* size = NewObject(dimensionClass_);
        // A value other than 0, so that the 0 read back must have been written by the native and
        // wasn't just left from allocation.
        cvObjectWord(*size, 0) = 77;
        EXPECT_EQ(Call(Java_com_corvel_awt_CompImpl_getPreferredSize0, "(Ljava/awt/Dimension;)V",
                       {RefArg(peer), RefArg(size)}, false)
                      .exception,
                  nullptr);
        EXPECT_EQ(Word(size, 0), 0);
        EXPECT_EQ(Word(size, 1), 0);
    }
    // The null argument still raises an exception though there is no peer: having no peer silences
    // the work, not the check of the argument.
    const NativeAnswer npe =
        Call(Java_com_corvel_awt_CompImpl_getLocationOnScreen0, "(Ljava/awt/Point;)V",
             {RefArg(PeerObject(0)), RefArg(nullptr)}, false);
    EXPECT_EQ(npe.exception, Exception("java/lang/NullPointerException"));
}

TEST_F(PeerNatives, APeerAnswersItsSizesAndFinalizeForgetsIt) {
    CvAwtPeer* native = cvAwtNewPeer(CvAwtPeerKind::Canvas);
    ASSERT_NE(native, nullptr);
    CvObject* peer = PeerObject(native->handle.word);
    CvObject* size = NewObject(dimensionClass_);
    (void)Call(Java_com_corvel_awt_CompImpl_getPreferredSize0, "(Ljava/awt/Dimension;)V",
               {RefArg(peer), RefArg(size)}, false);
    // A live peer with no preferred size of its own answers -1 by -1, which differs from the 0 by
    // 0 written when there is no peer.
    EXPECT_EQ(Word(size, 0), -1);
    EXPECT_EQ(Word(size, 1), -1);
    // The long takes two argument words, so the arguments are given in groups that Args joins into
    // one list.
    auto repaint =
        Args({{RefArg(peer)}, LongArg(0), {IntArg(1), IntArg(2), IntArg(10), IntArg(20)}});
    (void)Call(Java_com_corvel_awt_CompImpl_repaint0, "(JIIII)V", repaint, false);
    EXPECT_EQ(cvQueuedNativeEventCount(), 1);
    // Copied now, because finalize frees the native peer and clears the id in the Java object.
    const int32_t id = native->handle.word;
    (void)Call(Java_com_corvel_awt_CompImpl_finalize, "()V", {RefArg(peer)}, false);
    // Finalize has to cut every link: the id in the Java object, the lookup by handle, and the
    // repaint still queued for the peer, whose event goes back to the pool.
    EXPECT_EQ(Word(peer, 0), 0);
    EXPECT_EQ(cvAwtFindPeer(id), nullptr);
    EXPECT_EQ(cvQueuedNativeEventCount(), 0);
    EXPECT_EQ(cvNativeEventsInUse(), 0);
}

TEST_F(PeerNatives, TheToolkitAnswersTheScreenLessItsTaskBar) {
    platform::testing::UseOffscreen({240, 320});
    CvObject* toolkit = NewObject(object_);
    CvObject* size = NewObject(dimensionClass_);
    EXPECT_EQ(Call(Java_com_corvel_awt_XrwToolkit_getScreenSize0, "(Ljava/awt/Dimension;)V",
                   {RefArg(toolkit), RefArg(size)}, false)
                  .exception,
              nullptr);
    EXPECT_EQ(Word(size, 0), 240);
    // The screen is 320 high and the answer 295, so the task bar takes 25 from the height and
    // nothing from the width.
    EXPECT_EQ(Word(size, 1), 295);
    EXPECT_EQ(Call(Java_com_corvel_awt_XrwToolkit_getScreenSize0, "(Ljava/awt/Dimension;)V",
                   {RefArg(toolkit), RefArg(nullptr)}, false)
                  .exception,
              Exception("java/lang/NullPointerException"));
    EXPECT_EQ(Call(Java_com_corvel_awt_XrwToolkit_getDefFontSize, "()I", {RefArg(toolkit)}, false)
                  .asInt(),
              12);
    // Only the sign is checked, so the test doesn't depend on the resolution that the screen
    // reports.
    EXPECT_GT(
        Call(Java_com_corvel_awt_XrwToolkit_getScreenResolution, "()I", {RefArg(toolkit)}, false)
            .asInt(),
        0);
}

TEST_F(PeerNatives, AnAppletFrameIsMadeInItsBrowserWindowAndHandedToItsJavaFrame) {
    platform::testing::UseOffscreen({240, 320});
    platform::FrameWindow browser{"Page"};
    platform::Window page{browser};
    page.SetBounds({0, 0, 240, 280});
    // Java knows the page's window only by this number. The mapping outlives the call, so the test
    // drops it with cvAwtForgetWindow at the end.
    const uint32_t pageId = cvAwtWindowId(page);
    // Passes the id of the window to sit in, then the width of 200 and the height of 150.
    const auto create = [&](CvObject* frame, uint32_t window) {
        return Call(Java_com_corvel_awt_AppletFrmImpl_create, "(IIII)V",
                    {RefArg(frame), IntArg(static_cast<int32_t>(window)), IntArg(200), IntArg(150),
                     IntArg(0)},
                    false);
    };

    // A page window that is gone leaves no peer and raises nothing.
    CvObject* orphan = PeerObject(77);
    // No window was given this number, so the lookup fails just as it does for a page that has
    // closed.
    EXPECT_EQ(create(orphan, pageId + 1000).exception, nullptr);
    EXPECT_EQ(Word(orphan, 0), 0);

    CvObject* frame = PeerObject(0);
    EXPECT_EQ(create(frame, pageId).exception, nullptr);
    CvAwtPeer* native = cvAwtFindPeer(Word(frame, 0));
    ASSERT_NE(native, nullptr);
    ASSERT_NE(native->surface, nullptr);
    // The frame sits at the page's corner in the size that was asked for, 200 by 150, not
    // stretched to the page's 240 by 280.
    EXPECT_EQ(native->surface->window->Bounds(), (platform::Rect{0, 0, 200, 150}));
    // A null status is accepted without an exception. The cast is needed because the elements of a
    // braced list in a range-for must all have the same type.
    for (CvObject* status : {RunTimeString(u"loading..."), static_cast<CvObject*>(nullptr)})
        EXPECT_EQ(Call(Java_com_corvel_awt_AppletFrmImpl_setStatus, "(Ljava/lang/String;)V",
                       {RefArg(frame), RefArg(status)}, false)
                      .exception,
                  nullptr);

    CvClass* javaFrame = Define({.name = "com/corvel/awt/AppletFrame",
                                 .superclass = object_,
                                 .fields = {{"peer", "Ljava/awt/peer/ComponentPeer;", 0, 0}},
                                 .instanceWords = 1});
    SetTypes(javaFrame, {CvType::Reference});
    CvObject* holder = NewObject(javaFrame);
    EXPECT_EQ(Call(Java_com_corvel_awt_AppletFrame_setPeer, "(Ljava/awt/peer/ComponentPeer;)V",
                   {RefArg(holder), RefArg(frame)}, false)
                  .exception,
              nullptr);
    // Object fields hold references as words, so the pointer goes through cvReferenceOf before it
    // is compared.
    EXPECT_EQ(cvObjectWord(*holder, 0), cvReferenceOf(frame));

    (void)Call(Java_com_corvel_awt_CompImpl_finalize, "()V", {RefArg(frame)}, false);
    EXPECT_EQ(Word(frame, 0), 0);
    cvAwtForgetWindow(pageId);
}

TEST_F(PeerNatives, TheRealBackgroundIsTheComponentsOwn) {
    // The component starts without a background, and the answer is then a null reference. The peer
    // object has id 0 in both calls, so the colour can only come from the component.
    CvObject* component = NewObject(componentClass_);
    EXPECT_EQ(Call(Java_com_corvel_awt_CompImpl_getRealBg, "(Ljava/awt/Component;)Ljava/awt/Color;",
                   {RefArg(PeerObject(0)), RefArg(component)}, false)
                  .low,
              0u);
    // Any object will do as the colour, since the native hands back the reference and only its
    // identity is compared.
    CvObject* colour = NewObject(dimensionClass_);
    cvObjectWord(*component, 0) = cvReferenceOf(colour);
    EXPECT_EQ(Call(Java_com_corvel_awt_CompImpl_getRealBg, "(Ljava/awt/Component;)Ljava/awt/Color;",
                   {RefArg(PeerObject(0)), RefArg(component)}, false)
                  .asObject(),
              colour);
}

TEST_F(PeerNatives, TheEventThreadTakesEventsInOrderIntoItsNEvt) {
    // The values mostly differ from one another, so two fields swapped on the way into the NEvt
    // would show up in the slot check below.
    ASSERT_TRUE(cvPostNativeEvent({.target = 9,
                                   .code = Code::MousePress,
                                   .x = 3,
                                   .y = 4,
                                   .keycode = 5,
                                   .keychar = 6,
                                   .modifiers = 2,
                                   .data1 = 1,
                                   .data2 = 2},
                                  CvCoalesce::No));
    ASSERT_TRUE(cvPostNativeEvent({.target = 0, .code = Code::AppletNew, .x = 77}, CvCoalesce::No));
    CvObject* nevt = NewObject(nevtClass_);
    CvObject* queue = NewObject(queueClass_);
    // Peeking for a code passes over the mouse press in front and fills the NEvt from the applet
    // event, yet takes nothing: the next call still gets the press first.
    EXPECT_EQ(
        Call(Java_com_corvel_awt_XrwEvtQ_peekNEvt, "(Lcom/corvel/awt/NEvt;I)I",
             {RefArg(queue), RefArg(nevt), IntArg(static_cast<int32_t>(Code::AppletNew))}, false)
            .asInt(),
        1);
    EXPECT_EQ(Word(nevt, 1), 601);
    EXPECT_EQ(Word(nevt, 2), 77);
    EXPECT_EQ(Next(nevt), 1);
    // In slot order this is target 9, code 101, x 3, y 4, data1 1, data2 2, keycode 5, keychar 6
    // and modifiers 2. The data fields come before the keys here, though they were posted after
    // them.
    const std::vector<int32_t> fields = {9, 101, 3, 4, 1, 2, 5, 6, 2};
    for (uint32_t i = 0; i < fields.size(); i++)
        EXPECT_EQ(Word(nevt, i), fields[i]) << i;
    // The applet event that was peeked at earlier is still there and comes out in its turn.
    EXPECT_EQ(Next(nevt), 1);
    EXPECT_EQ(Word(nevt, 1), 601);
    EXPECT_EQ(Next(nevt), 0);
    // The NEvt holds copies, so each native event went back to the pool as soon as it was handed
    // over.
    EXPECT_EQ(cvNativeEventsInUse(), 0);
}

TEST_F(PeerNatives, APostWakesTheWaitingEventThreadOnceAtTheNextStep) {
    CvObject* queue = NewObject(queueClass_);
    // With nothing queued the answer is -1, and asking is also what marks the event thread as
    // waiting; a post has nobody to wake without that mark.
    EXPECT_EQ(Call(Java_com_corvel_awt_XrwEvtQ_hasNEvt, "()I", {RefArg(queue)}, false).asInt(), -1);
    EXPECT_TRUE(cvEventThreadWaiting());
    // Counted after the wait began and before the posts, so that any difference later comes from
    // the posts or from the wake.
    const uint32_t threadsBefore = [] {
        uint32_t n = 0;
        for (CvThread* t = cvScheduler().allThreads; t; t = t->next.get())
            n++;
        return n;
    }();
    ASSERT_TRUE(cvPostNativeEvent({.target = 1, .code = Code::MouseMove}, CvCoalesce::No));
    // A second post before the wake must not ask for a second one.
    ASSERT_TRUE(cvPostNativeEvent({.target = 1, .code = Code::MousePress}, CvCoalesce::No));
    // Nothing is made inside the post, which may run inside a native.
    uint32_t threads = 0;
    for (CvThread* t = cvScheduler().allThreads; t; t = t->next.get())
        threads++;
    EXPECT_EQ(threads, threadsBefore);
    // Called twice on purpose: the first call makes the waking thread, and the second must find
    // the request already served.
    cvWakeEventThreadIfAsked();
    cvWakeEventThreadIfAsked();
    threads = 0;
    CvThread* waker = nullptr;
    for (CvThread* t = cvScheduler().allThreads; t; t = t->next.get()) {
        // The list also holds the test's own thread, so the waker is looked for among the others.
        threads++;
        if (t != thread_)
            waker = t;
    }
    EXPECT_EQ(threads, threadsBefore + 1);
    ASSERT_NE(waker, nullptr);
    EXPECT_EQ(waker->state, CvThreadState::Runnable);
    // The new thread is ready to run, with eventThreadNotify as its current method. That Java
    // method does the waking, so the native side only has to start it.
    EXPECT_EQ(waker->currentFrame->common.method, notify_);
    EXPECT_FALSE(cvEventThreadWaiting());
}

TEST_F(PeerNatives, DuringAValidationTheEventThreadIsParkedUntilItCloses) {
    // Validations nest: two are opened here, so two must be closed before the event thread may go
    // on.
    cvBeginEventValidation();
    cvBeginEventValidation();
    CvObject* nevt = NewObject(nevtClass_);
    // Asking for an event during a validation suspends the calling thread instead of failing, so
    // no exception is set.
    const NativeAnswer parked =
        Call(Java_com_corvel_awt_XrwEvtQ_nextNEvt, "(Lcom/corvel/awt/NEvt;)I",
             {RefArg(NewObject(queueClass_)), RefArg(nevt)}, false);
    EXPECT_TRUE(thread_->has(CvThreadFlag::Suspended));
    EXPECT_EQ(parked.exception, nullptr);
    // Posting stays possible during a validation; the event simply waits in the queue.
    ASSERT_TRUE(cvPostNativeEvent({.target = 1, .code = Code::MouseMove}, CvCoalesce::No));
    EXPECT_FALSE(cvEventQueueIdle());
    cvEndEventValidation();
    // One of the two validations is still open, so the thread has to stay parked.
    EXPECT_TRUE(thread_->has(CvThreadFlag::Suspended));
    cvEndEventValidation();
    EXPECT_FALSE(thread_->has(CvThreadFlag::Suspended));
    // The posted event is still queued, as the next line shows, and yet the queue counts as idle.
    // Idle here doesn't mean empty: what changed since the earlier check is that the validation
    // closed.
    EXPECT_TRUE(cvEventQueueIdle());
    EXPECT_EQ(Next(nevt), 1);
}

}  // namespace
