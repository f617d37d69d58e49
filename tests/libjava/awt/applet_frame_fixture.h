#pragma once
// What the tests of the AWT's peers stand on: an applet frame peer in a page window of a shown
// browser frame, offscreen at 240 x 320, and the peers that a test makes in it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/create_args.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "platform/frame_window.h"
#include "platform/testing.h"

struct AppletFrameFixture : ::testing::Test {
    static void SetUpTestSuite() { platform::testing::UseOffscreen({240, 320}); }

    /// The AWT runs with `calls` as the host's; the applet frame is `width` by `height` at the top
    /// left of the page, and the events of its making are dropped.
    AppletFrameFixture(const CvAwtHostCalls& calls, int32_t width, int32_t height) {
        frame.Show();
        page.SetBounds({0, 0, 240, 280});
        cvAwtSetHostCalls(calls);
        EXPECT_EQ(cvAwtInitPeerOps(), 0);
        EXPECT_EQ(cvInitNativeEventQueue(), 0);
        pageId = cvAwtWindowId(page);
        applet = cvAwtNewPeer(CvAwtPeerKind::AppletFrame);
        EXPECT_EQ(cvAwtAppletFrameCreate(*applet, {pageId, 0, 0, width, height, nullptr}),
                  CvAwtPeerError::None);
        platform::testing::Settle();
        while (CvNativeEvent* event = cvTakeNativeEvent(*cvNativeEventQueue(), true, 0))
            cvFreeNativeEvent(event);
    }

    ~AppletFrameFixture() override {
        // Children before their containers.
        for (auto peer = made.rbegin(); peer != made.rend(); ++peer)
            cvAwtFreePeer(*peer);
        cvAwtFreePeer(applet);
        cvAwtForgetWindow(pageId);
        cvAwtStopPeers();
        cvAwtSetHostCalls({});
    }

    /// Keeps a peer that the test made, to be freed with the fixture.
    CvAwtPeer* Keep(CvAwtPeer* peer, CvAwtPeerError error) {
        EXPECT_EQ(error, CvAwtPeerError::None);
        made.push_back(peer);
        return peer;
    }

    platform::FrameWindow frame{"Page"};
    platform::Window page{frame};
    uint32_t pageId = 0;
    CvAwtPeer* applet = nullptr;
    std::vector<CvAwtPeer*> made;
};
