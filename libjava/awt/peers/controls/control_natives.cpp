// The natives of com/corvel/awt's label, button, check box and scrollbar peers.
//
// Each create native reads its kind's own arguments and then the common tail that every
// component's create native ends with, makes the peer and stores its handle in `id`. The others
// read the peer from `id`, do nothing when there is none, call one slot and raise a non-zero
// answer. Texts are copied out of their Strings before any window call.

#include <string>

#include "libjava/awt/peers/controls/control_args.h"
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

/// The words of the common tail, counted from its first.
enum TailWord : uint32_t {
    kParentWord,
    kPositionWord,
    kSiblingWord,
    kVisibleWord,
    kEnabledWord,
    kXWord,
    kYWord,
    kWidthWord,
    kHeightWord,
    kForegroundWord,
    kBackgroundWord,
    kKeyBindingWord,
};

/// Where the common tail starts in each create native's arguments, after the receiver and the
/// kind's own words.
constexpr uint32_t kLabelTail = 3;
constexpr uint32_t kButtonTail = 2;
constexpr uint32_t kCheckboxTail = 4;
constexpr uint32_t kScrollbarTail = 8;

int32_t IdOf(CvObject* object) {
    const uint32_t* id = object ? cvObjectField(*object, kIdField, "I") : nullptr;
    return id ? static_cast<int32_t>(*id) : 0;
}

CvAwtPeer* PeerArg(CvNativeEnv& env, uint32_t i) {
    return cvAwtFindPeer(IdOf(cvNativeObjectArg(env, i)));
}

std::u16string StringArg(CvNativeEnv& env, uint32_t i) {
    CvObject* string = cvNativeObjectArg(env, i);
    if (!string)
        return {};
    std::u16string text(static_cast<size_t>(cvStringLength(*string)), u'\0');
    text.resize(cvCopyStringChars(*string, text.data(), static_cast<uint32_t>(text.size())));
    return text;
}

CvAwtCreateArgs CommonTail(CvNativeEnv& env, uint32_t first) {
    return {
        .parent = PeerArg(env, first + kParentWord),
        .position = cvNativeIntArg(env, first + kPositionWord),
        .sibling = PeerArg(env, first + kSiblingWord),
        .visible = cvNativeIntArg(env, first + kVisibleWord) != 0,
        .enabled = cvNativeIntArg(env, first + kEnabledWord) != 0,
        .x = cvNativeIntArg(env, first + kXWord),
        .y = cvNativeIntArg(env, first + kYWord),
        .width = cvNativeIntArg(env, first + kWidthWord),
        .height = cvNativeIntArg(env, first + kHeightWord),
        .foreground = cvNativeIntArg(env, first + kForegroundWord),
        .background = cvNativeIntArg(env, first + kBackgroundWord),
        .keyBinding = cvKeyBindingOfId(cvNativeIntArg(env, first + kKeyBindingWord)),
    };
}

/// Makes a peer of the kind, runs the create entry on it and stores its handle, 0 on failure.
template <typename Args, typename Create>
Code CreatePeer(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtPeerKind kind, Args& args,
                Create create) {
    uint32_t* id = receiver.get() ? cvObjectField(*receiver.get(), kIdField, "I") : nullptr;
    if (!id || !args.common.parent)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    CvAwtPeer* peer = cvAwtNewPeer(kind);
    if (!peer) {
        *id = 0;
        return cvAwtThrowPeerError(env, Error::OutOfMemoryError);
    }
    const Error error = create(*peer, args);
    if (error == Error::None) {
        CvAwtOpArgs added{.other = peer};
        CvAwtPeer& parent = *args.common.parent;
        if (CvAwtKindOp childAdded = parent.ops->slot(CvAwtSlot::ChildAdded))
            (void)childAdded(parent, added);
    } else {
        cvAwtFreePeer(peer);
        peer = nullptr;
    }
    *id = peer ? static_cast<uint32_t>(peer->handle.word) : 0;
    return cvAwtThrowPeerError(env, error);
}

/// Calls the slot with the words and text, when the receiver has a peer.
Code Slot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot, CvAwtOpArgs args) {
    CvAwtPeer* peer = cvAwtFindPeer(IdOf(receiver.get()));
    return peer ? cvAwtThrowPeerError(env, cvAwtControlSlot(*peer, slot, args)) : Code::Returned;
}

Code TextSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    const std::u16string text = StringArg(env, 1);
    return Slot(env, receiver, slot, {.text = text});
}

Code WordSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    return Slot(env, receiver, slot, {.words = {cvNativeIntArg(env, 1)}});
}

Code FourWordSlot(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtControlSlot slot) {
    return Slot(env, receiver, slot,
                {.words = {cvNativeIntArg(env, 1), cvNativeIntArg(env, 2), cvNativeIntArg(env, 3),
                           cvNativeIntArg(env, 4)}});
}

}  // namespace

// Arguments: receiver, text, alignment, common tail.
CV_NATIVE(Java_com_corvel_awt_LblImpl_create) {
    const std::u16string text = StringArg(env, 1);
    CvAwtLabelArgs args{
        .text = text, .alignment = cvNativeIntArg(env, 2), .common = CommonTail(env, kLabelTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::Label, args, cvAwtLabelCreate);
}

CV_NATIVE(Java_com_corvel_awt_LblImpl_setText) {
    return TextSlot(env, receiver, CvAwtControlSlot::SetText);
}

CV_NATIVE(Java_com_corvel_awt_LblImpl_setAlignment) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetAlignment);
}

// Arguments: receiver, label, common tail.
CV_NATIVE(Java_com_corvel_awt_BtImpl_create) {
    const std::u16string label = StringArg(env, 1);
    CvAwtButtonArgs args{.label = label, .common = CommonTail(env, kButtonTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::Button, args, cvAwtButtonCreate);
}

CV_NATIVE(Java_com_corvel_awt_BtImpl_getDefBk) {
    return cvNativeReturnInt(env, kButtonDefaultBackground);
}

CV_NATIVE(Java_com_corvel_awt_BtImpl_setLabel) {
    return TextSlot(env, receiver, CvAwtControlSlot::SetLabel);
}

// Arguments: receiver, label, state, group flag, common tail.
CV_NATIVE(Java_com_corvel_awt_CbxImpl_create) {
    const std::u16string label = StringArg(env, 1);
    CvAwtCheckboxArgs args{.label = label,
                           .state = cvNativeIntArg(env, 2) != 0,
                           .group = cvNativeIntArg(env, 3) != 0,
                           .common = CommonTail(env, kCheckboxTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::Checkbox, args, cvAwtCheckboxCreate);
}

CV_NATIVE(Java_com_corvel_awt_CbxImpl_setLabel) {
    return TextSlot(env, receiver, CvAwtControlSlot::SetLabel);
}

CV_NATIVE(Java_com_corvel_awt_CbxImpl_setState) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetState);
}

// Arguments: receiver, orientation, value, visible amount, minimum, maximum, line and page
// increments, common tail.
CV_NATIVE(Java_com_corvel_awt_SBImpl_create) {
    CvAwtScrollbarArgs args{.orientation = cvNativeIntArg(env, 1),
                            .value = cvNativeIntArg(env, 2),
                            .visible = cvNativeIntArg(env, 3),
                            .minimum = cvNativeIntArg(env, 4),
                            .maximum = cvNativeIntArg(env, 5),
                            .lineIncrement = cvNativeIntArg(env, 6),
                            .pageIncrement = cvNativeIntArg(env, 7),
                            .common = CommonTail(env, kScrollbarTail)};
    return CreatePeer(env, receiver, CvAwtPeerKind::Scrollbar, args, cvAwtScrollbarCreate);
}

CV_NATIVE(Java_com_corvel_awt_SBImpl_setValues) {
    return FourWordSlot(env, receiver, CvAwtControlSlot::SetValues);
}

CV_NATIVE(Java_com_corvel_awt_SBImpl_setLineIncrement) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetLineIncrement);
}

CV_NATIVE(Java_com_corvel_awt_SBImpl_setPageIncrement) {
    return WordSlot(env, receiver, CvAwtControlSlot::SetPageIncrement);
}
