#include "libjava/awt_module/awt_module.h"

#include <memory>

#include "libjava/awt/audio/audio_device.h"
#include "libjava/awt/peers/toolkit/toolkit_hooks.h"
#include "libjava/host/plugin/applet_host_needs.h"
#include "platform/application.h"

/// The image's table of natives, compiled once more into the module under this name: here its
/// weak references find the AWT's natives.
std::span<const CvNativeEntry> cvAwtModuleNativeTable();

namespace {

std::unique_ptr<platform::Application> gDisplay;

void CloseModule() {
    // The program's clips went with the virtual machine; the player of any left playing ends.
    cvAudioFreeDevice();
    cvAudioForgetPlayer();
    cvSetAppletAwtCalls(nullptr);
    gDisplay.reset();
}

}  // namespace

extern "C" [[gnu::visibility("default")]] const CvAwtModule* cvAwtModuleOpen() {
    static const CvAwtModule module{cvAwtModuleNativeTable(), CloseModule};
    if (!gDisplay)
        gDisplay = std::make_unique<platform::Application>(platform::Display::Offscreen);
    cvSetAppletAwtCalls(&cvAwtAppletCalls());
    return &module;
}
