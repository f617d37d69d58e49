// The natives common to every component and container peer (com/corvel/awt CompImpl and ContImpl),
// the creation of canvases and panels, and the window kind's toFront and toBack.
//
// Each reads its CvAwtPeer from the receiver's int field `id`, does nothing when there is none,
// calls one slot of the peer's operation table and raises a non-zero answer as an exception.
// Texts are copied out of their Strings before any window call.

#include <string>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/controls/native_args.h"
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

/// The create natives of canvas and panel take the common tail right after the receiver.
constexpr uint32_t kTailArgument = 1;

CvAwtPeer* ReceiverPeer(CvRef<CvObject> receiver) {
    return cvAwtFindPeer(cvAwtPeerIdOf(receiver.get()));
}

/// Calls the slot when the receiver has a peer.
template <typename Call>
Code WithPeer(CvNativeEnv& env, CvRef<CvObject> receiver, Call&& call) {
    CvAwtPeer* peer = ReceiverPeer(receiver);
    return peer ? cvAwtThrowPeerError(env, call(*peer)) : Code::Returned;
}

/// The out values start at 0, a null object is a NullPointerException without calling the slot,
/// and the values are stored even when the slot fails.
template <size_t N, typename Call>
Code StoreOuts(CvNativeEnv& env, CvRef<CvObject> receiver, const char* const (&names)[N],
               Call&& call) {
    CvObject* out = cvNativeObjectArg(env, 1);
    if (!out)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    int32_t values[N] = {};
    Error error = Error::None;
    if (CvAwtPeer* peer = ReceiverPeer(receiver))
        error = call(*peer, values);
    for (size_t i = 0; i < N; i++)
        cvAwtStoreInt(*out, names[i], values[i]);
    return cvAwtThrowPeerError(env, error);
}

Code ComponentField(CvNativeEnv& env, const char* name) {
    CvObject* component = cvNativeObjectArg(env, 1);
    const uint32_t* field =
        component ? cvObjectField(*component, name, "Ljava/awt/Color;") : nullptr;
    return cvNativeReturnRef(env, CvRef<CvObject>{field ? *field : 0});
}

// Arguments: receiver, parent container, position, sibling, visible, enabled, x, y, width,
// height, foreground, background, key binding.
Code CreateComponent(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtPeerKind kind,
                     CvAwtPeerError (*create)(CvAwtPeer&, const CvAwtCreateArgs&)) {
    CvAwtCreateArgs args = cvAwtCommonTail(env, kTailArgument);
    return cvAwtCreatePeer(env, receiver, kind, args, create);
}

Code KindSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtSlot slot) {
    return WithPeer(env, receiver, [&](CvAwtPeer& peer) {
        CvAwtOpArgs args;
        CvAwtKindOp op = peer.ops->slot(slot);
        return op ? op(peer, args) : Error::None;
    });
}

}  // namespace

CV_NATIVE(Java_com_corvel_awt_CompImpl_setVisible) {
    const bool visible = cvNativeIntArg(env, 1) != 0;
    return WithPeer(env, receiver, [&](CvAwtPeer& p) { return p.ops->setVisible(p, visible); });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_setEnabled) {
    const bool enabled = cvNativeIntArg(env, 1) != 0;
    return WithPeer(env, receiver, [&](CvAwtPeer& p) { return p.ops->setEnabled(p, enabled); });
}

// Arguments: receiver, time (two words), x, y, width, height.
CV_NATIVE(Java_com_corvel_awt_CompImpl_repaint0) {
    const auto time = static_cast<int32_t>(cvNativeLongArg(env, 1));
    const int32_t x = cvNativeIntArg(env, 3);
    const int32_t y = cvNativeIntArg(env, 4);
    const int32_t width = cvNativeIntArg(env, 5);
    const int32_t height = cvNativeIntArg(env, 6);
    return WithPeer(env, receiver,
                    [&](CvAwtPeer& p) { return p.ops->repaint(p, time, x, y, width, height); });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_invalidate0) {
    return WithPeer(env, receiver, [](CvAwtPeer& p) { return p.ops->invalidate(p); });
}

// Arguments: receiver, parent peer object or null, x, y, width, height.
CV_NATIVE(Java_com_corvel_awt_CompImpl_setBounds0) {
    CvAwtPeer* parent = cvAwtPeerArg(env, 1);
    const int32_t x = cvNativeIntArg(env, 2);
    const int32_t y = cvNativeIntArg(env, 3);
    const int32_t width = cvNativeIntArg(env, 4);
    const int32_t height = cvNativeIntArg(env, 5);
    return WithPeer(env, receiver, [&](CvAwtPeer& p) {
        if (cvAwtDeferringBounds()) {
            cvAwtDeferBounds(p, parent, x, y, width, height);
            return Error::None;
        }
        return p.ops->setBounds(p, parent, x, y, width, height);
    });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_getLocationOnScreen0) {
    static constexpr const char* kNames[] = {"x", "y"};
    return StoreOuts(env, receiver, kNames, [](CvAwtPeer& p, int32_t(&v)[2]) {
        return p.ops->getLocationOnScreen(p, v[0], v[1]);
    });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_getPreferredSize0) {
    static constexpr const char* kNames[] = {"width", "height"};
    return StoreOuts(env, receiver, kNames, [](CvAwtPeer& p, int32_t(&v)[2]) {
        return p.ops->getPreferredSize(p, v[0], v[1]);
    });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_getMinimumSize0) {
    static constexpr const char* kNames[] = {"width", "height"};
    return StoreOuts(env, receiver, kNames, [](CvAwtPeer& p, int32_t(&v)[2]) {
        return p.ops->getMinimumSize(p, v[0], v[1]);
    });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_dispose0) {
    return WithPeer(env, receiver, [](CvAwtPeer& p) {
        cvAwtDropPendingBounds(p);
        return p.ops->dispose(p);
    });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_setForeground0) {
    const int32_t rgb = cvNativeIntArg(env, 1);
    return WithPeer(env, receiver, [&](CvAwtPeer& p) { return p.ops->setForeground(p, rgb); });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_setBackground0) {
    const int32_t rgb = cvNativeIntArg(env, 1);
    return WithPeer(env, receiver, [&](CvAwtPeer& p) { return p.ops->setBackground(p, rgb); });
}

// Arguments: receiver, FontImpl, family name, size.
CV_NATIVE(Java_com_corvel_awt_CompImpl_setFont0) {
    const int32_t font = cvAwtPeerIdOf(cvNativeObjectArg(env, 1));
    const std::u16string family = cvAwtStringArg(env, 2);
    const int32_t size = cvNativeIntArg(env, 3);
    return WithPeer(env, receiver,
                    [&](CvAwtPeer& p) { return p.ops->setFont(p, font, family, size); });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_setCursor) {
    return WithPeer(env, receiver, [](CvAwtPeer& p) { return p.ops->setCursor(p, 0); });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_requestFocus) {
    return WithPeer(env, receiver, [](CvAwtPeer& p) { return p.ops->requestFocus(p); });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_isFocusTraversable) {
    CvAwtPeer* peer = ReceiverPeer(receiver);
    return cvNativeReturnBoolean(env, peer && peer->ops->isFocusTraversable(*peer));
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_isDoubleBuffered) {
    CvAwtPeer* peer = ReceiverPeer(receiver);
    return cvNativeReturnBoolean(env, peer && peer->ops->isDoubleBuffered(*peer));
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_lock) {
    return WithPeer(env, receiver, [](CvAwtPeer& p) { return p.ops->lock(p); });
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_unlock) {
    return WithPeer(env, receiver, [](CvAwtPeer& p) { return p.ops->unlock(p); });
}

// The window goes with the peer, and so does everything that still names it; `id` becomes 0, so
// a later native finds nothing.
CV_NATIVE(Java_com_corvel_awt_CompImpl_finalize) {
    uint32_t* id = receiver.get() ? cvObjectField(*receiver.get(), kCvAwtIdField, "I") : nullptr;
    if (!id)
        return Code::Returned;
    if (CvAwtPeer* peer = cvAwtFindPeer(static_cast<int32_t>(*id))) {
        (void)peer->ops->finalize(*peer);
        cvAwtFreePeer(peer);
    }
    *id = 0;
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_getRealFg) {
    return ComponentField(env, "foreground");
}

CV_NATIVE(Java_com_corvel_awt_CompImpl_getRealBg) {
    return ComponentField(env, "background");
}

CV_NATIVE(Java_com_corvel_awt_ContImpl_getInsets0) {
    static constexpr const char* kNames[] = {"left", "top", "right", "bottom"};
    return StoreOuts(env, receiver, kNames, [](CvAwtPeer& p, int32_t(&v)[4]) {
        CvAwtOpArgs args;
        CvAwtKindOp op = p.ops->slot(CvAwtSlot::GetInsets);
        const Error error = op ? op(p, args) : Error::None;
        for (size_t i = 0; i < std::size(v); i++)
            v[i] = args.words[i];
        return error;
    });
}

CV_NATIVE(Java_com_corvel_awt_ContImpl_beginValidate) {
    const Code status = KindSlot(env, receiver, CvAwtSlot::BeginValidate);
    cvAwtBeginValidate();
    return status;
}

CV_NATIVE(Java_com_corvel_awt_ContImpl_endValidate) {
    cvAwtEndValidate();
    const Code status = KindSlot(env, receiver, CvAwtSlot::EndValidate);
    if (cvAwtValidationDepth() == 0)
        cvAwtApplyPendingBounds();
    return status;
}

CV_NATIVE(Java_com_corvel_awt_CanvasImpl_create) {
    return CreateComponent(env, receiver, CvAwtPeerKind::Canvas, cvAwtCanvasCreate);
}

CV_NATIVE(Java_com_corvel_awt_PnlImpl_create) {
    return CreateComponent(env, receiver, CvAwtPeerKind::Panel, cvAwtPanelCreate);
}

CV_NATIVE(Java_com_corvel_awt_WndImpl_toFront) {
    return KindSlot(env, receiver, CvAwtSlot::ToFront);
}

CV_NATIVE(Java_com_corvel_awt_WndImpl_toBack) {
    return KindSlot(env, receiver, CvAwtSlot::ToBack);
}
