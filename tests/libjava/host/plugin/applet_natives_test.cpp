// The natives through which the Java applet manager reads an applet's record and asks the browser
// for a status text or a document, over a hand-made XAppletInfo and a browser that writes down
// what it is asked.

#include <string>
#include <vector>

#include "libjava/host/plugin/applet_record.h"
#include "libjava/host/plugin/browser_calls.h"
#include "tests/libjava/host/lang/native_call_fixture.h"

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_create);
CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getWidth);
CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getTopWnd);
CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getAppletClass);
CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getCodeBase);
CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getDocumentUrl);
CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getArg);
CV_NATIVE(Java_com_corvel_applet_XAppletInfo_setAppletFinished);
CV_NATIVE(Java_com_corvel_applet_XAppletContext_showStatus0);
CV_NATIVE(Java_com_corvel_applet_XAppletContext_showDocument0);

namespace {

std::vector<std::string> gAsked;

int32_t Status(NPP, const char* text) {
    gAsked.push_back(std::string{"status '"} + text + "'");
    return 0;
}

NPError GetUrl(NPP, const char* url, const char* target) {
    gAsked.push_back(std::string{"geturl "} + url + " " + target);
    return NPERR_NO_ERROR;
}

class AppletNativesTest : public LangNativeTest {
protected:
    void SetUp() override {
        LangNativeTest::SetUp();
        info_ = Define({.name = "com/corvel/applet/XAppletInfo",
                        .superclass = object_,
                        .fields = {{"infoId", "I", 0, 0}},
                        .instanceWords = 1});
        SetTypes(info_, {CvType::Int});
        browser_.status = Status;
        browser_.geturl = GetUrl;
        cvSaveBrowserFuncs(&browser_);
        gAsked.clear();
        auto made = std::make_unique<CvAppletInstance>();
        made->npp = &npp_;
        made->width = 240;
        made->code = "Clock";
        made->documentUrl = "http://host/a/page.html";
        made->parameters = {"width=100", "text=hi"};
        applet_ = cvAddApplet(std::move(made));
    }

    void TearDown() override {
        cvForgetApplets();
        cvSaveBrowserFuncs(nullptr);
        LangNativeTest::TearDown();
    }

    /// An XAppletInfo made with the applet's handle.
    CvObject* NewInfo(int32_t handle) {
        CvObject* info = cvAllocObject(info_, false, 0, nullptr);
        EXPECT_EQ(Call(Java_com_corvel_applet_XAppletInfo_create, "(I)V",
                       {RefArg(info), IntArg(handle)}, false)
                      .status,
                  CV_RUN_LAST_RETURN);
        return info;
    }

    std::string Bytes(CvNativeFunction getter, CvObject* info,
                      std::vector<NativeArgument> more = {}, const char* descriptor = "()[B") {
        std::vector<NativeArgument> arguments{RefArg(info)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const NativeAnswer answer = Call(getter, descriptor, arguments, false);
        if (answer.exception)
            return "raised";
        CvObject* array = answer.asObject();
        return {reinterpret_cast<const char*>(array->data()),
                static_cast<size_t>(array->lengthOrLink)};
    }

    CvClass* info_ = nullptr;
    NPNetscapeFuncs browser_;
    NPP_t npp_;
    CvAppletInstance* applet_ = nullptr;
};

TEST_F(AppletNativesTest, AnswerTheRecordsTextsWithADotForAMissingCodeBase) {
    CvObject* info = NewInfo(applet_->handle.word);
    EXPECT_EQ(Bytes(Java_com_corvel_applet_XAppletInfo_getAppletClass, info), "Clock");
    EXPECT_EQ(Bytes(Java_com_corvel_applet_XAppletInfo_getCodeBase, info), ".");
    EXPECT_EQ(Bytes(Java_com_corvel_applet_XAppletInfo_getDocumentUrl, info),
              "http://host/a/page.html");
    EXPECT_EQ(Bytes(Java_com_corvel_applet_XAppletInfo_getArg, info, {IntArg(0)}, "(I)[B"),
              "width=100");
    applet_->code.reset();
    EXPECT_EQ(Bytes(Java_com_corvel_applet_XAppletInfo_getAppletClass, info), "raised");
}

// The applet manager tells a record that has gone (NullPointerException) from memory running out.
TEST_F(AppletNativesTest, RaiseOutOfMemoryErrorForATextThatTheHeapCannotHold) {
    constexpr size_t kBeyondTheHeap = 64 << 20;
    applet_->code = std::string(kBeyondTheHeap, 'x');
    CvObject* info = NewInfo(applet_->handle.word);
    const NativeAnswer answer =
        Call(Java_com_corvel_applet_XAppletInfo_getAppletClass, "()[B", {RefArg(info)}, false);
    EXPECT_EQ(answer.exception, Exception("java/lang/OutOfMemoryError"));
}

TEST_F(AppletNativesTest, RaiseForAnIndexOutsideTheParameters) {
    CvObject* info = NewInfo(applet_->handle.word);
    for (int32_t index : {-1, 2, INT32_MAX}) {
        const NativeAnswer answer = Call(Java_com_corvel_applet_XAppletInfo_getArg, "(I)[B",
                                         {RefArg(info), IntArg(index)}, false);
        EXPECT_EQ(answer.exception, Exception("java/lang/ArrayIndexOutOfBoundsException")) << index;
    }
}

TEST_F(AppletNativesTest, AnswerTheAwtIdOfThePageWindowUntilTheRecordGoes) {
    CvObject* info = NewInfo(applet_->handle.word);
    auto topWnd = [&] {
        return Call(Java_com_corvel_applet_XAppletInfo_getTopWnd, "()I", {RefArg(info)}, false)
            .asInt();
    };
    EXPECT_EQ(topWnd(), 0) << "no window before the first assignment";
    int pageWindow = 0;
    cvNameTopWindow(*applet_, &pageWindow);
    const CvHandle id{topWnd()};
    EXPECT_NE(id.word, applet_->handle.word) << "a window id of its own, not the record's";
    EXPECT_EQ(cvHandleFindRecord(id, CvHandleKind::AwtWindow), &pageWindow);
    cvFreeAppletInstance(cvTakeApplet(applet_));
    EXPECT_EQ(cvHandleFindRecord(id, CvHandleKind::AwtWindow), nullptr);
}

TEST_F(AppletNativesTest, RaiseOnceThePlugInHasFreedTheRecord) {
    CvObject* info = NewInfo(applet_->handle.word);
    EXPECT_EQ(
        Call(Java_com_corvel_applet_XAppletInfo_getWidth, "()I", {RefArg(info)}, false).asInt(),
        240);
    cvFreeAppletInstance(cvTakeApplet(applet_));
    for (CvNativeFunction getter : {Java_com_corvel_applet_XAppletInfo_getWidth,
                                    Java_com_corvel_applet_XAppletInfo_getTopWnd})
        EXPECT_EQ(Call(getter, "()I", {RefArg(info)}, false).exception,
                  Exception("java/lang/NullPointerException"));
    // A report of the end that comes too late changes nothing.
    EXPECT_EQ(
        Call(Java_com_corvel_applet_XAppletInfo_setAppletFinished, "()V", {RefArg(info)}, false)
            .status,
        CV_RUN_LAST_RETURN);
}

TEST_F(AppletNativesTest, ReportingTheEndClearsTheActiveFlagAndDetachesTheInfo) {
    applet_->active = true;
    CvObject* info = NewInfo(applet_->handle.word);
    (void)Call(Java_com_corvel_applet_XAppletInfo_setAppletFinished, "()V", {RefArg(info)}, false);
    EXPECT_FALSE(applet_->active);
    EXPECT_EQ(cvObjectWord(*info, 0), 0u);
    EXPECT_EQ(
        Call(Java_com_corvel_applet_XAppletInfo_getWidth, "()I", {RefArg(info)}, false).exception,
        Exception("java/lang/NullPointerException"));
}

TEST_F(AppletNativesTest, HandTheBrowserExactlyTheStatusBytesAndTheDocument) {
    const int32_t id = applet_->handle.word;
    (void)Call(Java_com_corvel_applet_XAppletContext_showStatus0, "(I[B)V",
               {IntArg(id), RefArg(ByteArray("loading..."))});
    (void)Call(Java_com_corvel_applet_XAppletContext_showStatus0, "(I[B)V",
               {IntArg(id), RefArg(nullptr)});
    (void)Call(Java_com_corvel_applet_XAppletContext_showDocument0, "(I[B[B)V",
               {IntArg(id), RefArg(ByteArray("http://host/next.html")), RefArg(ByteArray("_top"))});
    // No instance: nothing reaches the browser.
    (void)Call(Java_com_corvel_applet_XAppletContext_showStatus0, "(I[B)V",
               {IntArg(0), RefArg(ByteArray("lost"))});
    EXPECT_EQ(gAsked, (std::vector<std::string>{"status 'loading...'", "status ''",
                                                "geturl http://host/next.html _top"}));
}

TEST_F(AppletNativesTest, RefuseADocumentWithoutTargetAndAskNothing) {
    const NativeAnswer answer =
        Call(Java_com_corvel_applet_XAppletContext_showDocument0, "(I[B[B)V",
             {IntArg(applet_->handle.word), RefArg(ByteArray("http://host/")), RefArg(nullptr)});
    EXPECT_EQ(answer.exception, Exception("java/lang/NullPointerException"));
    EXPECT_TRUE(gAsked.empty());
}

}  // namespace
