#pragma once
// What the create natives of every component kind share: reading the Java peer's handle, a
// String argument and the common tail, and making the peer.

#include <string>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/create_args.h"
#include "libjava/awt/peers/events/key_bindings.h"
#include "libjava/awt/peers/peer_errors.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/string_cache.h"

/// The field of a Java peer that holds its native handle.
inline constexpr const char* kCvAwtIdField = "id";

/// The words of the common tail, counted from its first.
enum CvAwtTailWord : uint32_t {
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

/// The handle in a Java peer's id field; 0 for null.
inline int32_t cvAwtPeerIdOf(CvObject* object) {
    const uint32_t* id = object ? cvObjectField(*object, kCvAwtIdField, "I") : nullptr;
    return id ? static_cast<int32_t>(*id) : 0;
}

/// The peer of the Java peer in argument `i`, or null.
inline CvAwtPeer* cvAwtPeerArg(CvNativeEnv& env, uint32_t i) {
    return cvAwtFindPeer(cvAwtPeerIdOf(cvNativeObjectArg(env, i)));
}

inline void cvAwtStoreInt(CvObject& object, const char* name, int32_t value) {
    if (uint32_t* word = cvObjectField(object, name, "I"))
        *word = static_cast<uint32_t>(value);
}

/// The characters of the String in argument `i`; empty for null.
inline std::u16string cvAwtStringArg(CvNativeEnv& env, uint32_t i) {
    CvObject* string = cvNativeObjectArg(env, i);
    if (!string)
        return {};
    std::u16string text(static_cast<size_t>(cvStringLength(*string)), u'\0');
    text.resize(cvCopyStringChars(*string, text.data(), static_cast<uint32_t>(text.size())));
    return text;
}

/// The common tail of a create native, starting at argument `first`.
inline CvAwtCreateArgs cvAwtCommonTail(CvNativeEnv& env, uint32_t first) {
    return {
        .parent = cvAwtPeerArg(env, first + kParentWord),
        .position = cvNativeIntArg(env, first + kPositionWord),
        .sibling = cvAwtPeerArg(env, first + kSiblingWord),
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

/// The common part of a create record: the whole record for a component of no kind of its own.
inline CvAwtCreateArgs& cvAwtCommonOf(CvAwtCreateArgs& args) {
    return args;
}
template <typename Args>
CvAwtCreateArgs& cvAwtCommonOf(Args& args) {
    return args.common;
}

/// Makes a peer of the kind, runs the create entry on it and stores its handle, 0 on failure.
template <typename Args, typename Create>
CvNativeRequestCode cvAwtCreatePeer(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtPeerKind kind,
                                    Args& args, Create create) {
    uint32_t* id = receiver.get() ? cvObjectField(*receiver.get(), kCvAwtIdField, "I") : nullptr;
    CvAwtPeer* parent = cvAwtCommonOf(args).parent;
    if (!id || !parent)
        return cvAwtThrowPeerError(env, CvAwtPeerError::NullPointerException);
    CvAwtPeer* peer = cvAwtNewPeer(kind);
    if (!peer) {
        *id = 0;
        return cvAwtThrowPeerError(env, CvAwtPeerError::OutOfMemoryError);
    }
    const CvAwtPeerError error = create(*peer, args);
    if (error == CvAwtPeerError::None) {
        CvAwtOpArgs added{.other = peer};
        if (CvAwtKindOp childAdded = parent->ops->slot(CvAwtSlot::ChildAdded))
            (void)childAdded(*parent, added);
    } else {
        cvAwtFreePeer(peer);
        peer = nullptr;
    }
    *id = peer ? static_cast<uint32_t>(peer->handle.word) : 0;
    return cvAwtThrowPeerError(env, error);
}
