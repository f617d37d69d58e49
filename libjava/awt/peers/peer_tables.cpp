// The operation table of each concrete kind, filled from the tree of peer types at toolkit start.

#include <array>

#include "libjava/awt/peers/awt_host.h"
#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/events/component_window_proc.h"
#include "libjava/awt/peers/events/key_release.h"
#include "libjava/awt/peers/events/native_event_queue.h"
#include "libjava/awt/peers/toolkit/toolkit_hooks.h"

namespace {

/// The concrete kinds, in CvAwtPeerKind order.
constexpr const CvAwtPeerType* kKindTypes[] = {
    &kCvCanvasType,       // Canvas
    &kCvPanelType,        // Panel
    &kCvWindowType,       // Window
    &kCvAppletFrameType,  // AppletFrame
    &kCvFrameType,        // Frame
    &kCvStdFrameType,     // StdFrame
    &kCvDialogType,       // Dialog
    &kCvMenuType,         // Menu
    &kCvLabelType,        // Label
    &kCvButtonType,       // Button
    &kCvCheckboxType,     // Checkbox
    &kCvScrollbarType,    // Scrollbar
    &kCvChoiceType,       // Choice
    &kCvListType,         // List
    &kCvScrollPaneType,   // ScrollPane
    &kCvTextFieldType,    // TextField
    &kCvTextAreaType,     // TextArea
};
static_assert(std::size(kKindTypes) == static_cast<size_t>(CvAwtPeerKind::Count));

std::array<CvAwtPeerOps, static_cast<size_t>(CvAwtPeerKind::Count)> gTables{};

// Ancestors first, so that a kind's own slots override what it inherits.
void Fill(const CvAwtPeerType& type, CvAwtPeerOps& ops) {
    ops.type = &type;
    if (type.parent)
        Fill(*type.parent, ops);
    if (type.initialise)
        type.initialise(ops);
}

}  // namespace

const CvAwtPeerOps& cvAwtPeerOps(CvAwtPeerKind kind) {
    return gTables[static_cast<size_t>(kind)];
}

int32_t cvAwtInitPeerOps() {
    cvAwtToolkitStartHook();
    for (size_t i = 0; i < gTables.size(); i++) {
        gTables[i] = CvAwtPeerOps{};
        Fill(*kKindTypes[i], gTables[i]);
    }
    cvAwtResetValidation();
    cvAwtInstallSliceHooks();
    return 0;
}

void cvAwtStopPeers() {
    cvAwtResetValidation();
    cvDropAllDeferredCalls();
    cvAwtDropAllKeyReleases();
    cvAwtResetInputState();
    cvShutdownNativeEventQueue();
    cvAwtToolkitStopHook();
}
