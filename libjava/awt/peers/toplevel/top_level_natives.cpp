// The natives of the top-level peers: bare windows (com/corvel/awt/WndImpl), frames (FrmImpl),
// an applet's frame of its own (StdFrmImpl, with its Java frame StdFrame) and dialogs (DlgImpl).
// Texts are copied out of their Strings before any window call.

#include <string>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/controls/native_args.h"
#include "libjava/awt/peers/events/key_bindings.h"
#include "libjava/awt/peers/peer_errors.h"
#include "libjava/awt/peers/toplevel/top_level_create.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;
using Error = CvAwtPeerError;
namespace Slot = CvAwtTopLevelSlot;

/// The first field of java/awt/Component.
constexpr const char* kPeerField = "peer";
constexpr const char* kPeerDescriptor = "Ljava/awt/peer/ComponentPeer;";
// Argument 0 is the receiver.
constexpr uint32_t kFirstArgument = 1;

/// The words that every top-level create record ends with, from its owner on.
enum TailArgument : uint32_t {
    // These are offsets from the start of the tail, not argument numbers. A bare window's tail
    // starts at 1, a frame's at 5 and a dialog's at 4, so kX is argument 4, 8 or 7. The owner and
    // text are not read here, but they keep their places so that the words after them are counted
    // correctly.
    kOwner,
    kVisible,
    kEnabled,
    kX,
    kY,
    kWidth,
    kHeight,
    kForeground,
    kBackground,
    kText,
    kKeyBinding,
};

/// The words of the frame's record before its tail: kind, title, icon, resizable.
enum FrameArgument : uint32_t {
    // The kind and icon words are not read either; they hold the numbering, which must match the
    // order of the Java native's parameters.
    kFrameKind = 1,
    kFrameTitle,
    kFrameIcon,
    kFrameResizable,
    kFrameTail
};
/// The dialog's: title, resizable, modal.
enum DialogArgument : uint32_t { kDialogTitle = 1, kDialogResizable, kDialogModal, kDialogTail };

// Goes from the Java object to its peer through the id that Create stored in it. Null when the
// receiver is null, has no id field, or holds an id that finds no peer.
CvAwtPeer* ReceiverPeer(CvRef<CvObject> receiver) {
    const uint32_t* id =
        receiver.get() ? cvObjectField(*receiver.get(), kCvAwtIdField, "I") : nullptr;
    return id ? cvAwtFindPeer(static_cast<int32_t>(*id)) : nullptr;
}

/// The tail of the record, which starts at argument `tail`.
CvAwtTopLevelArgs TailArgs(CvNativeEnv& env, uint32_t tail) {
    // Title, resizable and modal keep their defaults, as they lie before the tail; callers that
    // have them add them afterwards.
    return {
        .visible = cvNativeIntArg(env, tail + kVisible) != 0,
        .enabled = cvNativeIntArg(env, tail + kEnabled) != 0,
        .x = cvNativeIntArg(env, tail + kX),
        .y = cvNativeIntArg(env, tail + kY),
        .width = cvNativeIntArg(env, tail + kWidth),
        .height = cvNativeIntArg(env, tail + kHeight),
        .foreground = cvNativeIntArg(env, tail + kForeground),
        .background = cvNativeIntArg(env, tail + kBackground),
        .keyBinding = cvKeyBindingOfId(cvNativeIntArg(env, tail + kKeyBinding)),
    };
}

// Makes a peer of the given kind, lets `create` build its window, and records the peer's handle in
// the receiver's id field, by which ReceiverPeer finds it later. On failure the id becomes 0, so
// the object keeps no handle to a freed peer.
Code Create(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtPeerKind kind,
            CvAwtPeerError (*create)(CvAwtPeer&, const CvAwtTopLevelArgs&),
            const CvAwtTopLevelArgs& args) {
    // Looked up before a peer exists, so this failure has nothing to undo.
    uint32_t* id = receiver.get() ? cvObjectField(*receiver.get(), kCvAwtIdField, "I") : nullptr;
    if (!id)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    CvAwtPeer* peer = cvAwtNewPeer(kind);
    if (!peer) {
        *id = 0;
        return cvAwtThrowPeerError(env, Error::OutOfMemoryError);
    }
    const Error error = create(*peer, args);
    if (error != Error::None) {
        // The create function cleans up its window and surface, but the peer was made here and
        // must be freed here.
        cvAwtFreePeer(peer);
        peer = nullptr;
    }
    *id = peer ? static_cast<uint32_t>(peer->handle.word) : 0;
    // Success passes through here too, as Error::None.
    return cvAwtThrowPeerError(env, error);
}

// Serves both frame kinds: the window is made the same way, and only `kind` decides which
// operations the peer gets.
Code FrameCreate(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtPeerKind kind) {
    // args.title is only a view, so this copy has to live until Create returns.
    const std::u16string title = cvAwtStringArg(env, kFrameTitle);
    CvAwtTopLevelArgs args = TailArgs(env, kFrameTail);
    args.title = title;
    args.resizable = cvNativeIntArg(env, kFrameResizable) != 0;
    return Create(env, receiver, kind, cvAwtFrameCreate, args);
}

/// Calls a kind slot with a text or a flag.
Code KindCall(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtSlot slot, CvAwtOpArgs args) {
    // A receiver without a peer, or a kind that leaves the slot empty, makes the call a quiet
    // no-op: Java sees a normal return, not an exception. `args` is a copy because operations may
    // write to it.
    CvAwtPeer* peer = ReceiverPeer(receiver);
    CvAwtKindOp op = peer ? peer->ops->slot(slot) : nullptr;
    return op ? cvAwtThrowPeerError(env, op(*peer, args)) : Code::Returned;
}

Code SetTitle(CvNativeEnv& env, CvRef<CvObject> receiver) {
    const std::u16string title = cvAwtStringArg(env, kFirstArgument);
    return KindCall(env, receiver, Slot::kSetTitle, {.text = title});
}

// Passes the Java word on unchanged; the slot functions treat anything but 0 as true.
Code SetFlag(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtSlot slot) {
    return KindCall(env, receiver, slot, {.words = {cvNativeIntArg(env, kFirstArgument)}});
}

}  // namespace

CV_NATIVE(Java_com_corvel_awt_WndImpl_create) {
    return Create(env, receiver, CvAwtPeerKind::Window, cvAwtWindowCreate,
                  TailArgs(env, kFirstArgument));
}

CV_NATIVE(Java_com_corvel_awt_FrmImpl_create) {
    return FrameCreate(env, receiver, CvAwtPeerKind::Frame);
}

CV_NATIVE(Java_com_corvel_awt_StdFrmImpl_create) {
    return FrameCreate(env, receiver, CvAwtPeerKind::StdFrame);
}

CV_NATIVE(Java_com_corvel_awt_FrmImpl_setTitle) {
    return SetTitle(env, receiver);
}

CV_NATIVE(Java_com_corvel_awt_FrmImpl_setIcon0) {
    // The icon argument is not read.
    return KindCall(env, receiver, Slot::kFrameSetIcon, {});
}

CV_NATIVE(Java_com_corvel_awt_FrmImpl_setMenuBar0) {
    // A null bar, or one whose id finds no peer, goes on as a null peer. The slot still runs then,
    // and the frame is given a null menu bar.
    CvObject* bar = cvNativeObjectArg(env, kFirstArgument);
    const uint32_t* barId = bar ? cvObjectField(*bar, kCvAwtIdField, "I") : nullptr;
    CvAwtPeer* barPeer = barId ? cvAwtFindPeer(static_cast<int32_t>(*barId)) : nullptr;
    return KindCall(env, receiver, Slot::kFrameSetMenuBar, {.other = barPeer});
}

CV_NATIVE(Java_com_corvel_awt_FrmImpl_setResizable) {
    return SetFlag(env, receiver, Slot::kFrameSetResizable);
}

CV_NATIVE(Java_com_corvel_awt_StdFrame_setPeer) {
    // The field is found by both name and descriptor, and the argument's word is stored in it
    // directly.
    uint32_t* field =
        receiver.get() ? cvObjectField(*receiver.get(), kPeerField, kPeerDescriptor) : nullptr;
    if (!field)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    *field = static_cast<uint32_t>(cvNativeArg(env, kFirstArgument));
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_DlgImpl_create) {
    // As for frames, the copy must outlive the Create call below, since args holds only a view of
    // it.
    const std::u16string title = cvAwtStringArg(env, kDialogTitle);
    CvAwtTopLevelArgs args = TailArgs(env, kDialogTail);
    args.title = title;
    args.resizable = cvNativeIntArg(env, kDialogResizable) != 0;
    // Only dialogs set this; it decides whether showing goes through the deferred modal calls.
    args.modal = cvNativeIntArg(env, kDialogModal) != 0;
    return Create(env, receiver, CvAwtPeerKind::Dialog, cvAwtDialogCreate, args);
}

CV_NATIVE(Java_com_corvel_awt_DlgImpl_setTitle) {
    return SetTitle(env, receiver);
}

CV_NATIVE(Java_com_corvel_awt_DlgImpl_setResizable) {
    // Needs the dialog's own constant: a frame keeps its resizable flag in slot 29, and a dialog
    // in 27.
    return SetFlag(env, receiver, Slot::kDialogSetResizable);
}

CV_NATIVE(Java_com_corvel_awt_DlgImpl_setModal0) {
    return SetFlag(env, receiver, Slot::kDialogSetModal);
}
