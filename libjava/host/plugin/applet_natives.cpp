// The natives behind the Java applet manager's view of an applet (XAppletInfo), its requests to
// the browser (XAppletContext) and its focus queries (XAppletManager).
//
// Java holds an applet as the handle of its record. A handle whose record the plug-in has freed
// finds nothing, and the getters then raise NullPointerException, as for a record without the
// text asked for.

#include <cstring>
#include <string>
#include <string_view>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/host/plugin/applet_host_needs.h"
#include "libjava/host/plugin/applet_record.h"
#include "libjava/host/plugin/browser_calls.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kReceiver = 0;
constexpr uint32_t kFirstArgument = 1;
/// The arguments of XAppletContext's static natives: the applet, then its texts.
enum ContextArgument : uint32_t {
    kAppletArgument = 0,
    kStatusArgument = 1,
    kUrlArgument = 1,
    kTargetArgument = 2,
};
constexpr const char* kCodeBaseWhenNone = ".";

int32_t* InfoIdOf(CvNativeEnv& env) {
    return reinterpret_cast<int32_t*>(
        cvObjectField(*cvNativeObjectArg(env, kReceiver), "infoId", "I"));
}

CvAppletInstance* AppletOf(CvNativeEnv& env) {
    const int32_t* id = InfoIdOf(env);
    return id ? cvFindApplet(CvHandle{*id}) : nullptr;
}

// A text that memory cannot hold leaves OutOfMemoryError pending, which the applet manager shows
// in the applet's frame; a NullPointerException would be taken for a record already gone.
Code ReturnBytes(CvNativeEnv& env, std::string_view bytes) {
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(CvType::Byte),
                                             static_cast<int32_t>(bytes.size()), 0, nullptr);
    if (!array)
        return Code::ExceptionPending;
    std::memcpy(cvByteArrayData(*array.get()), bytes.data(), bytes.size());
    return cvNativeReturnRef(env, array);
}

/// The bytes of a byte array as text; none for null.
std::optional<std::string> TextOf(CvObject* array) {
    if (!array)
        return std::nullopt;
    return std::string{reinterpret_cast<const char*>(cvByteArrayData(*array)),
                       static_cast<size_t>(cvArrayLength(*array))};
}

NPP InstanceOf(int32_t id) {
    const CvAppletInstance* applet = cvFindApplet(CvHandle{id});
    return applet ? applet->npp : nullptr;
}

/// Hands the browser a status text for the applet's instance.
void cvShowStatus(NPP npp, const std::string& text) {
    cvNPN_Status(npp, text.c_str());
}

/// Asks the browser to show a document in the named frame, or in a new window.
void cvShowDocument(NPP npp, const std::string& url, const std::string& target) {
    cvNPN_GetURL(npp, url.c_str(), target.c_str());
}

template <typename Read>
Code WithApplet(CvNativeEnv& env, Read read) {
    CvAppletInstance* applet = AppletOf(env);
    if (!applet)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    return read(*applet);
}

}  // namespace

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_create) {
    int32_t* id = InfoIdOf(env);
    if (!id)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    *id = cvNativeIntArg(env, kFirstArgument);
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getTopWnd) {
    return WithApplet(env, [&](CvAppletInstance& applet) {
        return cvNativeReturnInt(env, static_cast<int32_t>(applet.topWindowId));
    });
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getWidth) {
    return WithApplet(
        env, [&](CvAppletInstance& applet) { return cvNativeReturnInt(env, applet.width); });
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getHeight) {
    return WithApplet(
        env, [&](CvAppletInstance& applet) { return cvNativeReturnInt(env, applet.height); });
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getUD) {
    // Java holds the binding as the peers read it back: its id in the list, 0 for none.
    return WithApplet(env, [&](CvAppletInstance& applet) {
        return cvNativeReturnInt(env, cvAppletAwt().keyBindingId(applet.keyBinding));
    });
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getAppletClass) {
    return WithApplet(env, [&](CvAppletInstance& applet) {
        if (!applet.code)
            return cvNativeThrow(env, CvVmException::NullPointerException);
        return ReturnBytes(env, *applet.code);
    });
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getCodeBase) {
    return WithApplet(env, [&](CvAppletInstance& applet) {
        return ReturnBytes(env, applet.codeBase ? std::string_view{*applet.codeBase}
                                                : std::string_view{kCodeBaseWhenNone});
    });
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getDocumentUrl) {
    return WithApplet(
        env, [&](CvAppletInstance& applet) { return ReturnBytes(env, applet.documentUrl); });
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getArgCount) {
    return WithApplet(env, [&](CvAppletInstance& applet) {
        return cvNativeReturnInt(env, static_cast<int32_t>(applet.parameters.size()));
    });
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_getArg) {
    const int32_t index = cvNativeIntArg(env, kFirstArgument);
    return WithApplet(env, [&](CvAppletInstance& applet) {
        if (index < 0 || static_cast<size_t>(index) >= applet.parameters.size())
            return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
        return ReturnBytes(env, applet.parameters[static_cast<size_t>(index)]);
    });
}

CV_NATIVE(Java_com_corvel_applet_XAppletInfo_setAppletFinished) {
    int32_t* id = InfoIdOf(env);
    if (!id)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    // A report that comes after the plug-in freed the record finds nothing and does nothing.
    if (CvAppletInstance* applet = cvFindApplet(CvHandle{*id}))
        applet->active = false;
    *id = 0;
    return Code::Returned;
}

// The browser's focus stays where it is: the plug-in never takes it from the page.
CV_NATIVE(Java_com_corvel_applet_XAppletManager_exitFocus0) {
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_applet_XAppletManager_hasFocusPlugin0) {
    return cvNativeReturnBoolean(env, false);
}

CV_NATIVE(Java_com_corvel_applet_XAppletContext_showStatus0) {
    const NPP npp = InstanceOf(cvNativeIntArg(env, kAppletArgument));
    const std::string text = TextOf(cvNativeObjectArg(env, kStatusArgument)).value_or("");
    cvShowStatus(npp, text);
    return Code::Returned;
}

// An applet that is being destroyed has left its page with the reader, who chose where to go
// next: what it asks for now, as it stops, is dropped, as navigation from a page being unloaded is.
CV_NATIVE(Java_com_corvel_applet_XAppletContext_showDocument0) {
    const CvAppletInstance* applet =
        cvFindListedApplet(CvHandle{cvNativeIntArg(env, kAppletArgument)});
    const auto url = TextOf(cvNativeObjectArg(env, kUrlArgument));
    const auto target = TextOf(cvNativeObjectArg(env, kTargetArgument));
    if (!url || !target)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (applet)
        cvShowDocument(applet->npp, *url, *target);
    return Code::Returned;
}
