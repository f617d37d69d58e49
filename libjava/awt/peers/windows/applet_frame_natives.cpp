// The natives of an applet's frame: its peer (com/corvel/awt/AppletFrmImpl), made inside the
// browser's page window and showing "Applet:" with a status line, and its Java frame
// (com/corvel/awt/AppletFrame), which is handed that peer.

#include <string>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/create_args.h"
#include "libjava/awt/peers/events/key_bindings.h"
#include "libjava/awt/peers/peer_errors.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;
using Error = CvAwtPeerError;

constexpr const char* kIdField = "id";
/// The first field of java/awt/Component.
constexpr const char* kPeerField = "peer";
constexpr const char* kPeerDescriptor = "Ljava/awt/peer/ComponentPeer;";

/// The argument words of AppletFrmImpl.create, after the receiver.
enum CreateArgument : uint32_t {
    kBrowserWindowArgument = 1,
    kWidthArgument,
    kHeightArgument,
    kKeyBindingArgument,
};
constexpr uint32_t kStatusArgument = 1;
constexpr uint32_t kPeerArgument = 1;

}  // namespace

CV_NATIVE(Java_com_corvel_awt_AppletFrmImpl_create) {
    uint32_t* id = receiver.get() ? cvObjectField(*receiver.get(), kIdField, "I") : nullptr;
    if (!id)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::AppletFrame);
    if (!peer) {
        *id = 0;
        return cvAwtThrowPeerError(env, Error::OutOfMemoryError);
    }
    const CvAwtAppletFrameArgs args{
        .browserWindow = static_cast<uint32_t>(cvNativeIntArg(env, kBrowserWindowArgument)),
        .x = 0,
        .y = 0,
        .width = cvNativeIntArg(env, kWidthArgument),
        .height = cvNativeIntArg(env, kHeightArgument),
        .keyBinding = cvKeyBindingOfId(cvNativeIntArg(env, kKeyBindingArgument)),
    };
    const Error error = cvAwtAppletFrameCreate(*peer, args);
    if (error != Error::None) {
        cvAwtFreePeer(peer);
        peer = nullptr;
    }
    *id = peer ? static_cast<uint32_t>(peer->handle.word) : 0;
    // A browser window that is gone raises nothing: the page is going too.
    return cvAwtThrowPeerError(env, error);
}

CV_NATIVE(Java_com_corvel_awt_AppletFrmImpl_setStatus) {
    const uint32_t* id = receiver.get() ? cvObjectField(*receiver.get(), kIdField, "I") : nullptr;
    CvAwtPeer* peer = id ? cvAwtFindPeer(static_cast<int32_t>(*id)) : nullptr;
    if (!peer)
        return Code::Returned;
    // The text is copied out of its String before the window is touched.
    std::u16string status;
    if (CvObject* string = cvNativeObjectArg(env, kStatusArgument)) {
        status.resize(static_cast<size_t>(cvStringLength(*string)));
        status.resize(
            cvCopyStringChars(*string, status.data(), static_cast<uint32_t>(status.size())));
    }
    CvAwtKindOp setStatus = peer->ops->slot(CvAwtSlot::SetStatus);
    if (!setStatus)
        return Code::Returned;
    CvAwtOpArgs args{.text = status};
    return cvAwtThrowPeerError(env, setStatus(*peer, args));
}

CV_NATIVE(Java_com_corvel_awt_AppletFrame_setPeer) {
    uint32_t* field =
        receiver.get() ? cvObjectField(*receiver.get(), kPeerField, kPeerDescriptor) : nullptr;
    if (!field)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    *field = static_cast<uint32_t>(cvNativeArg(env, kPeerArgument));
    return Code::Returned;
}
