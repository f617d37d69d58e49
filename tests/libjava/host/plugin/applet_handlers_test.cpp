// The plug-in's handlers as the browser calls them, over a browser that writes down its timer
// calls: records, the one virtual machine of the page, the timer that drives it, applet events,
// destruction and shutdown, also when they arrive inside a slice.

#include "libjava/host/plugin/applet_handlers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/toolkit/toolkit_hooks.h"
#include "libjava/host/plugin/applet_host_needs.h"
#include "libjava/host/plugin/applet_record.h"
#include "libjava/host/plugin/browser_calls.h"
#include "libjava/host/plugin/vm_host.h"
#include "libjava/host/vm/vm_driver.h"
#include "libjava/kernel/vm/support/vm_clock.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "tests/support/locale_scope.h"
#include "tests/support/temp_device.h"

using testing::HasSubstr;

namespace {

/// What the browser is asked and what it answers.
struct FakeBrowser {
    NPNetscapeFuncs funcs;
    TPluginExtFuncs ext;
    TPluginExtFuncs refusedExt;
    TJavaHostFuncs services;
    bool answerServices = true;
    std::string documentUrl = "http://host/a/page%20one.html";
    bool useProxy = false;
    std::string proxyHost;
    std::string noProxyHosts;
    int32_t proxyPort = 0;
    std::map<NPP, std::string> names;
    std::vector<std::string> timerCalls;
    int32_t textsOut = 0;
};
FakeBrowser* gBrowser = nullptr;

char* BrowserText(const std::string& text) {
    gBrowser->textsOut++;
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void MemFree(void* block) {
    gBrowser->textsOut--;
    std::free(block);
}

NPError GetValue(NPP, int32_t variable, void* value) {
    if (variable != kPluginExtVariable)
        return NPERR_GENERIC_ERROR;
    *static_cast<const TPluginExtFuncs**>(value) = &gBrowser->ext;
    return NPERR_NO_ERROR;
}

void StartTimer(NPP npp, uint32_t period, TPluginTimerFunc) {
    gBrowser->timerCalls.push_back("start " + gBrowser->names[npp] + " " + std::to_string(period));
}

void StopTimer(NPP npp) {
    gBrowser->timerCalls.push_back("stop " + gBrowser->names[npp]);
}

class AppletHandlers : public testing::Test {
protected:
    void SetUp() override {
        gBrowser = &browser_;
        browser_.funcs.getvalue = GetValue;
        browser_.funcs.memfree = MemFree;
        TPluginExtFuncs& ext = browser_.ext;
        ext.GetDocumentUrl = [](NPP) { return BrowserText(gBrowser->documentUrl); };
        ext.GetProxyHost = [](NPP) { return BrowserText(gBrowser->proxyHost); };
        ext.GetNoProxyList = [](NPP) { return BrowserText(gBrowser->noProxyHosts); };
        ext.GetUseProxy = [](NPP) { return static_cast<uint8_t>(gBrowser->useProxy); };
        ext.GetHttpProxyPort = [](NPP) { return gBrowser->proxyPort; };
        ext.StartTimer = StartTimer;
        ext.StopTimer = StopTimer;
        ext.GetHostServices = [](NPP) -> const void* {
            return gBrowser->answerServices ? &gBrowser->services : nullptr;
        };
        // As the plug-in's own start does.
        cvSetAppletAwtCalls(&cvAwtAppletCalls());
        // The AWT's natives are not here, so the applet manager cannot start: the machine's main
        // thread ends at once by UnsatisfiedLinkError, and the handlers are driven all the same.
        cvSetAppletManagerExpected(false);
        ASSERT_EQ(cvPluginInitialize(&browser_.funcs), NPERR_NO_ERROR);
        (void)cvTakePluginTrace();
    }

    void TearDown() override {
        (void)cvPluginShutdown();
        cvSetAppletManagerExpected(true);
        cvSetAppletAwtCalls(nullptr);
        gBrowser = nullptr;
    }

    /// A new instance named `name` with the attributes given as name, value pairs.
    NPError New(NPP_t& npp, const std::string& name,
                std::vector<std::pair<const char*, const char*>> attributes) {
        browser_.names[&npp] = name;
        std::vector<char*> names;
        std::vector<char*> values;
        for (auto& [attribute, value] : attributes) {
            names.push_back(const_cast<char*>(attribute));
            values.push_back(const_cast<char*>(value));
        }
        char type[] = "application/x-java";
        return cvNPP_New(type, &npp, NP_EMBED, static_cast<int16_t>(names.size()), names.data(),
                         values.data(), nullptr);
    }

    /// A window assignment; the browser may have no platform window to hand over.
    static NPError Window(NPP_t& npp, uint32_t width, uint32_t height, bool platformWindow = true) {
        static int windowBytes = 0;
        NPWindow window{
            .window = platformWindow ? &windowBytes : nullptr, .width = width, .height = height};
        return cvNPP_SetWindow(&npp, &window);
    }

    static CvAppletInstance& Applet(NPP_t& npp) {
        return *static_cast<CvAppletInstance*>(npp.pdata);
    }

    /// The queued applet events, as code and the name of the instance whose record they name.
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        const CvNativeEventQueue* queue = cvNativeEventQueue();
        for (const CvNativeEvent* event = queue ? queue->readyHead : nullptr; event;
             event = event->next) {
            std::string name = "(freed)";
            if (const CvAppletInstance* applet = cvFindApplet(CvHandle{event->x});
                applet && applet->npp)
                name = browser_.names[applet->npp];
            events.push_back(std::to_string(static_cast<int32_t>(event->code)) + " " + name);
        }
        return events;
    }

    std::vector<std::string> TakeTimerCalls() { return std::exchange(browser_.timerCalls, {}); }

    TempDevice device_;
    FakeBrowser browser_;
};

TEST_F(AppletHandlers, RefuseAnAppletWhoseCodeHasNoValueAndKeepNoRecord) {
    NPP_t first;
    NPP_t broken;
    ASSERT_EQ(New(first, "first", {{"code", "A.class"}}), NPERR_NO_ERROR);
    (void)cvTakePluginTrace();
    EXPECT_EQ(New(broken, "broken", {{"width", "10"}, {"code", nullptr}}), NPERR_GENERIC_ERROR);
    EXPECT_EQ(broken.pdata, nullptr);
    EXPECT_EQ(cvTakePluginTrace(), "ERROR : Illegal code tag. code=null\n");
    EXPECT_EQ(cvAppletListHead(), first.pdata);
    EXPECT_EQ(cvApplets().records.size(), 1u);
}

TEST_F(AppletHandlers, RefuseAnAppletWhenTheBrowserHasNoServicesForIt) {
    browser_.answerServices = false;
    NPP_t npp;
    EXPECT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_GENERIC_ERROR);
    EXPECT_EQ(npp.pdata, nullptr);
    EXPECT_EQ(cvTakePluginTrace(), "ERROR : Cor-vel2 plugin extention is not supported.\n");
    EXPECT_FALSE(cvVmHostRunning());
}

TEST_F(AppletHandlers, BootOneVirtualMachineForThePageAndListTheNewestAppletFirst) {
    NPP_t first;
    NPP_t second;
    ASSERT_EQ(New(first, "first", {{"code", "A"}, {"codebase", "classes%2Fv1"}}), NPERR_NO_ERROR);
    ASSERT_TRUE(cvVmHostRunning());
    const char* const* properties = cvPluginVmOptions().properties;
    ASSERT_EQ(New(second, "second", {{"code", "B"}}), NPERR_NO_ERROR);
    EXPECT_EQ(cvPluginVmOptions().properties, properties) << "made once";
    EXPECT_EQ(cvAppletListHead(), second.pdata);
    const CvAppletInstance& applet = Applet(first);
    EXPECT_EQ(applet.codeBase, "classes/v1");
    EXPECT_EQ(applet.documentUrl, "http://host/a/page one.html");
    EXPECT_EQ(applet.width, -1);
    EXPECT_FALSE(applet.active);
    EXPECT_EQ(browser_.textsOut, 0) << "every text of the browser's is released";
}

TEST_F(AppletHandlers, KeepTheParametersInUtf8WhateverThePagesCharset) {
    browser_.ext.GetDocumentCharset = [](NPP) { return "shift_jis"; };
    NPP_t npp;
    ASSERT_EQ(New(npp, "a", {{"code", "A"}, {"text", "\x93\xfa\x96\x7b"}}), NPERR_NO_ERROR);
    EXPECT_EQ(Applet(npp).parameters, (std::vector<std::string>{"text=\xe6\x97\xa5\xe6\x9c\xac"}));
}

TEST_F(AppletHandlers, AnnounceTheFirstWindowAndStartTheTimerOnceThenAnnounceNewSizes) {
    NPP_t npp;
    ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(npp, 200, 100, false), NPERR_NO_ERROR);
    EXPECT_TRUE(Applet(npp).active);
    EXPECT_EQ(Events(), (std::vector<std::string>{"601 a"}));
    EXPECT_EQ(TakeTimerCalls(), (std::vector<std::string>{"start a 0"}));
    ASSERT_EQ(Window(npp, 120, 80, false), NPERR_NO_ERROR);
    EXPECT_EQ(Events(), (std::vector<std::string>{"601 a", "607 a"}));
    EXPECT_EQ(Applet(npp).width, 120);
    EXPECT_EQ(Applet(npp).height, 80);
    EXPECT_TRUE(TakeTimerCalls().empty());
}

TEST_F(AppletHandlers, DriveTheVirtualMachineFromOneTimerThatMovesWithTheApplets) {
    NPP_t first;
    NPP_t second;
    ASSERT_EQ(New(first, "first", {{"code", "A"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(first, 10, 10), NPERR_NO_ERROR);
    ASSERT_EQ(New(second, "second", {{"code", "B"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(second, 10, 10), NPERR_NO_ERROR);
    EXPECT_EQ(TakeTimerCalls(),
              (std::vector<std::string>{"start first 0", "stop first", "start second 0"}));
    ASSERT_EQ(cvNPP_Destroy(&second, nullptr), NPERR_NO_ERROR);
    EXPECT_EQ(TakeTimerCalls(), (std::vector<std::string>{"stop second", "start first 0"}));
    ASSERT_EQ(cvNPP_Destroy(&first, nullptr), NPERR_NO_ERROR);
    EXPECT_EQ(TakeTimerCalls(), (std::vector<std::string>{"stop first"}));
}

TEST_F(AppletHandlers, DestroyingAnAppletDropsOnlyItsOwnEventsAndAnnouncesItsEnd) {
    NPP_t first;
    NPP_t second;
    ASSERT_EQ(New(first, "first", {{"code", "A"}}), NPERR_NO_ERROR);
    ASSERT_EQ(New(second, "second", {{"code", "B"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(first, 10, 10), NPERR_NO_ERROR);
    ASSERT_EQ(Window(second, 10, 10), NPERR_NO_ERROR);
    const CvHandle firstHandle = Applet(first).handle;
    ASSERT_EQ(cvNPP_Destroy(&first, nullptr), NPERR_NO_ERROR);
    EXPECT_EQ(first.pdata, nullptr);
    EXPECT_EQ(cvFindApplet(firstHandle), nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"601 second", "602 (freed)"}));
    EXPECT_EQ(cvNPP_Destroy(&first, nullptr), NPERR_GENERIC_ERROR);
    EXPECT_EQ(cvTakePluginTrace(), "ERROR : cvNPP_Destroy : applet instance is null.\n");
}

TEST_F(AppletHandlers, IdleWhenNothingCanRunAndAtOnceWhenAThreadCan) {
    const struct {
        int32_t sliceResult;
        bool eventsWaiting;
        uint32_t period;
    } cases[] = {
        {1, false, 0},    {40, false, 40}, {500, false, 500}, {5000, false, 5000},
        {-1, false, 100}, {0, false, 100}, {-1, true, 0},     {500, true, 0},
    };
    for (auto [sliceResult, eventsWaiting, period] : cases)
        EXPECT_EQ(cvTimerPeriodAfter(sliceResult, eventsWaiting), period)
            << sliceResult << " " << eventsWaiting;
}

TEST_F(AppletHandlers, PumpTheVirtualMachineAndSlowTheTimerOnceNothingRuns) {
    NPP_t npp;
    ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(npp, 10, 10), NPERR_NO_ERROR);
    (void)TakeTimerCalls();
    // Without its applet manager the main thread ends at once.
    for (int i = 0; i < 100 && cvPumpVm(true) != 0; i++) {
    }
    EXPECT_EQ(TakeTimerCalls(), (std::vector<std::string>{"start a 100"}));
    cvArmHostTimerOnce();
    EXPECT_EQ(TakeTimerCalls(), (std::vector<std::string>{"start a 0"}));
}

TEST_F(AppletHandlers, LetTheTimerWaitForAThreadThatSleepsBrieflyInPlaceOfSpinning) {
    NPP_t npp;
    ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(npp, 10, 10), NPERR_NO_ERROR);
    // A thread asleep for 40 ms, nearer than the slice's short-wait threshold: the slice reports
    // the machine runnable, but the timer need only come back when the thread wakes.
    constexpr uint64_t kSleepMillis = 40;
    uint32_t noJavaThread = 0;
    CvThread* sleeper = cvNewThread(1, &noJavaThread);
    ASSERT_NE(sleeper, nullptr);
    uint32_t high = 0;
    uint32_t low = 0;
    cvCurrentTimeMillis(high, low);
    const uint64_t wake = ((uint64_t{high} << 32) | low) + kSleepMillis;
    cvSleepThread(*sleeper, static_cast<uint32_t>(wake >> 32), static_cast<uint32_t>(wake));
    (void)TakeTimerCalls();
    EXPECT_EQ(cvPumpVm(true), 1);
    const std::optional<uint32_t> period = cvTimerPeriod();
    ASSERT_TRUE(period);
    EXPECT_GT(*period, 0u);
    EXPECT_LE(*period, kSleepMillis);
}

TEST_F(AppletHandlers, ReadTheConfigurationAndTheProxyIntoTheOptions) {
    device_.Write("Program Files/Brimlark3/corvel.conf",
                  "heapsize = 1024\nstacksize = 64\nclasspath = /apps\n"
                  "<system>\nuser.a = 1\n</system>\n<more>\nuser.b = 2\n</more>\n");
    browser_.useProxy = true;
    browser_.proxyHost = "proxy.example";
    browser_.proxyPort = 8080;
    NPP_t npp;
    ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR);
    const CvVmOptions& options = cvPluginVmOptions();
    EXPECT_EQ(options.heapBytes, 1048576u);
    EXPECT_EQ(options.stackWords, 16384u);
    EXPECT_STREQ(options.classPath, "/apps");
    EXPECT_STREQ(options.mainClassName, "com.corvel.applet.XAppletManager");
    EXPECT_EQ(
        std::vector<std::string>(options.properties, options.properties + options.propertyCount),
        (std::vector<std::string>{"user.b=2", "user.a=1", "http.proxyPort=8080",
                                  "http.proxyHost=proxy.example", "corvel.bootmode=applet"}));
    EXPECT_EQ(cvSliceLimits().switches, 100);
    EXPECT_EQ(cvSliceLimits().timeMillis, 100);
    EXPECT_EQ(browser_.textsOut, 0);
}

TEST_F(AppletHandlers, BootWithTheFilesPropertiesAndClassPathReadInTheDevicesCodePage) {
    // The file is 8-bit text of the device's code page; Java's texts come in modified UTF-8.
    const struct {
        const char* locale;
        const char* value;
        const char* inJava;
    } cases[] = {
        {"ja_JP.UTF-8", "\x93\xfa\x96\x7b", "\xe6\x97\xa5\xe6\x9c\xac"},
        {"en_US.UTF-8", "caf\xe9", "caf\xc3\xa9"},
        // A byte that begins no Shift_JIS character, and a character cut by the end.
        {"ja_JP.UTF-8", "\x82!\x93", "\xef\xbf\xbd!\xef\xbf\xbd"},
    };
    for (auto [locale, value, inJava] : cases) {
        const LocaleScope scope{locale};
        device_.Write("Program Files/Brimlark3/corvel.conf",
                      std::string{"classpath = \\apps;\\"} + value +
                          "\n<system>\nuser.place = " + value + "\n</system>\n");
        NPP_t npp;
        ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR) << inJava;
        ASSERT_TRUE(cvVmHostRunning()) << inJava;
        const CvVmOptions& options = cvPluginVmOptions();
        ASSERT_EQ(options.propertyCount, 2);
        EXPECT_EQ(options.properties[0], std::string{"user.place="} + inJava);
        EXPECT_EQ(options.classPath, std::string{"\\apps;\\"} + inJava);
        ASSERT_EQ(cvPluginShutdown(), NPERR_NO_ERROR);
        ASSERT_EQ(cvPluginInitialize(&browser_.funcs), NPERR_NO_ERROR);
    }
}

// Each file added is one that comes before the others, so each takes over.
TEST_F(AppletHandlers, ReadTheFirstConfigurationOfTheInstallFolderItsLibAndTheDevicesLib) {
    const struct {
        const char* path;
        const char* file;
        uint32_t heapBytes;
    } cases[] = {
        {"lib/corvel.conf", "heapsize = 1024", 1048576},
        {"Program Files/Brimlark3/lib/corvel.conf", "heapsize = 2048", 2097152},
        {"Program Files/Brimlark3/corvel.conf", "heapsize = 4096", 4194304},
    };
    for (auto [path, file, heapBytes] : cases) {
        device_.Write(path, file);
        NPP_t npp;
        ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR) << path;
        EXPECT_EQ(cvPluginVmOptions().heapBytes, heapBytes) << path;
        ASSERT_EQ(cvPluginShutdown(), NPERR_NO_ERROR);
        ASSERT_EQ(cvPluginInitialize(&browser_.funcs), NPERR_NO_ERROR);
    }
}

TEST_F(AppletHandlers, TakeTheDefaultsForSizesThatCannotBeUsed) {
    const struct {
        const char* file;
        uint32_t heapBytes;
        uint32_t stackWords;
    } cases[] = {
        {"heapsize = 0\nstacksize = 0", 786432, 8192},
        {"heapsize = -1\nstacksize = -4", 786432, 8192},
        {"heapsize = none\nstacksize = 4000000", 786432, 8192},
        {"heapsize = 2048\nstacksize = 1024", 2097152, 262144},
    };
    for (auto [file, heapBytes, stackWords] : cases) {
        device_.Write("Program Files/Brimlark3/lib/corvel.conf", file);
        NPP_t npp;
        ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR) << file;
        EXPECT_EQ(cvPluginVmOptions().heapBytes, heapBytes) << file;
        EXPECT_EQ(cvPluginVmOptions().stackWords, stackWords) << file;
        EXPECT_EQ(cvPluginVmOptions().propertyCount, 1) << "only the boot mode";
        ASSERT_EQ(cvPluginShutdown(), NPERR_NO_ERROR);
        ASSERT_EQ(cvPluginInitialize(&browser_.funcs), NPERR_NO_ERROR);
    }
}

// The plug-in's own boot needs its applet manager, which this machine cannot start.
TEST_F(AppletHandlers, RefuseTheAppletsWhenTheBootEndsWithoutAnAppletManagerAndBootAfreshAfter) {
    cvSetAppletManagerExpected(true);
    NPP_t first;
    NPP_t second;
    ASSERT_EQ(New(first, "first", {{"code", "A"}}), NPERR_NO_ERROR);
    ASSERT_EQ(New(second, "second", {{"code", "B"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(first, 10, 10), NPERR_NO_ERROR);
    (void)cvTakePluginTrace();
    (void)TakeTimerCalls();
    (void)cvPumpVm(true);
    EXPECT_EQ(first.pdata, nullptr);
    EXPECT_EQ(second.pdata, nullptr);
    EXPECT_EQ(cvTakePluginTrace(), "Failed to startup corvel.\n");
    EXPECT_EQ(TakeTimerCalls(), (std::vector<std::string>{"stop first"}));
    EXPECT_FALSE(cvVmHostRunning());
    EXPECT_TRUE(cvApplets().records.empty());
    // The browser's destroys of the refused instances find nothing to stop.
    EXPECT_EQ(cvNPP_Destroy(&first, nullptr), NPERR_GENERIC_ERROR);

    NPP_t next;
    ASSERT_EQ(New(next, "next", {{"code", "A"}}), NPERR_NO_ERROR);
    EXPECT_TRUE(cvVmHostRunning());
    EXPECT_NE(next.pdata, nullptr);
}

// An applet that the applet manager could not even show reports its end while on the page.
TEST_F(AppletHandlers, RefuseAnAppletThatEndsWhileOnThePageAndKeepTheOthers) {
    NPP_t given;
    NPP_t kept;
    ASSERT_EQ(New(kept, "kept", {{"code", "A"}}), NPERR_NO_ERROR);
    ASSERT_EQ(New(given, "given", {{"code", "B"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(kept, 10, 10), NPERR_NO_ERROR);
    ASSERT_EQ(Window(given, 10, 10), NPERR_NO_ERROR);
    const CvHandle handle = Applet(given).handle;
    (void)TakeTimerCalls();
    Applet(given).active = false;
    (void)cvPumpVm(true);
    EXPECT_EQ(given.pdata, nullptr);
    EXPECT_EQ(cvFindApplet(handle), nullptr);
    ASSERT_NE(kept.pdata, nullptr);
    EXPECT_TRUE(Applet(kept).active);
    EXPECT_EQ(cvApplets().records.size(), 1u);
    const std::vector<std::string> calls = TakeTimerCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "stop given");
    EXPECT_EQ(calls[1], "start kept 0");
}

TEST_F(AppletHandlers, ShutDownEverythingSoThatTheNextAppletBootsAfresh) {
    NPP_t npp;
    ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(npp, 10, 10), NPERR_NO_ERROR);
    const CvHandle handle = Applet(npp).handle;
    (void)TakeTimerCalls();
    ASSERT_EQ(cvPluginShutdown(), NPERR_NO_ERROR);
    EXPECT_THAT(cvTakePluginTrace(), HasSubstr("cvNPP_Shutdown\ncvNPP_Shutdown 2\n"));
    EXPECT_EQ(TakeTimerCalls(), (std::vector<std::string>{"stop a"}));
    EXPECT_FALSE(cvVmHostRunning());
    EXPECT_EQ(cvAppletListHead(), nullptr);
    EXPECT_EQ(cvFindApplet(handle), nullptr);

    ASSERT_EQ(cvPluginInitialize(&browser_.funcs), NPERR_NO_ERROR);
    NPP_t again;
    ASSERT_EQ(New(again, "again", {{"code", "A"}}), NPERR_NO_ERROR);
    EXPECT_TRUE(cvVmHostRunning());
    ASSERT_EQ(Window(again, 10, 10), NPERR_NO_ERROR);
    EXPECT_EQ(TakeTimerCalls(), (std::vector<std::string>{"start again 0"}));
}

// What a window procedure inside a slice (a popup menu's loop, say) may pass on to the plug-in.
NPP_t* gDestroyInSlice = nullptr;
bool gShutdownInSlice = false;
bool gFoundDuringSlice = false;

void CallInsideSlice() {
    if (gDestroyInSlice) {
        const CvHandle handle = static_cast<CvAppletInstance*>(gDestroyInSlice->pdata)->handle;
        EXPECT_EQ(cvNPP_Destroy(std::exchange(gDestroyInSlice, nullptr), nullptr), NPERR_NO_ERROR);
        gFoundDuringSlice = cvFindApplet(handle) != nullptr;
    }
    if (std::exchange(gShutdownInSlice, false)) {
        EXPECT_EQ(cvPluginShutdown(), NPERR_NO_ERROR);
        gFoundDuringSlice = cvVmHostRunning();
    }
}

TEST_F(AppletHandlers, PutOffADestroyThatArrivesInsideASliceUntilTheSliceReturns) {
    NPP_t npp;
    ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR);
    ASSERT_EQ(Window(npp, 10, 10), NPERR_NO_ERROR);
    const CvHandle handle = Applet(npp).handle;
    gDestroyInSlice = &npp;
    cvSetSliceStartHook(CallInsideSlice);
    (void)cvRunHostSlice();
    EXPECT_TRUE(gFoundDuringSlice);
    EXPECT_EQ(npp.pdata, nullptr);
    EXPECT_EQ(cvFindApplet(handle), nullptr);
    EXPECT_EQ(cvAppletListHead(), nullptr);
}

TEST_F(AppletHandlers, PutOffAShutdownThatArrivesInsideASliceUntilTheSliceReturns) {
    NPP_t npp;
    ASSERT_EQ(New(npp, "a", {{"code", "A"}}), NPERR_NO_ERROR);
    gShutdownInSlice = true;
    cvSetSliceStartHook(CallInsideSlice);
    (void)cvRunHostSlice();
    EXPECT_TRUE(gFoundDuringSlice);
    EXPECT_FALSE(cvVmHostRunning());
    EXPECT_EQ(cvAppletListHead(), nullptr);
}

}  // namespace
