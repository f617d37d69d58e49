// The queue of host messages: the reserved report of low memory, and messages that nobody answers.
#include <gtest/gtest.h>

#include "core/browser.h"
#include "core/host/message_queue.h"
#include "tools/headless/host.h"

namespace {

// The tests post messages to the queue of a headless host, take them out again and check their
// order, their number and whether the abandon callback ran. The callback adds to this counter,
// which the tests share, so a test that reads it sets it to zero first.
int abandoned = 0;

THostMsg Question() {
    THostMsg msg{static_cast<THostMsgKind>(HostMsg_FirstCustom)};
    msg.abandon = [](THostMsg&) { ++abandoned; };
    return msg;
}

THostMsg Take(TBrowser& engine) {
    THostMsg msg;
    EXPECT_TRUE(TBrowser_TakeHostMsg(engine, 0, msg));
    return msg;
}

TEST(HostMessages, TheLowMemoryReportGoesFirstAndOnlyOnceAtATime) {
    HeadlessHost host;
    ASSERT_TRUE(host.started());
    TBrowser& engine = host.engine();
    THostMsg question = Question();
    ASSERT_TRUE(TBrowser_PostHostMsg(engine, question));
    constexpr size_t kAsked = 4096;
    TBrowser_PostOutOfMemory(engine, DocumentError::OutOfMemory, kAsked);
    TBrowser_PostOutOfMemory(engine, DocumentError::OutOfMemoryForImages, kAsked);
    // Three posts leave two messages: the question and the first report. The second report came
    // while the first was still queued, so it was dropped and did not replace it, as the error
    // read below shows.
    ASSERT_EQ(TBrowser_GetHostMsgCount(engine), 2);

    THostMsg report = Take(engine);
    EXPECT_EQ(report.kind, HostMsg_DocumentError);
    EXPECT_EQ(report.documentError.error, DocumentError::OutOfMemory);
    EXPECT_EQ(report.documentError.requestedSize, kAsked);
    THostMsg_Free(report);
    EXPECT_EQ(TBrowser_GetHostMsgCount(engine), 1);

    // Taken, the reserved element is free for the next report.
    TBrowser_PostOutOfMemory(engine, DocumentError::OutOfMemoryForImages, kAsked);
    ASSERT_EQ(TBrowser_GetHostMsgCount(engine), 2);
    report = Take(engine);
    EXPECT_EQ(report.documentError.error, DocumentError::OutOfMemoryForImages);
    THostMsg_Free(report);
}

TEST(HostMessages, AnAnsweredMessageIsNotAbandonedWhenFreed) {
    HeadlessHost host;
    ASSERT_TRUE(host.started());
    abandoned = 0;
    THostMsg question = Question();
    ASSERT_TRUE(TBrowser_PostHostMsg(host.engine(), question));
    THostMsg taken = Take(host.engine());
    // The reply has to come before the free, because freeing a message that nobody answered runs
    // its abandon callback.
    TBrowser_ReplyHostMsg(host.engine(), taken, {.accepted = true});
    THostMsg_Free(taken);
    EXPECT_EQ(abandoned, 0);
}

TEST(HostMessages, TearDownAbandonsEachQueuedMessageOnce) {
    abandoned = 0;
    {
        HeadlessHost host;
        ASSERT_TRUE(host.started());
        for (int i = 0; i < 3; ++i) {
            THostMsg question = Question();
            ASSERT_TRUE(TBrowser_PostHostMsg(host.engine(), question));
        }
        // This report waits in the queue with the three questions but has no counting callback, so
        // the total stays at 3.
        TBrowser_PostOutOfMemory(host.engine(), DocumentError::OutOfMemory, 1);
    }
    // Read after the inner block, since the destructor of the host does the tear-down.
    EXPECT_EQ(abandoned, 3);
}

}  // namespace
