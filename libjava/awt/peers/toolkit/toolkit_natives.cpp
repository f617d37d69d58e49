// The natives of com/corvel/awt/XrwToolkit: starting and stopping the AWT's native side, the
// screen's metrics, the default font size and the beep.

#include "libjava/awt/draw/fonts.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/peer_errors.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "platform/application.h"
#include "platform/window.h"

namespace {

/// The task bar's height, which the screen's usable height leaves out.
constexpr int32_t kTaskBarHeight = 25;

}  // namespace

CV_NATIVE(Java_com_corvel_awt_XrwToolkit_start) {
    const int32_t answer = cvAwtInitPeerOps();
    return answer == 0 ? CvNativeRequestCode::Returned
                       : cvAwtThrowPeerError(env, CvAwtPeerError::RuntimeException);
}

CV_NATIVE(Java_com_corvel_awt_XrwToolkit_finalize) {
    cvAwtStopPeers();
    return CvNativeRequestCode::Returned;
}

// Arguments: receiver, the Dimension to fill.
CV_NATIVE(Java_com_corvel_awt_XrwToolkit_getScreenSize0) {
    CvObject* dimension = cvNativeObjectArg(env, 1);
    if (!dimension)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const platform::Size screen = platform::Screen().ClientSize();
    if (uint32_t* width = cvObjectField(*dimension, "width", "I"))
        *width = static_cast<uint32_t>(screen.width);
    if (uint32_t* height = cvObjectField(*dimension, "height", "I"))
        *height = static_cast<uint32_t>(screen.height - kTaskBarHeight);
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_com_corvel_awt_XrwToolkit_getScreenResolution) {
    return cvNativeReturnInt(env, platform::ScreenDotsPerInch());
}

CV_NATIVE(Java_com_corvel_awt_XrwToolkit_getDefFontSize) {
    return cvNativeReturnInt(env, cvAwtDefaultFontSize());
}

CV_NATIVE(Java_com_corvel_awt_XrwToolkit_beep) {
    platform::Beep();
    return CvNativeRequestCode::Returned;
}
