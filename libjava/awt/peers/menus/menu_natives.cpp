// The natives of the menu peers: items (com/corvel/awt/MItemImpl), check-box items (CbMItemImpl),
// menus (MenuImpl), popup menus (PMenuImpl) and menu bars (MBImpl). Each reads its peer from the
// object's `id` and does nothing while it is 0; the create natives leave `id` 0 when they fail.

#include <string>

#include "libjava/awt/peers/awt_peer.h"
#include "libjava/awt/peers/controls/native_args.h"
#include "libjava/awt/peers/menus/menu_nodes.h"
#include "libjava/awt/peers/menus/popup_menus.h"
#include "libjava/awt/peers/peer_errors.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;
using Error = CvAwtPeerError;

/// The words of an item's create, after the receiver: menu, label, enabled, key, shift.
enum ItemArgument : uint32_t { kItemMenu = 1, kItemLabel, kItemEnabled, kItemKey, kItemShift };
/// Of a menu's: parent, label, enabled; a popup menu's has no parent.
enum MenuArgument : uint32_t { kMenuParent = 1, kMenuLabel, kMenuEnabled };
/// Of setLabel0: label, key, shift.
enum LabelArgument : uint32_t { kLabelText = 1, kLabelKey, kLabelShift };
/// Of showAt: component, x, y.
enum ShowArgument : uint32_t { kShowComponent = 1, kShowX, kShowY };
/// Of delMenu0: frame, menu, index.
enum DelMenuArgument : uint32_t { kDelFrame = 1, kDelMenu, kDelIndex };
constexpr uint32_t kFirstArgument = 1;

uint32_t* IdField(CvObject* object) {
    return object ? cvObjectField(*object, kCvAwtIdField, "I") : nullptr;
}

CvAwtPeer* PeerOf(CvObject* object) {
    const uint32_t* id = IdField(object);
    return id ? cvAwtFindPeer(static_cast<int32_t>(*id)) : nullptr;
}

CvAwtPeer* ReceiverPeer(CvRef<CvObject> receiver) {
    return PeerOf(receiver.get());
}

/// The key's character: its low 16 bits.
char16_t KeyArg(CvNativeEnv& env, uint32_t i) {
    return static_cast<char16_t>(static_cast<uint32_t>(cvNativeIntArg(env, i)) & 0xffffu);
}

template <typename Build>
Code Create(CvNativeEnv& env, CvRef<CvObject> receiver, Build&& build) {
    uint32_t* id = IdField(receiver.get());
    if (!id)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    CvAwtPeer* peer = cvAwtNewPeer(CvAwtPeerKind::Menu);
    if (!peer) {
        *id = 0;
        return cvAwtThrowPeerError(env, Error::OutOfMemoryError);
    }
    const Error error = build(*peer);
    if (error != Error::None) {
        cvAwtFreePeer(peer);
        peer = nullptr;
    }
    *id = peer ? static_cast<uint32_t>(peer->handle.word) : 0;
    return cvAwtThrowPeerError(env, error);
}

Code CreateItem(CvNativeEnv& env, CvRef<CvObject> receiver, CvAwtMenuKind kind) {
    CvAwtPeer* menu = PeerOf(cvNativeObjectArg(env, kItemMenu));
    if (!menu)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    const std::u16string label = cvAwtStringArg(env, kItemLabel);
    const CvAwtMenuArgs args{.parent = menu,
                             .label = label,
                             .enabled = cvNativeIntArg(env, kItemEnabled) != 0,
                             .shortcut = KeyArg(env, kItemKey),
                             .shift = cvNativeIntArg(env, kItemShift) != 0};
    return Create(env, receiver,
                  [&](CvAwtPeer& peer) { return cvAwtMenuItemBuild(peer, kind, args); });
}

Code CreateMenu(CvNativeEnv& env, CvRef<CvObject> receiver,
                CvAwtPeerError (*build)(CvAwtPeer&, const CvAwtMenuArgs&)) {
    CvAwtPeer* parent = PeerOf(cvNativeObjectArg(env, kMenuParent));
    if (!parent)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    const std::u16string label = cvAwtStringArg(env, kMenuLabel);
    const CvAwtMenuArgs args{
        .parent = parent, .label = label, .enabled = cvNativeIntArg(env, kMenuEnabled) != 0};
    return Create(env, receiver, [&](CvAwtPeer& peer) { return build(peer, args); });
}

/// Disposal and finalize alike: the node goes, then the peer, and `id` becomes 0.
Code Dispose(CvRef<CvObject> receiver) {
    uint32_t* id = IdField(receiver.get());
    if (!id)
        return Code::Returned;
    if (CvAwtPeer* peer = cvAwtFindPeer(static_cast<int32_t>(*id))) {
        cvAwtMenuDispose(*peer);
        cvAwtFreePeer(peer);
    }
    *id = 0;
    return Code::Returned;
}

template <typename Call>
Code WithPeer(CvRef<CvObject> receiver, Call&& call) {
    if (CvAwtPeer* peer = ReceiverPeer(receiver))
        call(*peer);
    return Code::Returned;
}

}  // namespace

CV_NATIVE(Java_com_corvel_awt_MItemImpl_create) {
    return CreateItem(env, receiver, CvAwtMenuKind::Item);
}

CV_NATIVE(Java_com_corvel_awt_CbMItemImpl_create) {
    return CreateItem(env, receiver, CvAwtMenuKind::CheckItem);
}

CV_NATIVE(Java_com_corvel_awt_MItemImpl_setLabel0) {
    const std::u16string label = cvAwtStringArg(env, kLabelText);
    const char16_t key = KeyArg(env, kLabelKey);
    const bool shift = cvNativeIntArg(env, kLabelShift) != 0;
    return WithPeer(receiver, [&](CvAwtPeer& p) { cvAwtMenuItemSetLabel(p, label, key, shift); });
}

CV_NATIVE(Java_com_corvel_awt_MItemImpl_setEnabled0) {
    const bool enabled = cvNativeIntArg(env, kFirstArgument) != 0;
    return WithPeer(receiver, [&](CvAwtPeer& p) { cvAwtMenuSetEnabled(p, enabled); });
}

CV_NATIVE(Java_com_corvel_awt_MItemImpl_dispose0) {
    return Dispose(receiver);
}

CV_NATIVE(Java_com_corvel_awt_MItemImpl_finalize) {
    return Dispose(receiver);
}

CV_NATIVE(Java_com_corvel_awt_CbMItemImpl_setState) {
    const bool checked = cvNativeIntArg(env, kFirstArgument) != 0;
    return WithPeer(receiver, [&](CvAwtPeer& p) { cvAwtCheckboxMenuItemSetState(p, checked); });
}

CV_NATIVE(Java_com_corvel_awt_MenuImpl_create0) {
    return CreateMenu(env, receiver, cvAwtSubMenuBuild);
}

CV_NATIVE(Java_com_corvel_awt_MenuImpl_create1) {
    return CreateMenu(env, receiver, cvAwtBarMenuBuild);
}

// A menu must lie in a menu or a menu bar.
CV_NATIVE(Java_com_corvel_awt_MenuImpl_create2) {
    return cvAwtThrowPeerError(env, Error::UnsupportedOperationException);
}

CV_NATIVE(Java_com_corvel_awt_MenuImpl_setEnabled) {
    const bool enabled = cvNativeIntArg(env, kFirstArgument) != 0;
    return WithPeer(receiver, [&](CvAwtPeer& p) { cvAwtMenuSetEnabled(p, enabled); });
}

// Items join their menu when they are made, and separators are items labelled "-".
CV_NATIVE(Java_com_corvel_awt_MenuImpl_addItem0) {
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_MenuImpl_addSeparator) {
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_awt_MenuImpl_delItem) {
    const int32_t position = cvNativeIntArg(env, kFirstArgument);
    return WithPeer(receiver, [&](CvAwtPeer& p) { cvAwtMenuDeleteItem(p, position); });
}

CV_NATIVE(Java_com_corvel_awt_MenuImpl_dispose) {
    return Dispose(receiver);
}

CV_NATIVE(Java_com_corvel_awt_MenuImpl_finalize) {
    return Dispose(receiver);
}

CV_NATIVE(Java_com_corvel_awt_MenuImpl_setLabel) {
    const std::u16string label = cvAwtStringArg(env, kFirstArgument);
    return WithPeer(receiver, [&](CvAwtPeer& p) { cvAwtMenuSetLabel(p, label); });
}

CV_NATIVE(Java_com_corvel_awt_PMenuImpl_create2) {
    return Create(env, receiver, [](CvAwtPeer& peer) { return cvAwtPopupMenuBuild(peer); });
}

CV_NATIVE(Java_com_corvel_awt_PMenuImpl_showAt) {
    CvAwtPeer* component = PeerOf(cvNativeObjectArg(env, kShowComponent));
    if (!component || !component->surface)
        return cvAwtThrowPeerError(env, Error::NullPointerException);
    const int32_t x = cvNativeIntArg(env, kShowX);
    const int32_t y = cvNativeIntArg(env, kShowY);
    return WithPeer(receiver, [&](CvAwtPeer& p) { cvAwtPopupMenuShowAt(p, *component, x, y); });
}

CV_NATIVE(Java_com_corvel_awt_MBImpl_create) {
    return Create(env, receiver, [](CvAwtPeer& peer) { return cvAwtMenuBarBuild(peer); });
}

// Menus join their bar when they are made.
CV_NATIVE(Java_com_corvel_awt_MBImpl_addMenu0) {
    return Code::Returned;
}

// This system has no help menu of its own.
CV_NATIVE(Java_com_corvel_awt_MBImpl_addHelpMenu0) {
    return Code::Returned;
}

// A menu named is taken off the bar if it is still there (a disposed one took itself off);
// without one the index says which.
CV_NATIVE(Java_com_corvel_awt_MBImpl_delMenu0) {
    CvObject* menuObject = cvNativeObjectArg(env, kDelMenu);
    CvAwtPeer* menu = PeerOf(menuObject);
    const int32_t index = cvNativeIntArg(env, kDelIndex);
    return WithPeer(receiver, [&](CvAwtPeer& bar) {
        if (!menuObject)
            cvAwtMenuBarDelMenu(bar, index);
        else if (menu)
            cvAwtMenuBarRemoveMenu(bar, *menu);
    });
}

CV_NATIVE(Java_com_corvel_awt_MBImpl_dispose) {
    return Dispose(receiver);
}

CV_NATIVE(Java_com_corvel_awt_MBImpl_finalize) {
    return Dispose(receiver);
}
