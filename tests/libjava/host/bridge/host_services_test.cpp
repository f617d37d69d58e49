// The browser's services before an applet has handed them over, as under javarun: every call
// answers its failure instead of calling through a missing table.

#include <gtest/gtest.h>

#include "libjava/host/bridge/host_services.h"

namespace {

// Calls the cvHost functions first with no tables installed and then through a services record
// holding two small ones. Without a table each call gives its own failure answer, and null
// connections and decoders are accepted as arguments. The installed tables are shared by the whole
// program, so each test ends with both of them set to null.
TEST(HostServices, WithoutTheBrowsersTablesEveryCallFails) {
    cvSetHostNetFuncs(nullptr);
    cvSetHostImageFuncs(nullptr);
    EXPECT_EQ(cvHostNetOpen("http://example.com/"), nullptr);
    EXPECT_EQ(cvHostNetSendRequest(nullptr, JavaHttp_Get, false), JavaNet_Failed);
    EXPECT_EQ(cvHostNetReadStatus(nullptr), JavaNet_Failed);
    EXPECT_FALSE(cvHostNetUsesProxy());
    EXPECT_EQ(cvHostNetRead(nullptr, nullptr, 0), JavaRead_Failed);
    EXPECT_EQ(cvHostNetGetContentLength(nullptr), -1);
    // Starting from 7 shows that a failed lookup leaves the offset untouched; the size query below
    // instead overwrites its 5s with 0.
    int32_t offset = 7;
    int32_t length = 7;
    EXPECT_FALSE(cvHostNetFindHeader(nullptr, "Content-Type", &offset, &length));
    EXPECT_EQ(offset, 7);
    cvHostNetClose(nullptr);

    EXPECT_EQ(cvHostImageCreateDecoder(0, 0), nullptr);
    EXPECT_NE(cvHostImageCopyPixels(nullptr, nullptr, 0, 0, 0, 0), kJavaPixelsCopied);
    // Starts at 0 so that the -1 written by the failed step can be told from an untouched value.
    int32_t due = 0;
    const TJavaImageData data{};
    EXPECT_EQ(cvHostImageStep(nullptr, &data, &due), JavaImage_Failed);
    EXPECT_EQ(due, -1);
    int32_t width = 5;
    int32_t height = 5;
    cvHostImageGetSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(cvHostImageGetType(nullptr), JavaImageType_None);
    uint32_t flags = 0;
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_EQ(cvHostImagePollFrame(nullptr, &flags, &x, &y, &width, &height), kJavaNoFrameUpdate);
}

// Each table fills in a single function, so these two calls are the only ones made while the
// record is installed.
TEST(HostServices, TheServicesRecordGivesBothTables) {
    const TJavaNetFuncs net{.UsesProxy = [] { return true; }};
    const TJavaImageFuncs image{.CopyPixels = [](TJavaImageContext*, uint32_t*, int32_t, int32_t,
                                                 int32_t, int32_t) { return kJavaPixelsCopied; }};
    const TJavaHostFuncs services{&net, &image};
    cvSetHostServices(&services);
    EXPECT_TRUE(cvHostNetUsesProxy());
    EXPECT_EQ(cvHostImageCopyPixels(nullptr, nullptr, 0, 0, 0, 0), kJavaPixelsCopied);
    // No record leaves the tables as they were.
    cvSetHostServices(nullptr);
    EXPECT_TRUE(cvHostNetUsesProxy());
    // Both tables are locals of this test, so they are taken out before they go out of scope.
    cvSetHostNetFuncs(nullptr);
    cvSetHostImageFuncs(nullptr);
}

}  // namespace
